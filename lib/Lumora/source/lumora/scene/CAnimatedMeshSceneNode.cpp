/*
 * Plays a range of a mesh's frames over time and draws the current one. onAnimate turns the clock
 * into CurrentFrameNr, onRegisterSceneNode queues the node for the passes it needs, and render
 * draws the buffers that belong to the running pass. Timing rests on BeginFrameTime, which
 * setCurrentFrame moves and buildFrameNr measures from. The mesh is held by a smart pointer, while
 * the shadow and the end callback are released by hand with drop.
 */
#include "lumora/scene/CAnimatedMeshSceneNode.h"

#include <algorithm>
#include <cstdlib>

#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/IAnimationEndCallBack.h"
#include "lumora/scene/IMeshCache.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CShadowVolumeSceneNode.h"
#include "lumora/scene/MeshBufferDrawing.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// getBoundingBox answers a reference, so a node without a mesh needs a box that outlives the call.
const core::aabbox3d<float> kNoAnimatedMeshBox(0, 0, 0, 0, 0, 0);

// Upper bound wins when the range is empty (a mesh without frames gives -1).
std::int32_t clampLoopFrame(std::int32_t value, std::int32_t low, std::int32_t high)
{
	return std::min(std::max(value, low), high);
}
} // namespace

CAnimatedMeshSceneNode::CAnimatedMeshSceneNode(const boost::intrusive_ptr<IAnimatedMesh>& mesh, std::int32_t id,
											   const core::vector3d<float>& position, const core::quaternion& rotation,
											   const core::vector3d<float>& scale)
	: IAnimatedMeshSceneNode(id, position, rotation, scale), BeginFrameTime(os::Timer::getTime())
{
	// Also sets the frame loop to the whole mesh. A null mesh is ignored and leaves the node
	// without one.
	setMesh(mesh);
}

CAnimatedMeshSceneNode::~CAnimatedMeshSceneNode()
{
	// Gives up the references that addShadowVolumeSceneNode and setAnimationEndCallback left in
	// these fields.
	if (Shadow != nullptr)
		Shadow->drop();
	if (LoopCallBack != nullptr)
		LoopCallBack->drop();
}

void CAnimatedMeshSceneNode::setMesh(const boost::intrusive_ptr<IAnimatedMesh>& mesh)
{
	if (!mesh)
		return;
	Mesh = mesh;
	// The frame count is one past the last frame; setFrameLoop clamps it, so 30 frames give the
	// range 0 to 29.
	setFrameLoop(0, static_cast<std::int32_t>(Mesh->getFrameCount()));
}

bool CAnimatedMeshSceneNode::setFrameLoop(std::int32_t begin, std::int32_t end)
{
	// Without a mesh the last frame is -1, and both ends of the range become -1.
	const std::int32_t last = Mesh ? static_cast<std::int32_t>(Mesh->getFrameCount()) - 1 : -1;
	// A reversed range is swapped, not refused: on a mesh of 30 frames (40, 10) gives StartFrame
	// 10 and EndFrame 29. Using StartFrame as the lower bound for EndFrame keeps the two in order.
	if (end < begin)
	{
		StartFrame = clampLoopFrame(end, 0, last);
		EndFrame = clampLoopFrame(begin, StartFrame, last);
	}
	else
	{
		StartFrame = clampLoopFrame(begin, 0, last);
		EndFrame = clampLoopFrame(end, StartFrame, last);
	}
	// Playback restarts at the new first frame, since the old position may lie outside the range.
	setCurrentFrame(static_cast<float>(StartFrame));
	return true;
}

void CAnimatedMeshSceneNode::setCurrentFrame(float frame)
{
	CurrentFrameNr = std::min(std::max(frame, static_cast<float>(StartFrame)), static_cast<float>(EndFrame));
	// The start time is moved back by the time needed to reach the frame, so that buildFrameNr
	// continues from there. With StartFrame 10, frame 25 and 0.5 frames per ms, it lies 30 ms
	// back, and 10 + 30 * 0.5 gives 25 again.
	BeginFrameTime = os::Timer::getTime();
	// Without speed the animation holds still wherever it is.
	if (FramesPerMs != 0.0f)
		BeginFrameTime -= static_cast<std::uint32_t>(
			static_cast<std::int32_t>((CurrentFrameNr - static_cast<float>(StartFrame)) / FramesPerMs));
}

float CAnimatedMeshSceneNode::buildFrameNr(std::uint32_t timeMs)
{
	// Unsigned subtraction stays right when the 32-bit clock wraps between the two times.
	const std::uint32_t elapsed = timeMs - BeginFrameTime;
	if (StartFrame == EndFrame || FramesPerMs == 0.0f)
		return static_cast<float>(StartFrame);
	if (Looping)
	{
		// Length of one round in milliseconds, positive for backward play too. Frames 0 to 29 at
		// 0.5 frames per ms take 58 ms, so after 60 ms the remainder is 2 and the frame is 1.
		const auto length = static_cast<std::uint32_t>(
			std::abs(static_cast<std::int32_t>(static_cast<float>(EndFrame - StartFrame) / FramesPerMs)));
		const float first = static_cast<float>(FramesPerMs > 0.0f ? StartFrame : EndFrame);
		// A range shorter than one millisecond truncates to 0, which must not reach the modulo
		// below.
		if (length == 0)
			return first;
		return first + static_cast<float>(elapsed % length) * FramesPerMs;
	}
	if (FramesPerMs > 0.0f)
	{
		const float frame = static_cast<float>(StartFrame) + static_cast<float>(elapsed) * FramesPerMs;
		if (frame <= static_cast<float>(EndFrame))
			return frame;
		// Nothing records that the end was reported, so the callback runs again on later updates
		// while the time is still past the end. onAnimate stores the returned frame after the
		// callback, replacing a CurrentFrameNr set inside it.
		if (LoopCallBack != nullptr)
			LoopCallBack->onAnimationFinished(this);
		return static_cast<float>(EndFrame);
	}
	// Backward play counts down from EndFrame, as the speed is negative here, and finishes at
	// StartFrame.
	const float frame = static_cast<float>(EndFrame) + static_cast<float>(elapsed) * FramesPerMs;
	if (frame >= static_cast<float>(StartFrame))
		return frame;
	if (LoopCallBack != nullptr)
		LoopCallBack->onAnimationFinished(this);
	return static_cast<float>(StartFrame);
}

void CAnimatedMeshSceneNode::onAnimate(std::uint32_t timeMs)
{
	// Stored before the base class call, so code run from there sees the new frame.
	CurrentFrameNr = buildFrameNr(timeMs);
	ISceneNode::onAnimate(timeMs);
}

bool CAnimatedMeshSceneNode::onRegisterSceneNode()
{
	// Starts the count of render calls anew; render relies on this to tell the first pass of a
	// frame from later ones.
	DrawCount = 0;
	if (SceneManager == nullptr || !Mesh)
		return true;
	bool solid = false, transparent = false;
	// Stops as soon as both kinds are found, as further materials cannot change the outcome. A
	// mesh with both is registered twice and render sorts out the buffers.
	for (std::uint32_t i = 0; i < Mesh->getMeshBufferCount() && !(solid && transparent); ++i)
	{
		if (isTransparentMaterial(Mesh->getMaterial(i)))
			transparent = true;
		else
			solid = true;
	}
	if (solid)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_SOLID, nullptr, kOwnRenderingLayer);
	if (transparent)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_TRANSPARENT, nullptr, kOwnRenderingLayer);
	if (Flags & ESNF_SHADOW_CASTER)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_SHADOW_CASTER, nullptr, kOwnRenderingLayer);
	return true;
}

void CAnimatedMeshSceneNode::render(void*)
{
	if (!Mesh || SceneManager == nullptr || SceneManager->getVideoDriver() == nullptr)
		return;
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	++DrawCount;
	const bool transparentPass = SceneManager->getCurrentRenderPass() == ESNRP_TRANSPARENT;
	// The frame number is cut to a whole frame. Geometry comes from this mesh, but materials and
	// attribute maps come from Mesh under the same index, so the buffer order must agree.
	const boost::intrusive_ptr<IMesh> frame =
		Mesh->getMesh(static_cast<std::int32_t>(getFrameNr()), 255, StartFrame, EndFrame);
	driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
	// Once per frame, however many passes draw the node.
	if (Shadow != nullptr && DrawCount == 1)
		Shadow->updateShadowVolumes();
	if (!frame)
		return;
	for (std::uint32_t i = 0; i < frame->getMeshBufferCount(); ++i)
	{
		const boost::intrusive_ptr<CMeshBuffer> buffer = frame->getMeshBuffer(i);
		const boost::intrusive_ptr<video::CMaterial> material = Mesh->getMaterial(i);
		// In the transparent pass only transparent buffers are drawn; in the other passes, shadow
		// casting included, only the solid ones.
		if (!buffer || isTransparentMaterial(material) != transparentPass)
			continue;
		if (RenderFromIdentity)
			driver->setTransform(video::ETS_WORLD, core::CMatrix4<float>());
		drawMeshBuffer(driver, buffer, material, Mesh->getMaterialVertexAttributeMap(i));
	}
}

const core::aabbox3d<float>& CAnimatedMeshSceneNode::getBoundingBox() const
{
	return Mesh ? Mesh->getBoundingBox() : kNoAnimatedMeshBox;
}

boost::intrusive_ptr<video::CMaterial> CAnimatedMeshSceneNode::getMaterial(std::uint32_t index) const
{
	// The bound also covers a node without a mesh, whose count is 0, so Mesh is not touched then.
	return index < getMaterialCount() ? Mesh->getMaterial(index) : nullptr;
}

std::uint32_t CAnimatedMeshSceneNode::getMaterialCount() const
{
	return Mesh ? Mesh->getMeshBufferCount() : 0;
}

IShadowVolumeSceneNode* CAnimatedMeshSceneNode::addShadowVolumeSceneNode(const boost::intrusive_ptr<IMesh>& shadowMesh,
																		 std::int32_t id, bool zfailMethod, float infinity)
{
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	// Shadow volumes need a stencil buffer; without a driver that reports one, no node is made and
	// null is returned.
	if (driver == nullptr || !(driver->getFeatureFlags() & video::EVDF_STENCIL_BUFFER))
		return nullptr;
	if (Shadow != nullptr)
	{
		os::Printer::log("This node already has a shadow.", ELL_WARNING);
		return nullptr;
	}
	// A null shadow mesh means that the node's own mesh casts the shadow.
	const boost::intrusive_ptr<IMesh> mesh = shadowMesh ? shadowMesh : boost::intrusive_ptr<IMesh>(Mesh);
	// The reference from new stays with the Shadow field until removeChild or the destructor drops
	// it, so callers get a pointer without a reference of their own.
	Shadow = new CShadowVolumeSceneNode(driver, mesh, id, zfailMethod ? 32u : 16u, infinity);
	addChild(Shadow);
	return Shadow;
}

bool CAnimatedMeshSceneNode::removeChild(ISceneNode* child)
{
	if (child != nullptr && child == Shadow)
	{
		// Out of the children as well, or it would still be drawn.
		IShadowVolumeSceneNode* shadow = Shadow;
		// The field is cleared first so that the destructor cannot drop the same reference again;
		// the local keeps the pointer for the two calls below.
		Shadow = nullptr;
		ISceneNode::removeChild(shadow);
		shadow->drop();
		return true;
	}
	return ISceneNode::removeChild(child);
}

void CAnimatedMeshSceneNode::setAnimationEndCallback(IAnimationEndCallBack* callback)
{
	// Grabbed before the old one is dropped: if the same callback is set again, dropping first
	// could destroy it. Null clears the callback.
	if (callback != nullptr)
		callback->grab();
	if (LoopCallBack != nullptr)
		LoopCallBack->drop();
	LoopCallBack = callback;
}

ISceneNode* CAnimatedMeshSceneNode::clone()
{
	auto* copy = new CAnimatedMeshSceneNode(Mesh, getID(), getPosition(), getRotation(), getScale());
	// The constructor has already set the loop to the whole mesh and restarted the time, so the
	// playback fields must be copied after it. The copy shares the mesh and takes its own
	// reference to the callback; Shadow is not assigned here.
	copy->cloneMembers(this);
	copy->BeginFrameTime = BeginFrameTime;
	copy->StartFrame = StartFrame;
	copy->EndFrame = EndFrame;
	copy->FramesPerMs = FramesPerMs;
	copy->CurrentFrameNr = CurrentFrameNr;
	copy->Looping = Looping;
	copy->setAnimationEndCallback(LoopCallBack);
	copy->DrawCount = DrawCount;
	copy->RenderFromIdentity = RenderFromIdentity;
	return copy;
}

const char* CAnimatedMeshSceneNode::getMeshName() const
{
	IMeshCache* cache = SceneManager != nullptr ? SceneManager->getMeshCache() : nullptr;
	// A missing manager, cache, mesh or file name ends as empty text, so callers can compare or
	// store the result without a null test.
	const char* name =
		cache != nullptr && Mesh ? cache->getMeshFilename(boost::intrusive_ptr<const IAnimatedMesh>(Mesh)) : nullptr;
	return name != nullptr ? name : "";
}

void CAnimatedMeshSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addString("Mesh", getMeshName(), false);
	out->addBool("Looping", Looping, false);
	// The stored number is FramesPerMs as it stands, without scaling. deserializeAttributes reads
	// it back the same way, so a change of unit must be made in both.
	out->addFloat("FramesPerSecond", FramesPerMs, false);
}

void CAnimatedMeshSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	ISceneNode::deserializeAttributes(in, options);
	Looping = in->getBool("Looping");
	FramesPerMs = in->getFloat("FramesPerSecond");
	const core::stringc name = in->getString("Mesh");
	// An empty or unchanged name skips the load, which keeps the current frame range; setMesh
	// would reset it to the whole mesh.
	if (!name.empty() && name != getMeshName() && SceneManager != nullptr)
	{
		// If the mesh cannot be obtained, the node keeps the one it has, with the looping and
		// speed read above.
		if (boost::intrusive_ptr<IAnimatedMesh> mesh = SceneManager->getMesh(name.c_str()))
			setMesh(mesh);
	}
}

} // namespace scene
} // namespace lumora

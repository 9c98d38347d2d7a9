/*
 * Keeps the live bullet streaks packed at the front of a fixed array and draws them as triangles
 * from one vertex buffer built in the constructor. A shot enters through addTrace, which turns its
 * length into per-frame fractions; onAnimate then moves it on until it passes its end, where
 * endTrace shows the hit flash and closes the gap in the array. Rendering reads the same array and
 * rewrites just the vertex positions. When the driver, the material or the flash model is missing,
 * the bookkeeping still runs with less to see.
 */
#include "Game/Weapon/BulletTraceManager.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Core/Application.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/EPrimitiveType.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/IVideoDriver.h"

using lumora::core::vector3d;

// Named after the file: the game's sources share unity batches.
namespace bullettracemanager
{
constexpr const char* kLogSource = "Bullet traces";
// Opaque yellow, bytes red, green, blue, alpha in memory.
constexpr std::uint8_t kTraceColor[4] = {255, 255, 0, 255};
const lumora::core::aabbox3d<float> kEmptyBox(vector3d<float>(0, 0, 0));

// Null while the application, its device or its driver is missing; the constructor and render both
// test for that.
lumora::video::IVideoDriver* traceDriver()
{
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	return device != nullptr ? device->getVideoDriver() : nullptr;
}

// A NaN let into a trace would make its progress NaN, which never compares greater than 1, so the
// trace would hold its slot for good.
bool finite(const vector3d<float>& v)
{
	return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
}

void hideWhenDone(lumora::scene::ITimelineController*, void* node)
{
	// The pointer comes back through void*, so it must have been registered as an ISceneNode*, as
	// showImpact does.
	static_cast<lumora::scene::ISceneNode*>(node)->setVisible(false);
}

lumora::scene::ITimelineController* firstTimeline(lumora::scene::ISceneNode* node)
{
	if (node == nullptr || node->getAnimators().empty())
		return nullptr;
	return node->getAnimators().front()->getTimelineCtrl();
}
} // namespace bullettracemanager

BulletTraceManager::BulletTraceManager()
	: ISceneNode(-1, vector3d<float>(0, 0, 0), lumora::core::quaternion(), vector3d<float>(1, 1, 1))
{
	setName("BulletTraceManager");
	// The bounding box is a point at the origin, so culling by it could drop streaks that are in
	// view elsewhere.
	setAutomaticCulling(lumora::scene::EAC_OFF);
	lumora::video::IVideoDriver* driver = bullettracemanager::traceDriver();
	if (driver == nullptr)
	{
		// Leaving here keeps the material, the streams and the flashes null: traces are still
		// accepted and advanced, and render returns early.
		lumora::os::Printer::log(bullettracemanager::kLogSource, "no video driver: no trace is drawn",
								 lumora::ELL_ERROR);
		return;
	}
	if (lumora::video::CMaterialRendererManager* renderers = driver->getMaterialRendererManager())
		material = renderers->createMaterialInstance(static_cast<lumora::video::E_MATERIAL_TYPE>(kRenderer));
	if (!material)
		lumora::os::Printer::log(bullettracemanager::kLogSource, "no material of renderer 2: no trace is drawn",
								 lumora::ELL_ERROR);
	else if (const auto& renderer = material->getMaterialRenderer())
	{
		// A renderer that multiplies by its material colour keeps the vertices' yellow.
		const std::uint16_t diffuse = renderer->getParameterID(lumora::video::ESPT_DIFFUSE_COLOR, 0);
		if (diffuse != 0xFFFF)
			material->setParameter(diffuse, 0, lumora::video::SColor(0xFFFFFFFFu));
	}

	auto* bytes = new std::uint8_t[kBufferBytes];
	// Each of the 24 vertices gets a zero position and the colour. Vertex 5, for example, starts
	// at byte 80 and has its colour at byte 92.
	for (std::uint32_t v = 0; v < kMaxTraces * kVerticesPerTrace; ++v)
	{
		std::memset(bytes + v * kVertexStride, 0, kColorOffset);
		std::memcpy(bytes + v * kVertexStride + kColorOffset, bullettracemanager::kTraceColor, 4);
	}
	vertexBuffer = driver->createBuffer(lumora::video::EBT_VERTEX, lumora::video::EBU_DYNAMIC, kBufferBytes, bytes, true);
	vertexStreams = lumora::video::CVertexStreams::allocate(1u << lumora::video::EVA_COLOR0);
	if (vertexStreams)
	{
		// Both attributes share one interleaved buffer: three position floats in bytes 0 to 11,
		// four colour bytes in 12 to 15, the next vertex at 16.
		lumora::video::SVertexStream* position = vertexStreams->getStream(lumora::video::EVA_POSITION);
		position->Buffer = vertexBuffer;
		position->Offset = 0;
		position->ValueType = lumora::video::EVAVT_FLOAT;
		position->ComponentCount = 3;
		position->Stride = kVertexStride;
		lumora::video::SVertexStream* color = vertexStreams->getStream(lumora::video::EVA_COLOR0);
		color->Buffer = vertexBuffer;
		color->Offset = kColorOffset;
		color->ValueType = lumora::video::EVAVT_UBYTE;
		color->ComponentCount = 4;
		color->Stride = kVertexStride;
		vertexStreams->setVertexCount(kMaxTraces * kVerticesPerTrace);
		vertexStreams->updateHomogeneityInternal(false);
	}

	for (int slot = 0; slot < kMaxTraces; ++slot)
	{
		lumora::collada::CRootSceneNode* flash =
			lumora::collada::CColladaDatabase::constructScene(driver, kFlashFile, &lumora::collada::CColladaDatabase::DefaultFactory);
		if (flash == nullptr)
		{
			// A failed build ends the loop, so this slot and the later ones stay null, which
			// showImpact accepts. Only a failure at the first slot is reported.
			if (slot == 0 && !lumora::io::CMissingDataFile::report(kFlashFile, "bullet traces", "hits show no flash"))
				lumora::os::Printer::logf(lumora::ELL_ERROR, "Bullet traces: %s could not be loaded: hits show no flash",
										  kFlashFile);
			break;
		}
		flash->setVisible(false);
		addChild(flash);
		impactNodes[slot] = flash; // the creation's reference
	}
}

BulletTraceManager::~BulletTraceManager()
{
	for (lumora::scene::ISceneNode*& flash : impactNodes)
	{
		if (flash == nullptr)
			continue;
		// The timeline holds a raw pointer to the flash, so the callback is cleared before the
		// reference is given up.
		if (lumora::scene::ITimelineController* timeline = bullettracemanager::firstTimeline(flash))
			timeline->setCallback(nullptr, nullptr);
		flash->drop();
		flash = nullptr;
	}
}

void BulletTraceManager::addTrace(const vector3d<float>& start, const vector3d<float>& end, bool hit,
								  const vector3d<float>& normal)
{
	if (count >= kMaxTraces)
		return;
	// The normal is checked for hits only, because nothing reads it otherwise.
	if (!bullettracemanager::finite(start) || !bullettracemanager::finite(end) ||
		(hit && !bullettracemanager::finite(normal)))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Bullet traces: a trace with a point that is not finite is dropped");
		return;
	}
	STrace& t = traces[count];
	t.start = start;
	t.end = end;
	t.hit = hit;
	if (hit)
		t.normal = normal;
	t.width = kWidth;
	vector3d<float> along = end - start;
	float length = along.getLength();
	// The stretch moves the end and keeps the start. It also rules out a division by zero below
	// and holds tailFraction at 1 or less.
	if (length < kMinLength)
	{
		// A zero-length pellet has no direction to stretch along: it runs along +X.
		const vector3d<float> direction = length > 0.0f ? along / length : vector3d<float>(1, 0, 0);
		t.end = start + direction * kMinLength;
		length = kMinLength;
	}
	// Progress is measured in fractions of the whole trace. For 2000 units the step is 0.125 and
	// the tail trails the head by 0.2.
	t.step = kSpeed / length;
	t.tailFraction = kMinLength / length;
	// The random part, 0 to 99 hundredths of a step, staggers traces fired together. At 2000 units
	// progress starts between 0.07625 and 0.2, so after the first advance the tail is already past
	// the start.
	t.progress = t.tailFraction - t.step * 0.01f * static_cast<float>(std::rand() % 100);
	// A short trace could pass its end on the first advance and never be drawn. At 400 units (step
	// 0.625, tail 1) it starts at 0.374 instead, stands at 0.999 after one advance and ends on the
	// second.
	if (t.progress + t.step > 1.0f)
		t.progress = t.tailFraction - t.step - 0.001f;
	++count;
}

bool BulletTraceManager::onRegisterSceneNode()
{
	if (count > 0 && SceneManager != nullptr)
	{
		// The caller's culling setting is put back after registration, which itself must not be
		// refused because of the point-sized box.
		const std::int32_t culling = getAutomaticCulling();
		setAutomaticCulling(lumora::scene::EAC_OFF);
		SceneManager->registerNodeForRendering(this, material, nullptr,
											   static_cast<lumora::scene::E_SCENE_NODE_RENDER_PASS>(kRenderPass),
											   nullptr, lumora::scene::ISceneNode::kOwnRenderingLayer);
		setAutomaticCulling(culling);
	}
	return true;
}

void BulletTraceManager::onAnimate(std::uint32_t timeMs)
{
	for (int slot = 0; slot < count;)
	{
		STrace& t = traces[slot];
		// One step per call, whatever timeMs says. A 2000-unit trace starting at 0.2 reaches 0.95
		// after six advances and ends on the seventh.
		t.progress += t.step;
		if (t.progress > 1.0f)
		{
			// The last live trace takes the slot and is advanced in its turn.
			endTrace(slot);
			continue;
		}
		++slot;
	}
	// Runs after the loop, so a flash started by a trace that just ended is already placed and
	// rewound.
	ISceneNode::onAnimate(timeMs);
}

void BulletTraceManager::endTrace(int slot)
{
	// Must come before the copy below, which overwrites the end and normal that the flash needs.
	if (traces[slot].hit)
		showImpact(slot);
	// For the last live trace this copies the slot onto itself, and lowering the count is what
	// removes it.
	traces[slot] = traces[count - 1];
	--count;
}

// The flash belongs to the slot, not to the trace: a later hit that ends in the same slot moves it
// and starts it again.
void BulletTraceManager::showImpact(int slot)
{
	lumora::scene::ISceneNode* flash = impactNodes[slot];
	if (flash == nullptr)
		return;
	const STrace& t = traces[slot];
	flash->setVisible(true);
	flash->setPosition(t.end);
	// A node's matrix applies the inverse of its quaternion's turn to its axes, so the turn from
	// the normal to +X is what lays the flash's +X along the normal.
	lumora::core::quaternion turn;
	lumora::core::quaternion::setFromTwoDirections(turn, t.normal, vector3d<float>(1, 0, 0));
	flash->setRotation(turn);
	flash->updateAbsolutePosition(false);
	if (lumora::scene::ITimelineController* timeline = bullettracemanager::firstTimeline(flash))
	{
		// Without looping the clip reaches an end, where the callback hides the flash again.
		timeline->setLoop(false);
		timeline->jumpTo(timeline->getCurrentClipStart());
		timeline->setCallback(&bullettracemanager::hideWhenDone, flash);
	}
}

void BulletTraceManager::render(void*)
{
	lumora::video::IVideoDriver* driver = bullettracemanager::traceDriver();
	if (count == 0 || driver == nullptr || !vertexStreams || !material)
		return;
	lumora::video::CPrimitiveStream::SMapBuffer<std::uint8_t> mapped(vertexBuffer, lumora::video::EBMA_CPU_WRITE);
	if (!mapped)
		return;
	const lumora::scene::ICameraSceneNode* camera = SceneManager != nullptr ? SceneManager->getActiveCamera() : nullptr;
	const vector3d<float> eye = camera != nullptr ? camera->getAbsolutePosition() : vector3d<float>(0, 0, 0);
	driver->setMaterial(material, material->getTechnique(), nullptr);
	// The corners are computed in world space, so the world transform is the identity.
	driver->setTransform(lumora::video::ETS_WORLD, lumora::core::CMatrix4<float>());

	for (int slot = 0; slot < count; ++slot)
	{
		const STrace& t = traces[slot];
		const vector3d<float> along = t.end - t.start;
		const vector3d<float> head = t.start + along * t.progress;
		// The tail lies kMinLength behind the head, whatever the length of the trace.
		const vector3d<float> tail = t.start + along * (t.progress - t.tailFraction);
		// Perpendicular to both the streak and the line to the eye, which turns the triangle to
		// the camera. With the head at (400,0,0), the tail at the origin and the eye at
		// (400,0,100), side becomes (0,1,0) and the second corner (400,3,0).
		vector3d<float> side = (tail - head).crossProduct(eye - head);
		const float sideLength = side.getLength();
		// An eye exactly on the streak's line gives a zero cross product; the triangle then
		// collapses to a line instead of dividing by zero.
		side = sideLength > 0.0f ? side / sideLength : vector3d<float>(0, 0, 0);
		const vector3d<float> corners[kVerticesPerTrace] = {head, head + side * t.width, tail};
		for (int k = 0; k < kVerticesPerTrace; ++k)
		{
			const float xyz[3] = {corners[k].X, corners[k].Y, corners[k].Z};
			// Copies 12 of the 16 bytes, leaving the colour from the constructor in place.
			std::memcpy(mapped.get() + (slot * kVerticesPerTrace + k) * kVertexStride, xyz, sizeof(xyz));
		}
	}
	// Vertices past the live traces hold old positions and are kept out of the draw by this count.
	const auto vertices = static_cast<std::uint32_t>(count * kVerticesPerTrace);
	const lumora::video::CPrimitiveStream triangles(nullptr, 0, vertices, 0, vertices, lumora::video::EIT_NONE,
													lumora::video::EPT_TRIANGLES);
	driver->draw(vertexStreams, triangles, nullptr, nullptr);
}

const lumora::core::aabbox3d<float>& BulletTraceManager::getBoundingBox() const
{
	return bullettracemanager::kEmptyBox;
}

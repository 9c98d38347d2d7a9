/*
 * Prepares what is needed to deform a skinned mesh: joint matrices, a bounding box and a proxy
 * mesh buffer that adds skin weights and indices to the source's vertex streams. Cache flags mark
 * stale parts; preparePtrCache resolves joints to node transforms first, and the matrices and the
 * box are then built from those pointers. initProxyBuffer checks the influence records before it
 * attaches them, and records the outcome in the buffer. Joints without a node and buffers with
 * unusable influences stay undeformed instead of failing.
 */
#include "lumora/collada/IColladaSkinTechnique.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "lumora/collada/SColladaGeometry.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace detail
{
namespace
{
constexpr std::uint32_t kSkinStreams = (1u << video::EVA_COLOR0) | (1u << video::EVA_SKIN_WEIGHTS) | (1u << video::EVA_SKIN_INDICES);
constexpr std::uint32_t kAllButSkinStreams = 0xFF3FFFFFu;

//! Whether every used influence of vertices [0, count) names a joint of the skin.
bool influencesNameJoints(const std::uint8_t* data, std::uint32_t count, std::uint32_t stride, std::uint32_t influences,
						  std::uint32_t joints)
{
	for (std::uint32_t v = 0; v < count; ++v)
	{
		// A record is four joint index bytes followed by one float weight per influence, so weight
		// k lies at byte 4 + 4 * k.
		const std::uint8_t* record = data + static_cast<std::size_t>(v) * stride;
		for (std::uint32_t k = 0; k < influences; ++k)
		{
			float weight;
			// Copied bytewise, so the record need not be aligned for a float.
			std::memcpy(&weight, record + 4 + 4 * k, 4);
			// The first zero weight ends a vertex's list; index bytes after it are not checked and
			// may hold anything.
			if (weight == 0.0f)
				break;
			if (record[k] >= joints)
				return false;
		}
	}
	return true;
}
} // namespace

bool IColladaSkinTechnique::readsSkinAttributes(const video::STechnique& technique)
{
	constexpr std::uint32_t kBoth = (1u << video::EVA_SKIN_WEIGHTS) | (1u << video::EVA_SKIN_INDICES);
	// The mask gathers the attributes of all passes, so weights and indices may be read by
	// different passes.
	std::uint32_t mask = 0;
	for (std::uint8_t p = 0; p < technique.passCount; ++p)
		if (technique.passes[p].shader)
			mask |= technique.passes[p].shader->getVertexAttributeMask();
	return (mask & kBoth) == kBoth;
}

const video::IShader* IColladaSkinTechnique::firstShader(const video::STechnique& technique)
{
	return technique.passCount > 0 && technique.passes != nullptr ? technique.passes[0].shader.get() : nullptr;
}

std::uint32_t IColladaSkinTechnique::influenceStride(const SSkin& skin)
{
	// The influence count is held within 1 to 4: 0 gives a stride of 8, 3 gives 16 and 9 gives 20.
	// Code that reads or describes the records must use this stride, not MaxInfluences itself.
	const std::uint32_t n = skin.MaxInfluences < 1 ? 1u : (skin.MaxInfluences > 4 ? 4u : skin.MaxInfluences);
	return 4 + 4 * n;
}

core::vector4d<float> weightMask(const SSkin& skin)
{
	// Recovers the clamped count from the stride: two influences give 12, so n is 2 and the mask
	// is (1, 1, 0, 0).
	const std::uint32_t n = (IColladaSkinTechnique::influenceStride(skin) - 4) / 4;
	return core::vector4d<float>(n > 0 ? 1.0f : 0.0f, n > 1 ? 1.0f : 0.0f, n > 2 ? 1.0f : 0.0f, n > 3 ? 1.0f : 0.0f);
}

std::uint32_t IColladaSkinTechnique::jointCount() const
{
	// Joint indices are single bytes, so a vertex cannot name a joint beyond 256 of them.
	if (Skin.JointCount <= 0 || Skin.JointCount > 256)
		return 0;
	const auto count = static_cast<std::uint32_t>(Skin.JointCount);
	// Both lists must be readable in full, with 16 floats per joint, so callers that get a count
	// above 0 can index them without further checks.
	if (res::File::record(Skin.Joints, count) == nullptr || res::File::record(Skin.InverseBindMatrices, 16 * count) == nullptr)
		return 0;
	return count;
}

void IColladaSkinTechnique::preparePtrCache()
{
	if ((Cache.Flags & ESCF_JOINT_POINTERS) == 0)
		return;
	const std::uint32_t count = jointCount();
	if (count == 0 && Skin.JointCount != 0)
		os::Printer::logf(ELL_ERROR, "Skin with %d joints whose joint or bind-matrix list is unreadable: not deformed",
						  Skin.JointCount);
	// Starts with null for each joint; a joint whose node is not found keeps it, and
	// computeJointMatrix and computeBoundingBox test for that.
	Cache.JointPointers.assign(count, nullptr);
	const res::String* joints = count != 0 ? res::File::record(Skin.Joints, count) : nullptr;
	for (std::uint32_t j = 0; j < count; ++j)
	{
		const char* scope = res::File::string(joints[j]);
		scene::ISceneNode* node = Root != nullptr && scope != nullptr ? Root->getSceneNodeFromScopeID(scope) : nullptr;
		// The address is cached, not a copy, so matrices computed later follow the node as it
		// moves. Once a node is gone, its pointer must be resolved again before use.
		if (node != nullptr)
			Cache.JointPointers[j] = &node->getAbsoluteTransformation();
		else if (Root != nullptr)
			os::Printer::log("Skin joint matches no node, kept in its bind pose", scope != nullptr ? scope : "", ELL_WARNING);
	}
	Cache.Flags &= ~ESCF_JOINT_POINTERS;
}

core::CMatrix4<float> IColladaSkinTechnique::computeJointMatrix(std::uint32_t joint) const
{
	const core::CMatrix4<float> bindShape(Skin.BindShapeMatrix, false);
	const core::CMatrix4<float>* world = joint < Cache.JointPointers.size() ? Cache.JointPointers[joint] : nullptr;
	// Without a node the bind shape alone is applied, which leaves the vertices in their bind
	// pose.
	if (world == nullptr)
		return bindShape;
	// The size asked for runs to the end of this joint's matrix: joint 2 needs 48 floats and
	// starts at float 32. The result is not tested for null because a non-null joint pointer means
	// jointCount has already read the whole list.
	const float* inverseBinds = res::File::record(Skin.InverseBindMatrices, 16 * (joint + 1));
	const core::CMatrix4<float> inverseBind(inverseBinds + 16 * joint, false);
	core::CMatrix4<float> jointTimesBind;
	core::CMatrix4<float>::setAffineProduct(*world, inverseBind, jointTimesBind);
	core::CMatrix4<float> result;
	core::CMatrix4<float>::setAffineProduct(jointTimesBind, bindShape, result);
	return result;
}

void IColladaSkinTechnique::prepareMatrices()
{
	if ((Cache.Flags & ESCF_MATRICES) == 0)
		return;
	// Must come first, since it sets the number of joints used below. Marking only the joint
	// pointers stale does not rebuild the matrices; ESCF_MATRICES has to be set as well.
	preparePtrCache();
	const std::uint32_t count = static_cast<std::uint32_t>(Cache.JointPointers.size());
	Cache.JointMatrices.resize(count);
	for (std::uint32_t j = 0; j < count; ++j)
		Cache.JointMatrices[j] = computeJointMatrix(j);
	Cache.Flags &= ~ESCF_MATRICES;
}

core::aabbox3d<float> IColladaSkinTechnique::computeBoundingBox()
{
	preparePtrCache();
	constexpr float kMax = std::numeric_limits<float>::max();
	// The box starts inside out so that the first point added replaces both corners. If no joint
	// has a node, it is returned that way.
	core::aabbox3d<float> box(kMax, kMax, kMax, -kMax, -kMax, -kMax);
	const auto count = static_cast<std::uint32_t>(Cache.JointPointers.size());
	const float* boxes = Skin.HasJointBoxes != 0 && count != 0 ? res::File::record(Skin.JointBoxes, 6 * count) : nullptr;
	for (std::uint32_t j = 0; j < count; ++j)
	{
		const core::CMatrix4<float>* world = Cache.JointPointers[j];
		if (world == nullptr)
			continue;
		if (boxes == nullptr)
		{
			// Without joint boxes the joint's origin stands in, taken from the translation in
			// elements 12 to 14.
			box.addInternalPoint((*world)[12], (*world)[13], (*world)[14]);
			continue;
		}
		core::vector3d<float> low(boxes[6 * j], boxes[6 * j + 1], boxes[6 * j + 2]);
		core::vector3d<float> high(boxes[6 * j + 3], boxes[6 * j + 4], boxes[6 * j + 5]);
		if (!world->getIdentityFlag())
		{
			world->transformVect(low);
			world->transformVect(high);
		}
		box.addInternalPoint(low.X, low.Y, low.Z);
		box.addInternalPoint(high.X, high.Y, high.Z);
	}
	Cache.Flags &= ~ESCF_BOUNDING_BOX;
	return box;
}

std::uint32_t IColladaSkinTechnique::onPrepareBufferForRendering(E_PREPARE_BUFFER_STEP step, video::IVideoDriver*,
																 SSkinBuffer& buffer, scene::CMeshBuffer* source)
{
	// Deforming is left to the drawing step; other steps do no work and report ready at once.
	if (step == EPBS_DRAWING)
		skin(buffer, source);
	return EPBR_READY;
}

boost::intrusive_ptr<scene::CMeshBuffer> IColladaSkinTechnique::initProxyBuffer(scene::CMeshBuffer* source,
																				SSkinBuffer& buffer, SSkin& skin,
																				video::IVideoDriver* driver)
{
	const boost::intrusive_ptr<video::CVertexStreams> sourceStreams = source != nullptr ? source->getVertexStreams() : nullptr;
	// Without source streams nothing is refreshed, and the caller gets the proxy made earlier, or
	// null if there was none.
	if (!sourceStreams)
		return buffer.Proxy;
	if (!buffer.Proxy)
	{
		// The proxy is allocated once and reused; the copying further down runs on each call, so
		// changes to the source's streams reach an existing proxy.
		const boost::intrusive_ptr<video::CVertexStreams> streams =
			video::CVertexStreams::allocate(sourceStreams->getAttributeMask() | kSkinStreams);
		if (!streams)
			return nullptr;
		buffer.Proxy = new scene::CMeshBuffer(streams, source->getPrimitiveStream());
		// The position is kept as an index from begin(), so the stream can be found again on later
		// calls that skip this block.
		buffer.SkinIndicesStream = static_cast<std::uint8_t>(streams->getStream(video::EVA_SKIN_INDICES) - streams->begin());
	}
	video::CVertexStreams& proxy = *buffer.Proxy->getVertexStreams();
	for (std::uint32_t k = 0; k <= proxy.getPairCount() && k <= sourceStreams->getPairCount(); ++k)
	{
		proxy.getPair(k)[0] = sourceStreams->getPair(k)[0];
		proxy.getPair(k)[1] = sourceStreams->getPair(k)[1];
	}
	// The proxy keeps its own low two state bits and takes bits 2 to 15 from the source: 0x0003
	// with a source of 0x0014 gives 0x0017.
	proxy.setStates(static_cast<std::uint16_t>((proxy.getStates() & ~0xFFFCu) | (sourceStreams->getStates() & 0xFFFCu)));
	proxy.setStreams(sourceStreams, kAllButSkinStreams, 0, false);
	proxy.setVertexCount(sourceStreams->getVertexCount());
	// Influences are read for every vertex the primitives use.
	const std::uint32_t vertexCount = std::max(sourceStreams->getVertexCount(), source->getPrimitiveStream().VertexEnd);

	// The influence records must cover every vertex and name joints of the skin; otherwise the
	// skin streams stay empty and the buffer is drawn undeformed.
	const std::uint32_t stride = influenceStride(skin);
	// The product is formed in 64 bits so that a huge vertex count cannot wrap to a small size:
	// 300,000,000 vertices at 20 bytes make 6,000,000,000, which the 32-bit limit below refuses.
	const std::uint64_t bytes = static_cast<std::uint64_t>(vertexCount) * stride;
	const std::uint8_t* influences =
		bytes != 0 && bytes <= 0xFFFFFFFFu ? res::File::record(skin.Influences, static_cast<std::uint32_t>(bytes)) : nullptr;
	// A negative joint count becomes 0, so any vertex with a used influence then fails the check.
	const std::uint32_t joints = skin.JointCount > 0 ? static_cast<std::uint32_t>(skin.JointCount) : 0;
	buffer.InfluencesValid =
		influences != nullptr && influencesNameJoints(influences, vertexCount, stride, (stride - 4) / 4, joints);
	if (!buffer.InfluencesValid)
	{
		os::Printer::logf(ELL_ERROR, "Skin influences %s for %u vertices: drawn undeformed",
						  influences == nullptr ? "missing or too short" : "name joints the skin lacks", vertexCount);
		return buffer.Proxy;
	}
	res::File* owner = res::File::findOwner(&skin);
	// The vertex buffer is kept in the owning file's object table under the skin, so proxies made
	// from the same skin share it. One too small for the current vertices is replaced when a
	// driver is at hand.
	boost::intrusive_ptr<video::IBuffer> shared = owner != nullptr ? owner->getObjects().get(skin.Buffer) : nullptr;
	if ((!shared || shared->getSize() < bytes) && driver != nullptr && owner != nullptr)
	{
		shared = driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, static_cast<std::uint32_t>(bytes),
									  const_cast<std::uint8_t*>(influences), false);
		owner->getObjects().set(skin.Buffer, shared.get());
	}
	if (!shared)
		return buffer.Proxy;
	// Both skin streams read the same interleaved buffer: indices at byte 0, weights at byte 4.
	// With two influences a vertex takes 12 bytes.
	video::SVertexStream* indices = proxy.begin() + buffer.SkinIndicesStream;
	indices->Buffer = shared;
	indices->Offset = 0;
	indices->ValueType = video::EVAVT_UBYTE;
	indices->ComponentCount = 4;
	indices->Stride = static_cast<std::uint16_t>(stride);
	// This relies on the weights stream standing directly before the indices stream in the proxy.
	video::SVertexStream* weights = indices - 1;
	weights->Buffer = shared;
	weights->Offset = 4;
	weights->ValueType = video::EVAVT_FLOAT;
	weights->ComponentCount = static_cast<std::uint16_t>((stride - 4) / 4);
	weights->Stride = static_cast<std::uint16_t>(stride);
	proxy.updateStates(false);
	return buffer.Proxy;
}

video::CMaterial* IColladaSkinTechnique::prepareHardwareSkin(SSkinBuffer& buffer)
{
	// The cache is brought up to date even when the answer turns out to be null. The pointer
	// returned is borrowed; the buffer keeps its reference to the material.
	prepareCache();
	video::CMaterial* material = buffer.Material.get();
	return material != nullptr && material->getMaterialRenderer() ? material : nullptr;
}

} // namespace detail
} // namespace collada
} // namespace lumora

/*
 * Turns live particles into vertices ready to draw. prepareRenderData lays out the output and
 * computes the bytes per particle, updateRenderData refreshes the bounding box and sorts the
 * particles, and getRenderData bakes on demand, once per bake id. The vertices lie either in a
 * heap block the model owns and grows, or in memory lent through setRenderBuffer, which is not
 * freed here. A lastBakeId of -1 marks the baked output as stale.
 */
#include "particlesystem/include/BehaviorModels/PRenderDataModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "lumora/os/Printer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CNullDriver.h"
#include "memory/TrackedAllocator.h"
#include "particlesystem/include/BehaviorModels/PGenerationModel.h"

namespace lumora
{
namespace ps
{
namespace
{

using video::SVertexStream;

const core::CMatrix4<float> kIdentity;

bool isFinite(const core::CMatrix4<float>& m)
{
	for (unsigned int i = 0; i < 16; ++i)
		if (!std::isfinite(m[i]))
			return false;
	return true;
}

// The result refers to the argument itself or to the shared identity, so it must not outlive the
// matrix passed in. One NaN or infinite element is enough to fall back to the identity.
const core::CMatrix4<float>& finiteOrIdentity(const core::CMatrix4<float>* m)
{
	return m && isFinite(*m) ? *m : kIdentity;
}

//! The viewer's world position: the translation of the view matrix's inverse.
core::vector3d<float> getCameraPosition(const core::CMatrix4<float>& view)
{
	core::CMatrix4<float> inverse;
	// A view matrix without an inverse still yields a point, its own translation, so sorting can
	// go on.
	if (view.getInverse(inverse))
		return inverse.getTranslation();
	return view.getTranslation();
}

//! Offset of an attribute from the vertex start when the output holds it as the bakers write it
//! (at least minimum components of that type), else -1.
std::int32_t getOffset(const video::CVertexStreams& streams, video::E_VERTEX_ATTRIBUTE attribute, std::uint32_t base,
                       std::uint16_t valueType, std::uint16_t minimum)
{
	const SVertexStream* stream = streams.getStream(attribute);
	if (stream == streams.end() || !stream->Buffer || stream->ValueType != valueType || stream->ComponentCount < minimum)
		return -1;
	return static_cast<std::int32_t>(stream->Offset - base);
}

} // namespace

PRenderDataModel::PRenderDataModel()
{
	fixedRight = false;
	fixedUp = false;
	// Half axes: right and up of length 0.5 span a quad of side 1, which the billboard baker
	// scales by the particle's size.
	FixedRightVector.set(0.5f, 0, 0);
	FixedUpVector.set(0, 0.5f, 0);
	alignToVelocity = false;
	Output.Primitives.IndexType = video::EIT_NONE;
	Output.Primitives.PrimitiveType = video::EPT_TRIANGLES;

	registerParameter("AllocateBuffer", EPSPT_BOOL, &AllocateBuffer);
	registerParameter("RenderMesh", EPSPT_MESH, &RenderMesh);
	registerParameter("OutIndexBuffer", EPSPT_BUFFER, &OutIndexBuffer);
	registerParameter("RenderMaterial", EPSPT_MATERIAL, &RenderMaterial);
	registerParameter("RenderBuffer", EPSPT_POINTER, &RenderBuffer, true);
	registerParameter("RBufferSizeNeeded", EPSPT_S32, &RBufferSizeNeeded, true);
	registerParameter("ViewMatrix", EPSPT_MATRIX, &ViewMatrix);
	registerParameter("BBox", EPSPT_BOX, &Box);
}

PRenderDataModel::~PRenderDataModel()
{
	// Streams may still refer to the buffer after the model is gone, so it lets go of the block
	// before the block is freed.
	if (VertexBuffer)
		VertexBuffer->reset(0, nullptr, false);
	MemFreeLumora(OwnedBlock);
}

std::uint32_t PRenderDataModel::getTemplateVertexCount() const
{
	if (!RenderMesh || !RenderMesh->Streams)
		return 0;
	// Falls back to the end of the template's vertex range when the streams report no vertices.
	const std::uint32_t count = RenderMesh->Streams->getVertexCount();
	return count ? count : RenderMesh->Primitives.VertexEnd;
}

void PRenderDataModel::prepareRenderData()
{
	// MaxParticles is registered by PGenerationModel and found here by name; without it the sizes
	// below are those of a single particle.
	const std::int32_t* maximum = getParameter<std::int32_t>("MaxParticles");
	BytesPerParticle = 0;
	RBufferSizeNeeded = 0;
	lastBakeId = -1;
	// The sort buffers hold as many as the particle array, so a sort never asks for a block.
	const auto cap = static_cast<std::size_t>(PGenerationModel::getParticleCap(maximum ? *maximum : 1));
	SortEntries.reserve(cap);
	SortedParticles.reserve(cap);
	if (!RenderMesh || !RenderMesh->Streams || !RenderMaterial)
		return;

	const std::uint32_t mask = RenderMesh->Streams->getAttributeMask();
	// Streams that already cover the template's attributes are kept, even if they hold more.
	if (!Output.Streams || (Output.Streams->getAttributeMask() & mask) != mask)
		Output.Streams = video::CVertexStreams::allocate(mask);
	if (!Output.Streams)
		return;
	if (!VertexBuffer)
		VertexBuffer = new video::CNullDriver::CBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 0, nullptr, false);
	// Lent memory is used only while AllocateBuffer is off; otherwise the buffer shows the model's
	// own block, which may still be empty and grows in getDrawableCount.
	if (!AllocateBuffer && RenderBuffer)
		VertexBuffer->reset(static_cast<std::uint32_t>(RenderBufferSize), const_cast<void*>(RenderBuffer), false);
	else
		VertexBuffer->reset(OwnedSize, OwnedBlock, false);
	const std::uint32_t stride = Output.Streams->setupStreams(VertexBuffer, mask);

	const std::uint64_t bytes = static_cast<std::uint64_t>(stride) * getTemplateVertexCount();
	// Leaving here keeps BytesPerParticle at zero, which makes bake produce nothing.
	if (bytes > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
	{
		os::Printer::log("Particle template too large to bake", ELL_WARNING);
		return;
	}
	BytesPerParticle = static_cast<std::uint32_t>(bytes);
	// The template copy the first bake writes, sized now rather than in the first frame drawn.
	TemplateVertices.reserve(BytesPerParticle);
	const std::uint64_t needed =
		bytes * static_cast<std::uint64_t>(PGenerationModel::getParticleCap(maximum ? *maximum : 1));
	// A template of 4 vertices with a stride of 24 takes 96 bytes, so a cap of 1000 needs 96000.
	// The product is formed in 64 bits and clamped because the parameter is a signed 32-bit count.
	RBufferSizeNeeded = static_cast<std::int32_t>(
		std::min<std::uint64_t>(needed, static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())));
	Output.Primitives = video::CPrimitiveStream(OutIndexBuffer, 0, 0, 0, 0, video::EIT_16BIT, video::EPT_TRIANGLES);
}

// Switches to memory lent by the caller, which has to stay valid while the buffer uses it. Null is
// ignored and a negative size counts as zero. If no vertex buffer exists yet, the memory is only
// noted, and prepareRenderData attaches it.
void PRenderDataModel::setRenderBuffer(void* memory, std::int32_t size)
{
	if (!memory)
		return;
	// Detached first, so the buffer never points at the freed block.
	if (VertexBuffer)
		VertexBuffer->reset(0, nullptr, false);
	MemFreeLumora(OwnedBlock);
	OwnedBlock = nullptr;
	OwnedSize = 0;
	AllocateBuffer = false;
	RenderBuffer = memory;
	RenderBufferSize = std::max(size, 0);
	lastBakeId = -1;
	if (!VertexBuffer)
		return;
	VertexBuffer->reset(static_cast<std::uint32_t>(RenderBufferSize), memory, false);
	if (Output.Streams && RenderMesh && RenderMesh->Streams)
		Output.Streams->setupStreams(VertexBuffer, RenderMesh->Streams->getAttributeMask());
}

// Reorders the particle array itself, so a pointer to a particle may refer to a different one
// afterwards.
void PRenderDataModel::updateRenderData(SParticle* first, SParticle* last)
{
	const core::vector3d<float> eye = getCameraPosition(ViewMatrix);
	// The box starts at the first particle: from the origin it would span the world to reach it.
	if (first != last)
		Box.reset(first->position);
	else
		Box.reset(0, 0, 0);
	for (SParticle* p = first; p != last; ++p)
	{
		// The squared distance orders particles just as the distance would and saves the root.
		const float key = (eye - p->position).getLengthSQ();
		// Keys that are not numbers would break the ordering the sort relies on.
		p->sortKey = std::isnan(key) ? 0 : key;
		Box.addInternalPoint(p->position);
	}
	sortFarthestFirst(first, last);
	lastBakeId = -1;
}

// Sorts small key and index pairs, then moves the large records once through SortedParticles
// instead of swapping them throughout the sort. Keys 1, 9, 4 give the indices 1, 2, 0. Farthest
// first lets nearer transparent particles blend over those behind.
void PRenderDataModel::sortFarthestFirst(SParticle* first, SParticle* last)
{
	const auto count = static_cast<std::size_t>(last - first);
	SortEntries.resize(count);
	for (std::size_t i = 0; i < count; ++i)
		SortEntries[i] = {first[i].sortKey, static_cast<std::uint32_t>(i)};
	std::sort(SortEntries.begin(), SortEntries.end(),
	          [](const SSortEntry& a, const SSortEntry& b) { return a.Key > b.Key; });
	SortedParticles.resize(count);
	for (std::size_t i = 0; i < count; ++i)
		SortedParticles[i] = first[SortEntries[i].Index];
	std::copy(SortedParticles.begin(), SortedParticles.end(), first);
}

const SRenderData& PRenderDataModel::getRenderData(std::int32_t bakeId)
{
	// Because -1 stands for stale output, callers have to use other ids.
	if (bakeId == lastBakeId)
		return Output;
	// bake resets BakedCount even when it gives up, so the counts below become zero instead of
	// describing an earlier bake.
	bake();
	const std::uint32_t vertices = getTemplateVertexCount() * BakedCount;
	if (Output.Streams)
		Output.Streams->setVertexCount(vertices);
	Output.Primitives.IndexBuffer = OutIndexBuffer;
	Output.Primitives.VertexStart = 0;
	Output.Primitives.VertexEnd = vertices;
	Output.Primitives.IndexOffset = 0;
	Output.Primitives.IndexCount = RenderMesh ? RenderMesh->Primitives.IndexCount * BakedCount : 0;
	lastBakeId = bakeId;
	return Output;
}

// Answers how many particles can be drawn: the smallest of the live count, what the index buffer
// serves and what fits the vertex memory. The caller has checked that RenderMesh is set and
// BytesPerParticle is not zero, as both are used unchecked.
std::uint32_t PRenderDataModel::getDrawableCount(video::IBuffer& buffer, std::uint32_t base)
{
	std::uint64_t count = Particles.size();
	const std::uint32_t indices = RenderMesh->Primitives.IndexCount;
	// Indices take two bytes each: 1200 bytes at 6 indices per particle serve 100 particles.
	if (OutIndexBuffer && indices)
		count = std::min<std::uint64_t>(count, OutIndexBuffer->getSize() / 2 / indices);
	if (&buffer == VertexBuffer.get() && AllocateBuffer)
	{
		const std::uint64_t needed = base + count * BytesPerParticle;
		if (needed > OwnedSize && needed <= std::numeric_limits<std::int32_t>::max())
		{
			// Doubling keeps growth rare; a steady system stops allocating after its first draws.
			const std::uint64_t grown = std::min<std::uint64_t>(std::max<std::uint64_t>(needed, 2ull * OwnedSize),
			                                                    std::numeric_limits<std::int32_t>::max());
			// If the allocation fails, the old block stays and fewer particles are drawn. On
			// success nothing is copied over, since the bake that follows writes the vertices
			// anew.
			if (void* block = MemAllocLumora(static_cast<std::size_t>(grown), 0))
			{
				buffer.reset(0, nullptr, false);
				MemFreeLumora(OwnedBlock);
				OwnedBlock = block;
				OwnedSize = static_cast<std::uint32_t>(grown);
				buffer.reset(OwnedSize, OwnedBlock, false);
			}
		}
	}
	const std::uint32_t size = buffer.getSize();
	// The comparison keeps the unsigned subtraction from wrapping when base lies beyond the
	// buffer.
	const std::uint64_t fit = size > base ? (size - base) / BytesPerParticle : 0;
	return static_cast<std::uint32_t>(std::min(count, fit));
}

void PRenderDataModel::bake()
{
	BakedCount = 0;
	if (!BytesPerParticle || !Output.Streams || !RenderMesh || !RenderMesh->Streams)
		return;

	// Every output stream must lie in one buffer with the stride baking writes.
	const std::uint32_t stride = BytesPerParticle / getTemplateVertexCount();
	video::IBuffer* buffer = nullptr;
	std::uint32_t base = 0xFFFFFFFFu;
	for (const SVertexStream& stream : *Output.Streams)
	{
		if (!stream.Buffer)
			continue;
		// A second buffer or a foreign stride ends the bake with BakedCount still zero, so nothing
		// is drawn.
		if ((buffer && stream.Buffer.get() != buffer) || stream.Stride != stride)
			return;
		buffer = stream.Buffer.get();
		// The lowest offset is where the first vertex starts; the layout's offsets are counted
		// from it.
		base = std::min(base, stream.Offset);
	}
	if (!buffer)
		return;

	const std::uint32_t count = getDrawableCount(*buffer, base);
	if (!count)
		return;
	SBakeLayout layout;
	layout.TemplateVertexCount = getTemplateVertexCount();
	layout.Stride = stride;
	layout.PositionOffset = getOffset(*Output.Streams, video::EVA_POSITION, base, video::EVAVT_FLOAT, 3);
	layout.NormalOffset = getOffset(*Output.Streams, video::EVA_NORMAL, base, video::EVAVT_FLOAT, 3);
	layout.ColorOffset = getOffset(*Output.Streams, video::EVA_COLOR0, base, video::EVAVT_UBYTE, 4);
	// Brings the template into the output's layout, so the bakers find its vertices at the same
	// offsets as those they write.
	if (!TemplateVertices.build(*RenderMesh->Streams, *Output.Streams, layout.TemplateVertexCount, stride))
		return;
	layout.Template = TemplateVertices.data();

	auto* vertices = static_cast<std::uint8_t*>(buffer->map(video::EBMA_CPU_WRITE));
	if (!vertices)
		return;
	const SBakeContext context{finiteOrIdentity(&ViewMatrix), finiteOrIdentity(getTransform()), *this, layout};
	bakeParticles(vertices + base, count, context);
	buffer->unmap();
	// Set only after the vertices are written, so an earlier return leaves an empty draw.
	BakedCount = count;
}

} // namespace ps
} // namespace lumora

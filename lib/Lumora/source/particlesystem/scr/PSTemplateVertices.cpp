/*
 * Rewrites a template mesh's vertices into one interleaved block that follows the output layout.
 * It sizes and zeroes the block, then matches each output stream with the source stream of the
 * same attribute and copies or converts it vertex by vertex. The block is reused between builds
 * and grows only when a larger one is needed.
 */
#include "particlesystem/scr/PSTemplateVertices.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lumora/video/CVertexStreams.h"
#include "memory/TrackedAllocator.h"

namespace lumora
{
namespace ps
{
namespace
{

using video::SVertexStream;

// Copies through memcpy because vertex data need not be aligned. Integers keep their raw value, so
// an unsigned byte of 255 reads as 255, not 1.
double readComponent(const std::uint8_t* at, std::uint32_t valueType)
{
	switch (valueType)
	{
	case video::EVAVT_BYTE: return static_cast<std::int8_t>(*at);
	case video::EVAVT_UBYTE: return *at;
	case video::EVAVT_SHORT: { std::int16_t v; std::memcpy(&v, at, sizeof v); return v; }
	case video::EVAVT_USHORT: { std::uint16_t v; std::memcpy(&v, at, sizeof v); return v; }
	case video::EVAVT_INT: { std::int32_t v; std::memcpy(&v, at, sizeof v); return v; }
	case video::EVAVT_UINT: { std::uint32_t v; std::memcpy(&v, at, sizeof v); return v; }
	case video::EVAVT_FLOAT: { float v; std::memcpy(&v, at, sizeof v); return v; }
	default: return 0;
	}
}

//! The scale and offset pair of a quantised attribute, or null.
const core::vector3d<float>* getDequantisation(const video::CVertexStreams& streams, std::uint32_t attribute)
{
	// Pair 0 belongs to the position and pair 1 + n to texture coordinate set n.
	if (attribute == video::EVA_POSITION)
		return streams.hasState(video::EVSS_QUANTIZED) ? streams.getPair(0) : nullptr;
	// This wraps to a huge number for attributes below the first texture coordinate; the next test
	// rejects them before the value is used.
	const std::uint32_t set = attribute - video::EVA_TEXCOORD0;
	if (attribute < video::EVA_TEXCOORD0 || set > 15)
		return nullptr;
	if (!streams.hasState(static_cast<std::uint16_t>(video::EVSS_QUANTIZED_TEXCOORD0 << set)))
		return nullptr;
	return streams.getPair(1 + set);
}

void copyVertex(const std::uint8_t* from, const SVertexStream& source, std::uint8_t* to, const SVertexStream& target,
                const core::vector3d<float>* pair)
{
	const bool sameType = source.ValueType == target.ValueType && source.ComponentCount == target.ComponentCount;
	// Floats skip the block copy even when the types match, so that each one passes the finite
	// check below.
	if (sameType && !pair && target.ValueType != video::EVAVT_FLOAT)
	{
		std::memcpy(to, from, target.getVertexBytes());
		return;
	}
	if (target.ValueType != video::EVAVT_FLOAT)
		return;
	const std::uint32_t sourceSize = video::getVertexValueTypeSize(source.ValueType);
	// Target components beyond the source's count keep the zero that build() wrote.
	const std::uint32_t count = std::min<std::uint32_t>(source.ComponentCount, target.ComponentCount);
	for (std::uint32_t k = 0; k < count; ++k)
	{
		double value = readComponent(from + k * sourceSize, source.ValueType);
		// A stored 100 with scale 0.01 and offset 2 becomes 3. The pair holds three components, so
		// a fourth is converted without scaling.
		if (pair && k < 3)
		{
			const float* scale = &pair[0].X;
			const float* offset = &pair[1].X;
			value = value * scale[k] + offset[k];
		}
		float out = static_cast<float>(value);
		if (!std::isfinite(out))
			out = 0;
		std::memcpy(to + k * sizeof(float), &out, sizeof out);
	}
}

} // namespace

PSTemplateVertices::~PSTemplateVertices()
{
	MemFreeLumora(Bytes);
}

bool PSTemplateVertices::reserve(std::uint32_t bytes)
{
	if (bytes <= Capacity)
		return true;
	// Allocates before freeing, so a failure leaves the old block and its capacity intact. Old
	// contents are not carried over when it grows.
	auto* grown = static_cast<std::uint8_t*>(MemAllocLumora(static_cast<std::size_t>(bytes), 0));
	if (!grown)
		return false;
	MemFreeLumora(Bytes);
	Bytes = grown;
	Capacity = bytes;
	return true;
}

bool PSTemplateVertices::build(const video::CVertexStreams& source, const video::CVertexStreams& output,
                               std::uint32_t vertexCount, std::uint32_t stride)
{
	// Multiplied in 64 bits, because 70000 vertices of 70000 bytes would overflow 32 bits and pass
	// as a smaller size.
	const std::uint64_t size = static_cast<std::uint64_t>(vertexCount) * stride;
	if (size > 0xFFFFFFFFu || !reserve(static_cast<std::uint32_t>(size)))
		return false;
	// Nothing to build counts as success, and data() may still be null then.
	if (size == 0)
		return true;
	std::memset(Bytes, 0, static_cast<std::size_t>(size));

	// Lowest offset of the bound output streams. Offsets 64 and 76 become 0 and 12 within each
	// vertex of the block.
	std::uint32_t base = 0xFFFFFFFFu;
	for (const SVertexStream& target : output)
		if (target.Buffer)
			base = std::min(base, target.Offset);

	for (const SVertexStream& target : output)
	{
		// Skips streams that would reach past one vertex's stride and so write into the next
		// vertex or beyond the block.
		if (!target.Buffer || target.Offset - base + target.getVertexBytes() > stride)
			continue;
		const SVertexStream* from = source.getStream(static_cast<video::E_VERTEX_ATTRIBUTE>(target.Attribute));
		// The range is checked for all vertices before mapping, so the copy loop needs no test of
		// its own.
		if (from == source.end() || !from->Buffer ||
		    !from->rangeFits(0, vertexCount, from->getVertexBytes(), from->Buffer->getSize()))
			continue;
		const auto* read = static_cast<const std::uint8_t*>(from->Buffer->map(video::EBRMA_CPU));
		if (!read)
			continue;
		const core::vector3d<float>* pair = getDequantisation(source, target.Attribute);
		for (std::uint32_t v = 0; v < vertexCount; ++v)
			copyVertex(read + from->Offset + static_cast<std::size_t>(v) * from->Stride, *from,
			           Bytes + static_cast<std::size_t>(v) * stride + (target.Offset - base), target, pair);
		// Pairs with the successful map above; skipped streams never reach it.
		from->Buffer->unmap();
	}
	return true;
}

} // namespace ps
} // namespace lumora

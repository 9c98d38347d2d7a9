/*
 * Keeps a mesh's vertex streams, attribute mask and dequantisation pairs in a single counted heap
 * block. Both allocate overloads and clone go through create, which sizes the block and lets the
 * constructor build streams and pairs behind the header. The setup and set methods then point
 * streams at buffers, and copyStreams copies vertex data between sets. Lookups and mask walks rely
 * on ascending attribute order with Position first. States caches facts about the buffers; the
 * setup and set methods refresh only the homogeneous bit, so EVSS_CPU_DATA waits for updateStates.
 */
#include "lumora/video/CVertexStreams.h"

#include <bit>
#include <cstring>
#include <new>

#include "lumora/os/Printer.h"
#include "lumora/video/VertexBoundingBox.h"

namespace lumora
{
namespace video
{

// begin() is simply the address after the header, and getPairs() the address after the last
// stream, with no padding added; these two checks keep both addresses aligned for their types.
static_assert(sizeof(CVertexStreams) % alignof(SVertexStream) == 0, "streams follow the header directly");
static_assert(sizeof(SVertexStream) % alignof(core::vector3d<float>) == 0, "pairs follow the streams directly");

// The 1 stands for Position's pair, which pairCount leaves out: 3 streams with pairCount 1 need
// the header, 3 streams and 4 vectors.
std::size_t CVertexStreams::getBlockSize(std::uint32_t streamCount, std::uint32_t pairCount)
{
	return sizeof(CVertexStreams) + streamCount * sizeof(SVertexStream) +
	       2 * (1 + static_cast<std::size_t>(pairCount)) * sizeof(core::vector3d<float>);
}

CVertexStreams::CVertexStreams(std::uint32_t vertexCount, std::uint32_t mask, std::uint8_t pairCount,
                               std::uint8_t streamCount, const SVertexStream* streams,
                               const core::vector3d<float>* pairs)
	: RefCount(0), AttributeMask(mask), VertexCount(vertexCount), PairCount(pairCount), StreamCount(streamCount),
	  States(EVSS_HOMOGENEOUS | EVSS_CPU_DATA), StreamsEnd(begin() + streamCount)
{
	SVertexStream* stream = begin();
	std::uint32_t remaining = mask;
	for (std::uint32_t k = 0; k < streamCount; ++k, ++stream)
	{
		const auto attribute = static_cast<std::uint16_t>(std::countr_zero(remaining));
		// Clears the lowest set bit, so a mask of 1101 binary yields attributes 0, 2 and 3 in
		// turn.
		remaining &= remaining - 1;
		if (streams)
			new (stream) SVertexStream(streams[k]);
		else
			new (stream) SVertexStream();
		// Written after the copy, so the mask decides the attribute even if the given record says
		// otherwise.
		stream->Attribute = attribute;
	}
	core::vector3d<float>* pair = getPairs();
	const std::uint32_t vectors = 2 * (1 + static_cast<std::uint32_t>(pairCount));
	for (std::uint32_t i = 0; i < vectors; ++i)
		new (pair + i) core::vector3d<float>(pairs ? pairs[i] : core::vector3d<float>(0, 0, 0));
}

boost::intrusive_ptr<CVertexStreams> CVertexStreams::create(std::uint32_t vertexCount, std::uint32_t mask,
                                                            std::uint8_t pairCount, const SVertexStream* streams,
                                                            const core::vector3d<float>* pairs)
{
	// Position is bit 0, so forcing it on makes it the first stream of the set; computeBoundingBox
	// depends on that.
	mask = (mask & EVA_ALL_MASK) | 1u;
	const auto streamCount = static_cast<std::uint8_t>(std::popcount(mask));
	void* block = new unsigned char[getBlockSize(streamCount, pairCount)];
	return boost::intrusive_ptr<CVertexStreams>(
		new (block) CVertexStreams(vertexCount, mask, pairCount, streamCount, streams, pairs));
}

boost::intrusive_ptr<CVertexStreams> CVertexStreams::allocate(std::uint32_t mask)
{
	const auto pairCount = static_cast<std::uint8_t>(std::popcount(mask & EVA_TEXCOORD_MASK));
	return create(0, mask, pairCount, nullptr, nullptr);
}

boost::intrusive_ptr<CVertexStreams> CVertexStreams::allocate(std::uint8_t texCoordCount, std::uint32_t mask)
{
	if (texCoordCount > 16)
	{
		os::Printer::logf(ELL_ERROR, "Vertex streams: %u texture coordinate sets asked, at most 16 exist",
		                  static_cast<unsigned>(texCoordCount));
		return nullptr;
	}
	// With texCoordCount 2 this is 4 - 1 = 3 shifted up to TexCoord0, the bits of sets 0 and 1;
	// with 0 no bit is added.
	const std::uint32_t texCoords = ((1u << texCoordCount) - 1u) << EVA_TEXCOORD0;
	const std::uint32_t full = (mask & 0xFFFFFEu) | 1u | texCoords;
	// Sets the mask names beyond the first texCoordCount keep their streams, and get pairs too,
	// so that every texture-coordinate stream has its dequantisation pair.
	const auto pairCount = static_cast<std::uint8_t>(std::popcount(full & EVA_TEXCOORD_MASK));
	return create(0, full, pairCount, nullptr, nullptr);
}

// Relies on ascending order to stop early: among attributes 0, 3 and 5, a search for 4 halts at 5
// and answers end(). Passing the last hit as first lets a caller with ascending attributes
// continue instead of restarting.
SVertexStream* CVertexStreams::getStream(E_VERTEX_ATTRIBUTE attribute, SVertexStream* first, SVertexStream* last)
{
	while (first != last && first->Attribute < attribute)
		++first;
	return (first != last && first->Attribute == attribute) ? first : end();
}

const SVertexStream* CVertexStreams::getStream(E_VERTEX_ATTRIBUTE attribute, const SVertexStream* first,
                                               const SVertexStream* last) const
{
	while (first != last && first->Attribute < attribute)
		++first;
	return (first != last && first->Attribute == attribute) ? first : end();
}

std::uint32_t CVertexStreams::getActiveAttributeMask() const
{
	std::uint32_t mask = 0;
	for (const SVertexStream& stream : *this)
		if (stream.Buffer)
			mask |= 1u << stream.Attribute;
	return mask;
}

void CVertexStreams::addOffset(std::int32_t delta)
{
	// A negative delta works through unsigned wraparound: -4 becomes 2^32 - 4, and adding that to
	// offset 12 gives 8.
	for (SVertexStream& stream : *this)
		stream.Offset += static_cast<std::uint32_t>(delta);
}

bool CVertexStreams::computeHomogeneous() const
{
	// Every buffer is compared with the last buffer seen, so an empty stream between two
	// different buffers does not hide the difference.
	const IBuffer* seen = nullptr;
	for (const SVertexStream& stream : *this)
	{
		if (!stream.Buffer)
			continue;
		if (seen && seen != stream.Buffer.get())
			return false;
		seen = stream.Buffer.get();
	}
	return true;
}

void CVertexStreams::updateHomogeneityInternal(bool forceInhomogeneous)
{
	if (!forceInhomogeneous && computeHomogeneous())
		States |= EVSS_HOMOGENEOUS;
	else
		States &= static_cast<std::uint16_t>(~EVSS_HOMOGENEOUS);
}

void CVertexStreams::updateStates(bool forceInhomogeneous)
{
	// Assumes CPU data everywhere, then a single buffer whose getData() is null takes the bit
	// away; empty streams do not count against it.
	States |= EVSS_CPU_DATA;
	for (const SVertexStream& stream : *this)
		if (stream.Buffer && !stream.Buffer->getData())
			States &= static_cast<std::uint16_t>(~EVSS_CPU_DATA);
	updateHomogeneityInternal(forceInhomogeneous);
}

std::uint32_t CVertexStreams::setupStreams(const SVertexStreamData* data, std::uint32_t mask, bool forceInhomogeneous)
{
	if (!data)
	{
		os::Printer::log("Vertex streams set up without stream records", ELL_ERROR);
		return 0;
	}
	const std::uint32_t selected = mask & AttributeMask;
	std::uint32_t k = 0;
	for (SVertexStream& stream : *this)
	{
		// k advances for unselected streams as well, which keeps data[k] in step with the stream
		// position.
		const SVertexStreamData& source = data[k++];
		if (!(selected & (1u << stream.Attribute)))
		{
			stream.setEmpty();
			continue;
		}
		stream.Buffer = source.Buffer;
		stream.Offset = source.Offset;
		stream.ValueType = static_cast<std::uint16_t>(source.ValueType);
		stream.ComponentCount = source.ComponentCount;
		stream.Stride = source.Stride;
	}
	updateHomogeneityInternal(forceInhomogeneous);
	return selected;
}

// Runs in two passes because the stride is the sum of all selected element sizes and is known only
// once the last one is placed.
std::uint32_t CVertexStreams::setupStreams(const boost::intrusive_ptr<IBuffer>& buffer, std::uint32_t mask)
{
	using Inspection = detail::SVertexAttributeTypeInspection;
	std::uint16_t offset = 0;
	for (SVertexStream& stream : *this)
	{
		if (!(mask & (1u << stream.Attribute)))
		{
			stream.setEmpty();
			continue;
		}
		const Inspection::SDefault& layout = Inspection::Defaults[stream.Attribute];
		stream.Buffer = buffer;
		stream.Offset = offset;
		stream.ValueType = layout.ValueType;
		stream.ComponentCount = layout.ComponentCount;
		offset = static_cast<std::uint16_t>(offset + layout.ComponentCount * Inspection::ValueTypeSize[layout.ValueType]);
	}
	for (SVertexStream& stream : *this)
		if (mask & (1u << stream.Attribute))
			stream.Stride = offset;
	States |= EVSS_HOMOGENEOUS;
	return offset;
}

std::uint32_t CVertexStreams::setStreams(const boost::intrusive_ptr<CVertexStreams>& other, std::uint32_t mask,
                                         std::int32_t offsetDelta, bool forceInhomogeneous)
{
	if (!other)
		return 0;
	// Restricted to attributes both sets own, so neither getStream below can answer end() and both
	// results may be dereferenced.
	std::uint32_t taken = mask & other->AttributeMask & AttributeMask;
	const SVertexStream* source = other->begin();
	SVertexStream* target = begin();
	for (std::uint32_t remaining = taken; remaining; remaining &= remaining - 1)
	{
		const auto attribute = static_cast<E_VERTEX_ATTRIBUTE>(std::countr_zero(remaining));
		// Attributes come in ascending order, so both cursors only move forward and each list is
		// walked at most once.
		source = other->getStream(attribute, source, other->end());
		target = getStream(attribute, target, end());
		// Summed in 64 bits so that leaving the 32-bit range shows: offset 16 with delta -20 gives
		// -4 and is refused instead of wrapping.
		const std::int64_t offset = static_cast<std::int64_t>(source->Offset) + offsetDelta;
		if (offset < 0 || offset > 0xFFFFFFFFll)
		{
			os::Printer::logf(ELL_ERROR, "Vertex streams: offset %lld of attribute %u is outside a buffer; stream not taken",
			                  static_cast<long long>(offset), static_cast<unsigned>(attribute));
			// The target keeps its former buffer and layout, and its bit leaves the answer.
			taken &= ~(1u << attribute);
			continue;
		}
		target->Buffer = source->Buffer;
		target->Offset = static_cast<std::uint32_t>(offset);
		target->ValueType = source->ValueType;
		target->ComponentCount = source->ComponentCount;
		target->Stride = source->Stride;
	}
	updateHomogeneityInternal(forceInhomogeneous);
	return taken;
}

std::uint32_t CVertexStreams::copyStreams(const boost::intrusive_ptr<const CVertexStreams>& other, std::uint32_t first,
                                          std::uint32_t end, std::int32_t destinationFirst, std::uint32_t mask)
{
	if (!other)
		return 0;
	std::uint32_t copied = mask & other->AttributeMask & AttributeMask;
	for (std::uint32_t remaining = copied; remaining; remaining &= remaining - 1)
	{
		const auto attribute = static_cast<E_VERTEX_ATTRIBUTE>(std::countr_zero(remaining));
		const SVertexStream* source = other->getStream(attribute);
		SVertexStream* target = getStream(attribute);
		const bool sameLayout = source->Buffer && target->Buffer && source->ValueType == target->ValueType &&
		                        source->ComponentCount == target->ComponentCount;
		if (!sameLayout || !target->copyStream(*source, first, end, destinationFirst))
			copied &= ~(1u << attribute);
	}
	return copied;
}

boost::intrusive_ptr<CVertexStreams> CVertexStreams::clone() const
{
	boost::intrusive_ptr<CVertexStreams> copy = create(VertexCount, AttributeMask, PairCount, begin(), getPairs());
	// The constructor sets only the default states, so the quantisation bits and the rest have to
	// be carried over separately.
	copy->States = States;
	return copy;
}

bool CVertexStreams::computeBoundingBox(std::uint32_t first, std::uint32_t end, core::aabbox3d<float>& box) const
{
	// Answered before looking at the buffer, so an empty range succeeds even without position data
	// and yields a zero box at the origin.
	if (end == first)
	{
		box = core::aabbox3d<float>(0, 0, 0, 0, 0, 0);
		return true;
	}
	const SVertexStream& position = *begin();
	if (!position.Buffer || end < first)
	{
		os::Printer::log("Vertex streams: no position data for a bounding box", ELL_WARNING);
		return false;
	}
	const std::uint32_t bytes = position.getVertexBytes();
	// Checked before mapping, because core::computeBoundingBox is given only a pointer, a stride
	// and a count, not the size of the buffer.
	if (!position.rangeFits(first, end, bytes, position.Buffer->getSize()))
	{
		os::Printer::logf(ELL_ERROR, "Vertex streams: bounding box of vertices %u to %u leaves the position buffer",
		                  first, end);
		return false;
	}
	const auto* data = static_cast<const unsigned char*>(position.Buffer->map(EBRMA_CURRENT));
	if (!data)
	{
		os::Printer::log("Vertex streams: position buffer could not be read for a bounding box", ELL_WARNING);
		return false;
	}
	// first is widened to 64 bits before the product, which could pass 32 bits. With Offset 12,
	// Stride 24 and first 10, reading begins at byte 252.
	const bool known = core::computeBoundingBox(data + position.Offset + static_cast<std::uint64_t>(first) * position.Stride,
	                                            static_cast<E_VERTEX_ATTRIBUTE_VALUE_TYPE>(position.ValueType),
	                                            position.ComponentCount, position.Stride, end - first, box);
	position.Buffer->unmap();
	if (!known)
		os::Printer::logf(ELL_WARNING, "Vertex streams: position value type %u has no bounding box",
		                  static_cast<unsigned>(position.ValueType));
	if (known && (States & EVSS_QUANTIZED))
	{
		// Converting the two corners is enough, as scale and offset act on each axis alone: stored
		// -1 to 1 with scale 2 and offset 5 becomes 3 to 7.
		const core::vector3d<float>* pair = getPair(0);
		box.MinEdge = box.MinEdge * pair[0] + pair[1];
		box.MaxEdge = box.MaxEdge * pair[0] + pair[1];
		// A negative scale turns the corners round.
		box.repair();
	}
	return known;
}

void intrusive_ptr_add_ref(const CVertexStreams* streams) { ++streams->RefCount; }

// The streams were built by placement new, so their destructors are called by hand to release the
// buffers. This comes before the header's destructor because the loop still reads StreamsEnd, and
// the raw block goes last, with the array delete that matches the allocation in create.
void intrusive_ptr_release(const CVertexStreams* streams)
{
	if (--streams->RefCount != 0)
		return;
	auto* self = const_cast<CVertexStreams*>(streams);
	for (SVertexStream& stream : *self)
		stream.~SVertexStream();
	self->~CVertexStreams();
	delete[] reinterpret_cast<unsigned char*>(self);
}

} // namespace video
} // namespace lumora

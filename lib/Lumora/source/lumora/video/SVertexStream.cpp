/*
 * Resets a vertex stream and copies vertices between two streams whose offsets and strides may
 * differ. copyStream settles everything that can fail before it writes: both buffers present, both
 * ranges inside them according to rangeFits, then both buffers mapped. The copy loop runs only
 * after that, so a false return leaves the destination bytes as they were.
 */
#include "lumora/video/SVertexStream.h"

#include <cstring>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

void SVertexStream::setEmpty()
{
	Buffer.reset();
	Offset = 0;
	ValueType = EVAVT_NONE;
	ComponentCount = 0;
	Stride = 0;
}

bool SVertexStream::rangeFits(std::uint32_t first, std::uint32_t end, std::uint32_t bytes, std::uint32_t size) const
{
	// Also keeps end - 1 below from wrapping when end is 0.
	if (end <= first)
		return true;
	// 64-bit so that a huge vertex index or offset cannot wrap into range.
	const std::uint64_t last = static_cast<std::uint64_t>(Offset) + static_cast<std::uint64_t>(end - 1) * Stride + bytes;
	// The last vertex counts with its own bytes, not a full stride: offset 12, stride 32 and
	// vertices [0, 3) of 12 bytes end at 12 + 64 + 12 = 88.
	return last <= size;
}

bool SVertexStream::copyStream(const SVertexStream& source, std::uint32_t first, std::uint32_t end,
                               std::int32_t destinationFirst)
{
	if (!Buffer || !source.Buffer)
	{
		os::Printer::log("Vertex stream copy needs a buffer on both sides", ELL_WARNING);
		return false;
	}
	if (end <= first || source.Stride == 0)
		return true;
	const std::uint32_t bytes = getVertexBytes();
	// Signed 64-bit, so a negative start or an end beyond 32 bits is caught before the casts below
	// could hide it.
	const std::int64_t destinationEnd = static_cast<std::int64_t>(destinationFirst) + (end - first);
	const bool destinationFits = destinationFirst >= 0 && destinationEnd <= 0xFFFFFFFFll &&
	                             rangeFits(static_cast<std::uint32_t>(destinationFirst),
	                                       static_cast<std::uint32_t>(destinationEnd), bytes, Buffer->getSize());
	if (!destinationFits || !source.rangeFits(first, end, bytes, source.Buffer->getSize()))
	{
		os::Printer::logf(ELL_ERROR,
		                  "Vertex stream copy of vertices %u to %u to vertex %d leaves its buffers; nothing copied",
		                  first, end, destinationFirst);
		return false;
	}

	const auto* from = static_cast<const unsigned char*>(source.Buffer->map(EBRMA_CPU));
	if (!from)
	{
		os::Printer::log("Vertex stream copy: the source buffer could not be read", ELL_ERROR);
		return false;
	}
	auto* to = static_cast<unsigned char*>(Buffer->map(EBMA_CPU_WRITE));
	if (!to)
	{
		// The source is already mapped here, so this exit has to release it.
		source.Buffer->unmap();
		os::Printer::log("Vertex stream copy: the destination buffer could not be written", ELL_ERROR);
		return false;
	}
	for (std::uint32_t i = first; i < end; ++i)
	{
		const std::uint64_t target = static_cast<std::uint64_t>(destinationFirst) + (i - first);
		// memmove: source and destination may share one buffer.
		const std::uint64_t sourceByte = source.Offset + static_cast<std::uint64_t>(i) * source.Stride;
		std::memmove(to + Offset + target * Stride, from + sourceByte, bytes);
	}
	Buffer->unmap();
	source.Buffer->unmap();
	return true;
}

} // namespace video
} // namespace lumora

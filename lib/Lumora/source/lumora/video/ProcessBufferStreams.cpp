/*
 * Moves chosen vertex streams onto one shared interleaved buffer and detaches them again.
 * Allocation runs in a fixed order: the stride and stream offsets are computed first, the policy
 * type then decides where the memory comes from, and the streams are bound last. Release detaches
 * the streams, hands the heap block back and empties the buffer object. The attribute mask selects
 * the streams in each step.
 */
#include "lumora/video/ProcessBufferStreams.h"

#include <new>
#include <type_traits>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{
namespace detail
{
namespace
{
// Attributes of 32 and above never match; the test also keeps the shift within the width of the
// mask.
bool inMask(unsigned int mask, const SVertexStream& stream)
{
	return stream.Attribute < 32 && (mask & (1u << stream.Attribute)) != 0;
}
} // namespace

// Offsets follow the order of the streams, not of the mask bits, and no padding is added: streams
// of 12, 4 and 8 bytes get offsets 0, 12 and 16 and a stride of 24.
std::uint16_t getStrides(unsigned int mask, const boost::intrusive_ptr<CVertexStreams>& streams)
{
	if (!streams || mask == 0)
		return 0;
	std::uint32_t sum = 0;
	for (SVertexStream& stream : *streams)
		if (inMask(mask, stream))
		{
			stream.Offset = sum;
			sum += stream.getVertexBytes();
		}
	return static_cast<std::uint16_t>(sum);
}

void assignBuffer(const boost::intrusive_ptr<IBuffer>& buffer, unsigned int stride, int offsetDelta, unsigned int mask,
				  const boost::intrusive_ptr<CVertexStreams>& streams)
{
	if (!streams)
		return;
	// Mask bits not met yet, so that the walk can stop after the last wanted stream.
	unsigned int remaining = mask;
	for (SVertexStream& stream : *streams)
	{
		if (remaining == 0)
			break;
		if (!inMask(mask, stream))
			continue;
		remaining &= ~(1u << stream.Attribute);
		stream.Buffer = buffer;
		stream.Stride = static_cast<std::uint16_t>(stride);
		// Offsets are 32-bit: a negative delta wraps, and the readers take the value as signed.
		stream.Offset = static_cast<std::uint32_t>(static_cast<std::int64_t>(stream.Offset) + offsetDelta);
	}
	streams->setStates(static_cast<std::uint16_t>(streams->getStates() & ~EVSS_HOMOGENEOUS));
}

boost::intrusive_ptr<IBuffer> clearBuffer(unsigned int first, unsigned int mask,
										  const boost::intrusive_ptr<CVertexStreams>& streams)
{
	boost::intrusive_ptr<IBuffer> buffer;
	if (!streams)
		return buffer;
	// A flag rather than a null test of buffer, because the first masked stream may have no
	// buffer; null is then the answer.
	bool found = false;
	std::uint32_t stride = 0;
	for (SVertexStream& stream : *streams)
	{
		if (!inMask(mask, stream))
			continue;
		if (!found)
		{
			found = true;
			// This copy holds a reference, which keeps the buffer alive while the streams drop
			// theirs.
			buffer = stream.Buffer;
			stride = stream.Stride;
		}
		stream.Buffer.reset();
		stream.Stride = 0;
		stream.Offset = static_cast<std::uint32_t>(stream.Offset - first * stride);
	}
	streams->setStates(static_cast<std::uint16_t>(streams->getStates() & ~EVSS_HOMOGENEOUS));
	return buffer;
}

template <class Policy>
boost::intrusive_ptr<IBuffer> allocateProcessBuffer(unsigned int first, unsigned int end, unsigned int mask,
													 const boost::intrusive_ptr<CVertexStreams>& streams,
													 const Policy& policy, unsigned short& stride)
{
	if (mask == 0 || first >= end || !streams || !policy.Buffer)
		return nullptr;
	stride = getStrides(mask, streams);
	// Both products need 64 bits to be checked before narrowing. The shift has the tighter limit
	// because it is negated as an int below. With stride 32 and vertices 100 to 300, bytes is 6400
	// and shift 3200, which puts vertex 100 at byte 0.
	const std::uint64_t bytes = static_cast<std::uint64_t>(stride) * (end - first);
	const std::uint64_t shift = static_cast<std::uint64_t>(stride) * first;
	if (bytes > 0xFFFFFFFFu || shift > 0x7FFFFFFFu)
	{
		os::Printer::logf(ELL_ERROR, "Process buffer of vertices %u to %u at stride %u does not fit 32 bits", first, end,
						  static_cast<unsigned>(stride));
		return nullptr;
	}
	boost::intrusive_ptr<IBuffer> buffer = policy.Buffer;
	// The reuse policy matches neither branch, so its buffer must already be large enough.
	if constexpr (std::is_same_v<Policy, SProcessBufferHeapBufferAllocator>)
	{
		void* block = core::allocProcessBuffer(static_cast<std::size_t>(bytes));
		if (block == nullptr)
			return nullptr;
		buffer->reset(static_cast<std::uint32_t>(bytes), block, false);
	}
	else if constexpr (!std::is_same_v<Policy, SReuseBufferAllocator>)
	{
		std::uint8_t* array = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bytes)];
		if (array == nullptr)
			return nullptr;
		buffer->reset(static_cast<std::uint32_t>(bytes), array, true);
	}
	assignBuffer(buffer, stride, -static_cast<int>(shift), mask, streams);
	return buffer;
}

// The template body is in this file, so each policy type needs an instantiation here to match the
// extern declaration in the header.
template boost::intrusive_ptr<IBuffer> allocateProcessBuffer(unsigned int, unsigned int, unsigned int,
															  const boost::intrusive_ptr<CVertexStreams>&,
															  const SReuseBufferAllocator&, unsigned short&);
template boost::intrusive_ptr<IBuffer> allocateProcessBuffer(unsigned int, unsigned int, unsigned int,
															  const boost::intrusive_ptr<CVertexStreams>&,
															  const SProcessBufferHeapBufferAllocator&, unsigned short&);
template boost::intrusive_ptr<IBuffer> allocateProcessBuffer(unsigned int, unsigned int, unsigned int,
															  const boost::intrusive_ptr<CVertexStreams>&,
															  const SNewBufferAllocator<IVideoDriver>&, unsigned short&);

boost::intrusive_ptr<IBuffer> releaseProcessBuffer(unsigned int first, unsigned int mask,
												   const boost::intrusive_ptr<CVertexStreams>& streams,
												   const SProcessBufferHeapBufferAllocator&)
{
	if (mask == 0 || !streams)
		return nullptr;
	boost::intrusive_ptr<IBuffer> buffer = clearBuffer(first, mask, streams);
	if (!buffer)
		return nullptr;
	// Mapping serves only to learn the block's address, so it has to come before the reset that
	// empties the buffer.
	void* block = buffer->map(EBMA_CPU_WRITE);
	if (block != nullptr)
		buffer->unmap();
	core::releaseProcessBuffer(block);
	buffer->reset(0, nullptr, true);
	return buffer;
}

} // namespace detail
} // namespace video
} // namespace lumora

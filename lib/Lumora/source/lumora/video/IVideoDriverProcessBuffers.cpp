// The process buffers of IVideoDriver: storage for vertices the CPU computes each frame (skinning,
// morphing), temporary from the process-buffer heap or persistent in a mesh buffer's binding.
#include "lumora/os/Printer.h"
#include "lumora/scene/IBatchSegmentLookup.h"
#include "lumora/video/CDriverBinding.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ProcessBufferStreams.h"

namespace lumora
{
namespace video
{
namespace
{
//! A stream takes another's buffer and layout, its offset moved by delta.
void share(SVertexStream& target, const SVertexStream& source, std::int64_t delta)
{
	target.Buffer = source.Buffer;
	// Worked out in 64 bits with sign, because delta is negative when the target's first vertex
	// lies beyond the segment's.
	target.Offset = static_cast<std::uint32_t>(static_cast<std::int64_t>(source.Offset) + delta);
	target.ValueType = source.ValueType;
	target.ComponentCount = source.ComponentCount;
	target.Stride = source.Stride;
}
} // namespace

// Gives the streams storage for the masked attributes of vertices first up to, but not including,
// end. The returned state tells the caller whether the storage is its own, lies in a batch or is
// missing. Types other than temporary and persistent return EPBS_READY with nothing changed.
std::uint32_t IVideoDriver::getProcessBuffer(E_PROCESS_BUFFER_TYPE type, unsigned int first, unsigned int end,
											 unsigned int mask, const boost::intrusive_ptr<CVertexStreams>& streams,
											 CDriverBinding** binding, bool allowAllocation)
{
	if (type != EPBT_TEMPORARY && type != EPBT_PERSISTENT)
		return EPBS_READY;
	if (!streams || first > end || (mask & ~streams->getAttributeMask()) != 0)
	{
		os::Printer::logf(ELL_ERROR, "Process buffer for vertices %u to %u of attributes 0x%X refused: %s", first, end,
						  mask, !streams ? "no streams" : (first > end ? "the range ends before it begins"
																	  : "an attribute the streams lack"));
		return EPBS_NO_STORAGE;
	}
	unsigned short stride = 0;
	if (type == EPBT_TEMPORARY)
	{
		// Vertices already held by the binding, in its own buffer or in a batch, make temporary
		// storage needless.
		if (binding != nullptr && *binding != nullptr &&
			(((*binding)->Buffer && (*binding)->Buffer->getData() != nullptr) || (*binding)->BatchMesh != nullptr))
			return EPBS_NOTHING_TO_DO;
		if (ProcessBufferPool.empty())
			ProcessBufferPool.push_back(createBuffer(EBT_VERTEX, EBU_CLIENT, 0, nullptr, true));
		const detail::SProcessBufferHeapBufferAllocator heap{ProcessBufferPool.back()};
		if (!detail::allocateProcessBuffer(first, end, mask, streams, heap, stride))
			return EPBS_NO_STORAGE;
		// Taken from the pool only after the allocation succeeds, so a failure leaves the buffer
		// there for the next call. releaseProcessBuffer puts it back.
		ProcessBufferPool.pop_back();
		return EPBS_READY;
	}

	if (binding == nullptr)
	{
		os::Printer::log("Persistent process buffer without a binding", ELL_ERROR);
		return EPBS_NO_STORAGE;
	}
	if (*binding == nullptr)
		*binding = createBinding();
	CDriverBinding& b = **binding;
	if (b.BatchMesh != nullptr)
	{
		// Storage of its own is dropped and its range forgotten, since the vertices are looked for
		// in the batch.
		b.Buffer.reset();
		b.FirstVertex = b.EndVertex = b.AttributeMask = 0;
		b.Stride = 0;
		boost::intrusive_ptr<scene::CMeshBuffer> batch;
		std::uint16_t segmentFirst = 0;
		const CVertexStreams* m = nullptr;
		if (b.BatchMesh->getSegment(b.SegmentIndex, batch, segmentFirst) && batch)
			m = batch->getVertexStreams().get();
		const SVertexStream* position = m != nullptr ? m->getStream(EVA_POSITION) : nullptr;
		if (position != nullptr && position != m->end())
		{
			// With the segment starting at batch vertex 100, first at 40 and a stride of 32, delta
			// is 60 * 32 = 1920 bytes. Vertex 40 of the streams then reads batch vertex 100.
			const std::int64_t delta = (static_cast<std::int64_t>(segmentFirst) - first) * position->Stride;
			// Position, alone or with the normal, is shared stream by stream; other masks go
			// through setStreams. The normal is skipped when either side lacks it.
			if (mask == ((1u << EVA_POSITION) | (1u << EVA_NORMAL)) || mask == (1u << EVA_POSITION))
			{
				const SVertexStream* normal = m->getStream(EVA_NORMAL);
				SVertexStream* target = streams->getStream(EVA_NORMAL);
				if ((mask & (1u << EVA_NORMAL)) && normal != m->end() && target != streams->end())
					share(*target, *normal, delta);
				share(*streams->getStream(EVA_POSITION), *position, delta);
				streams->setStates(static_cast<std::uint16_t>(streams->getStates() & ~EVSS_HOMOGENEOUS));
			}
			else
				streams->setStreams(batch->getVertexStreams(), mask, static_cast<std::int32_t>(delta), true);
			return EPBS_IN_BATCH;
		}
		// The lookup knows no batch for the segment: the binding keeps storage of its own.
	}
	// Kept vertices can be used again only for exactly the same range and attributes.
	const bool same = first == b.FirstVertex && end == b.EndVertex && mask == b.AttributeMask;
	const bool hasCopy = b.Buffer && b.Buffer->getData() != nullptr;
	if (hasCopy && same)
	{
		// No new storage is made: the streams are pointed at the buffer the binding already holds.
		detail::allocateProcessBuffer(first, end, mask, streams, detail::SReuseBufferAllocator{b.Buffer}, b.Stride);
		return EPBS_READY;
	}
	// The caller learns whether the binding holds vertices for another range or mask, or none at
	// all.
	if (!allowAllocation)
		return hasCopy ? EPBS_OTHER_STORAGE : EPBS_NOTHING_TO_DO;
	const boost::intrusive_ptr<IBuffer> buffer = b.Buffer ? b.Buffer : createBuffer(EBT_VERTEX, EBU_CLIENT, 0, nullptr, true);
	b.Buffer = detail::allocateProcessBuffer(first, end, mask, streams, detail::SNewBufferAllocator<IVideoDriver>{buffer},
											 b.Stride);
	// Recorded for the comparison in the next call.
	b.FirstVertex = first;
	b.EndVertex = end;
	b.AttributeMask = mask;
	return b.Buffer && b.Buffer->getData() != nullptr ? EPBS_READY : EPBS_NOTHING_TO_DO;
}

// Undoes getProcessBuffer. Temporary storage is detached from the streams and its buffer returns
// to the pool; persistent storage is emptied in the binding.
void IVideoDriver::releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, const boost::intrusive_ptr<CVertexStreams>& streams,
										unsigned int first, unsigned int mask, CDriverBinding* binding)
{
	if (type == EPBT_TEMPORARY)
	{
		boost::intrusive_ptr<IBuffer> buffer =
			detail::releaseProcessBuffer(first, mask, streams, detail::SProcessBufferHeapBufferAllocator{});
		if (buffer)
			ProcessBufferPool.push_back(buffer);
		return;
	}
	if (type != EPBT_PERSISTENT || binding == nullptr)
		return;
	// With streams, a mask of 0 names nothing to detach: the binding keeps its vertices.
	if (streams && mask == 0)
		return;
	// Streams are optional here: without them only the storage of the binding is dropped.
	if (streams)
		detail::clearBuffer(first, mask, streams);
	// The buffer object stays in the binding, and getProcessBuffer uses it again for its next
	// allocation.
	if (binding->Buffer)
		binding->Buffer->reset(0, nullptr, true);
}

} // namespace video
} // namespace lumora

/*
 * Keeps a batch mesh's vertex and index data in the container file and moves single segments in
 * and out of two contiguous blocks per batch. Loading gathers sizes, offsets and layouts in a
 * reader and hands them to the mesh once the whole container passed. Afterwards data moves in
 * cycles: begin takes StreamMutex, prefetch and release fill queues, and end hands these to
 * runLoader, inline or on the worker. A cycle applies releases first, then places, reads and
 * checks each batch's loads before marking them resident. When blocks change, the batch's buffers
 * are re-pointed under RenderMutex, so drawing sees a consistent block.
 */
#include "lumora/scene/CStreamedBatchMesh.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <string>

#include "lumora/io/CZipReader.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/StreamRecords.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// Returns false in every case, so a failing check can log and leave its function in one statement.
bool refuseStreamedContainer(const char* member, const std::string& why)
{
	os::Printer::log((std::string("Batch container refused: ") + member).c_str(), why.c_str(), ELL_ERROR);
	return false;
}

// The pointer carries the segment id as its value and is not an address; it must not be
// dereferenced. The loader callbacks receive ids packed the same way.
std::uint32_t streamedSegmentId(void* segment) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(segment)); }

void reverseStreamedBytes(std::uint8_t* b, std::uint32_t n)
{
	// Swaps from both ends towards the middle: for n = 4 bytes 0 and 3, then 1 and 2. An n of 0 or
	// 1 changes nothing.
	for (std::uint32_t i = 0; i < n / 2; ++i)
		std::swap(b[i], b[n - 1 - i]);
}

std::uint32_t readStreamedIndex(const std::uint8_t* at, std::uint32_t size)
{
	// Sizes other than 1 and 2 are read as four bytes. The copies through memcpy let the index lie
	// at any address, aligned or not.
	if (size == 1)
		return *at;
	if (size == 2)
	{
		std::uint16_t v;
		std::memcpy(&v, at, 2);
		return v;
	}
	std::uint32_t v;
	std::memcpy(&v, at, 4);
	return v;
}
} // namespace

//! The container steps of a streamed load: the streaming entries and the batches' layouts are
//! gathered here and only taken over when the whole container passed.
class CStreamedBatchMesh::CReader : public CBatchMesh::IContainerReader
{
public:
	explicit CReader(std::uint32_t recordSize) : RecordSize(recordSize) {}
	~CReader() override
	{
		// Still set only when the load did not finish: load takes the file over and nulls this
		// pointer, otherwise the mesh's file would be dropped here.
		if (Data != nullptr)
			Data->drop();
	}

	bool begin(io::CZipReader& zip, std::uint32_t segmentCount, std::uint32_t storedRecordSize) override
	{
		if (storedRecordSize != RecordSize)
			return refuseStreamedContainer("header.bin", "a stored record size of " + std::to_string(storedRecordSize) +
															 " where the mesh has " + std::to_string(RecordSize));
		io::IReadFile* offsets = zip.findFile("segment_streaming_info.bin") >= 0 ? zip.openFile("segment_streaming_info.bin") : nullptr;
		// Each segment has two 32-bit offsets, so 3 segments need exactly 24 bytes. With no
		// segments an empty member passes and nothing is read from it.
		const bool sized = offsets != nullptr && offsets->getSize() == int(8 * segmentCount);
		Offsets.resize(sized ? 8u * segmentCount : 0);
		const bool read = sized && (Offsets.empty() || offsets->read(Offsets.data(), unsigned(Offsets.size())) == int(Offsets.size()));
		if (offsets != nullptr)
			offsets->drop();
		// Tested after the drop above, so the offsets file is given back on both paths.
		if (!read)
			return refuseStreamedContainer("segment_streaming_info.bin", "missing or not 8 bytes per segment");
		// Stays open past the reader: segments are read from this file for as long as the mesh
		// lives.
		Data = zip.openFile("batch_data.bin");
		if (Data == nullptr)
			return refuseStreamedContainer("batch_data.bin", "cannot be opened");
		// A plain array, because the atomic Residency makes an entry neither copyable nor movable
		// and a vector could not grow with it.
		Entries.reset(new SSegmentStreamingInfo[segmentCount]);
		EntryCount = segmentCount;
		return true;
	}

	boost::intrusive_ptr<CMeshBuffer> readGeometry(io::IReadFile* data, bool swap, video::IVideoDriver* driver,
												   std::uint32_t& vertexCount, std::uint32_t& indexCount) override
	{
		io::SPrimitiveStreamDesc desc;
		boost::intrusive_ptr<video::CVertexStreams> set = io::loadHeadersAndSkipData(data, desc, swap);
		if (!set || set->begin() == set->end())
			return nullptr;
		// Index types above the 32-bit one mean there are no indices, and a segment here is
		// defined by an index range as well as a vertex range.
		if (desc.IndexType > video::EIT_32BIT)
		{
			refuseStreamedContainer("batch_data.bin", "a batch without indices cannot stream");
			return nullptr;
		}
		SBatchStreamingInfo info;
		info.Stride = set->begin()->Stride;
		info.IndexSize = video::getIndexTypeSize(static_cast<video::E_INDEX_TYPE>(desc.IndexType));
		info.StoredIndexCount = desc.IndexCount;
		// Both buffers start empty. They get their memory from repoint, which lays them over the
		// batch's blocks each time these change.
		boost::intrusive_ptr<video::IBuffer> vertices = driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, 0, nullptr, false);
		boost::intrusive_ptr<video::IBuffer> indices = driver->createBuffer(video::EBT_INDEX, video::EBU_CLIENT, 0, nullptr, false);
		if (!vertices || !indices || info.Stride == 0)
			return nullptr;
		// All streams with components share the one vertex buffer, so repoint has to reset it
		// through the first stream only. Values of one byte have no byte order and are left out of
		// Elements.
		for (video::SVertexStream& s : *set)
			if (s.ComponentCount != 0)
			{
				s.Buffer = vertices;
				const std::uint32_t size = video::getVertexValueTypeSize(static_cast<video::E_VERTEX_ATTRIBUTE_VALUE_TYPE>(s.ValueType));
				if (size > 1)
					info.Elements.push_back({s.Offset, size, s.ComponentCount});
			}
		// The stored counts go to the caller before the set is cut to zero vertices, as nothing is
		// resident yet.
		vertexCount = set->getVertexCount();
		indexCount = desc.IndexCount;
		set->setVertexCount(0);
		// updateStates recomputes the flags for the emptied set; only its two low bits are kept
		// and the rest restored. With 0x15 saved and 0x02 recomputed the result is 0x02 | 0x14 =
		// 0x16.
		const std::uint16_t states = set->getStates();
		set->updateStates(false);
		set->setStates(static_cast<std::uint16_t>((set->getStates() & 0x3) | (states & ~0x3u)));
		Swap = swap;
		// Added only after the checks above, so endBatch finds the batch it is finishing at the
		// back of the list.
		Batches.push_back(std::move(info));
		video::CPrimitiveStream primitives(indices, 0, 0, 0, 0, static_cast<video::E_INDEX_TYPE>(desc.IndexType),
										   static_cast<video::E_PRIMITIVE_TYPE>(desc.PrimitiveType));
		return new CMeshBuffer(set, primitives);
	}

	bool endBatch(const CBatchMesh& built, std::uint32_t index, const SBatch& batch) override
	{
		const SBatchStreamingInfo& info = Batches.back();
		const std::uint64_t dataSize = std::uint64_t(Data->getSize());
		for (std::uint32_t position = batch.FirstSegment; position < batch.EndSegment; ++position)
		{
			const SSegment& s = *built.getSegmentAt(position);
			SSegmentStreamingInfo& e = Entries[position];
			// Always little-endian, in the order the records were read.
			std::uint32_t at[2];
			// Cursor runs on across batches, so the offset records are used up strictly in the
			// order endBatch is called.
			std::memcpy(at, Offsets.data() + 8 * std::size_t(Cursor++), 8);
			if constexpr (std::endian::native == std::endian::big)
				for (std::uint32_t& v : at)
					reverseStreamedBytes(reinterpret_cast<std::uint8_t*>(&v), 4);
			e.VertexFileOffset = at[0];
			e.IndexFileOffset = at[1];
			// The difference is taken modulo 65536, which keeps a range right when its end wrapped
			// to 0: from 65000 to 0 gives 536 vertices, or 17152 bytes at a stride of 32.
			e.VertexBytes = info.Stride * std::uint32_t(std::uint16_t(s.VertexEnd - s.VertexStart));
			e.IndexBytes = (s.IndexEnd - s.IndexStart) * info.IndexSize;
			e.VertexStart = s.VertexStart;
			// Summed in 64 bits so that a large offset cannot wrap past the test: 0xFFFFFFF0 +
			// 0x20 is 0x100000010 here but would be 0x10 in 32 bits. Segment reads later rely on
			// these ranges.
			if (std::uint64_t(e.VertexFileOffset) + e.VertexBytes > dataSize ||
				std::uint64_t(e.IndexFileOffset) + e.IndexBytes > dataSize)
				return refuseStreamedContainer("segment_streaming_info.bin", "segment " + std::to_string(position) +
																				 " has data outside batch_data.bin");
		}
		return true;
	}

	std::uint32_t RecordSize;
	std::vector<std::uint8_t> Offsets;
	std::uint32_t Cursor = 0;
	io::IReadFile* Data = nullptr;
	bool Swap = false;
	std::unique_ptr<SSegmentStreamingInfo[]> Entries;
	std::uint32_t EntryCount = 0;
	std::vector<SBatchStreamingInfo> Batches;
};

CStreamedBatchMesh::CStreamedBatchMesh(std::uint32_t segmentRecordSize, unsigned int vertexValue, unsigned char vertexTag,
									   unsigned int indexValue, unsigned char indexTag)
	: CBatchMesh(segmentRecordSize), VertexAllocator(vertexValue, vertexTag), IndexAllocator(indexValue, indexTag)
{
}

CStreamedBatchMesh::~CStreamedBatchMesh()
{
	if (CycleOpen)
	{
		// Destroyed inside its own cycle: the caller's hold on the stream lock ends here.
		CycleOpen = false;
		StreamMutex.Unlock();
	}
	// The worker must be joined before the blocks and the file go, since its cycle uses both.
	// Stopping is set under the lock and signalled, so a waiting worker wakes, applies what is
	// queued even when held, and leaves its loop.
	if (WorkerStarted)
	{
		StreamMutex.Lock();
		Stopping = true;
		Worker.Threaded = false;
		WorkSignal.Signal();
		StreamMutex.Unlock();
		Worker.Stop();
	}
	freeBlocks();
	if (DataFile != nullptr)
		DataFile->drop();
}

void CStreamedBatchMesh::freeBlocks()
{
	for (std::uint32_t b = 0; b < BatchStreams.size(); ++b)
	{
		SBatchStreamingInfo& info = BatchStreams[b];
		// Relies on tagAsDeleted taking the allocation off the front of the block's list; the loop
		// ends when the list is empty. The collection afterwards shrinks the block.
		while (info.VertexBlock.First != nullptr)
			VertexAllocator.tagAsDeleted(info.VertexBlock.First);
		while (info.IndexBlock.First != nullptr)
			IndexAllocator.tagAsDeleted(info.IndexBlock.First);
		VertexAllocator.garbageCollect(info.VertexBlock);
		IndexAllocator.garbageCollect(info.IndexBlock);
		// Leaves the mesh buffer on the emptied block instead of on memory that was given back.
		if (b < Batches.size() && Batches[b].MeshBuffer)
			repoint(b);
	}
	for (std::uint32_t s = 0; s < SegmentStreamCount; ++s)
	{
		SegmentStreams[s].VertexAlloc = SegmentStreams[s].IndexAlloc = nullptr;
		SegmentStreams[s].Residency.store(0, std::memory_order_release);
	}
}

bool CStreamedBatchMesh::load(io::IReadFile* file, video::IVideoDriver* driver, io::IFileSystem*, collada::CRootSceneNode* root,
							  collada::CColladaFactory* factory)
{
	// An open data file marks a mesh that was loaded before; a second load is refused before
	// anything is touched.
	if (DataFile != nullptr)
		return refuseStreamedContainer("header.bin", "the mesh is not empty");
	CReader reader(SegmentRecordSize);
	if (!loadContainer(file, driver, root, factory, &reader))
		return false;
	// Ownership of the file moves here. The reader's pointer has to be nulled, or its destructor
	// would drop the file the mesh now uses.
	DataFile = reader.Data;
	reader.Data = nullptr;
	Swap = reader.Swap;
	SegmentStreams = std::move(reader.Entries);
	SegmentStreamCount = reader.EntryCount;
	BatchStreams = std::move(reader.Batches);
	// No vertex is resident to measure: the stored box stands, as the grid nodes lay their cells on it.
	StaticBoxDirty = false;
	return true;
}

void CStreamedBatchMesh::init()
{
	// Blocks point back at their batch's entry: entries are only added while nothing is resident.
	const auto segments = getSegmentCount();
	if (segments > SegmentStreamCount)
	{
		// Copied field by field because the atomic rules out copying whole entries. The allocation
		// pointers move along, so resident segments stay resident.
		std::unique_ptr<SSegmentStreamingInfo[]> grown(new SSegmentStreamingInfo[segments]);
		for (std::uint32_t s = 0; s < SegmentStreamCount; ++s)
		{
			const SSegmentStreamingInfo& from = SegmentStreams[s];
			SSegmentStreamingInfo& to = grown[s];
			to.VertexFileOffset = from.VertexFileOffset, to.IndexFileOffset = from.IndexFileOffset;
			to.VertexBytes = from.VertexBytes, to.IndexBytes = from.IndexBytes, to.VertexStart = from.VertexStart;
			to.VertexAlloc = from.VertexAlloc, to.IndexAlloc = from.IndexAlloc;
			to.Residency.store(from.Residency.load());
			to.Unreadable = from.Unreadable;
		}
		SegmentStreams = std::move(grown);
		SegmentStreamCount = segments;
	}
	// With live allocations the list stays shorter than Batches, which is why the loader and
	// prefetch check batch numbers against it. Entries added here have a stride and index size of
	// 0, and the divisions in repoint guard against that.
	if (BatchStreams.size() < Batches.size() && VertexAllocator.getLiveAllocCount() == 0 &&
		IndexAllocator.getLiveAllocCount() == 0)
		BatchStreams.resize(Batches.size());
}

void CStreamedBatchMesh::getIndexRange(std::uint32_t& start, std::uint32_t& end, std::uint32_t segment) const
{
	if (!isResident(segment))
		return;
	const SSegmentStreamingInfo& e = SegmentStreams[segment];
	const std::uint32_t size = BatchStreams[SegmentTable[segment].BatchIndex].IndexSize;
	if (size == 0 || e.IndexAlloc == nullptr)
		return;
	// Byte offsets become index positions: at 2 bytes per index, offset 600 and size 120 give the
	// range 300 to 360.
	start = e.IndexAlloc->Offset / size;
	end = (e.IndexAlloc->Offset + e.IndexAlloc->Size) / size;
}

std::uint16_t CStreamedBatchMesh::getVertexStart(void* segment) const
{
	const std::uint32_t s = streamedSegmentId(segment);
	if (!isResident(s) || SegmentStreams[s].VertexAlloc == nullptr)
		return 0;
	const std::uint32_t stride = BatchStreams[SegmentTable[s].BatchIndex].Stride;
	// Position in the block, not in the container's numbering: at a stride of 32, offset 3200 is
	// vertex 100, and a size of 1280 puts the end at 140. It changes when the block is compacted,
	// so it should not be kept past the lock.
	return static_cast<std::uint16_t>(SegmentStreams[s].VertexAlloc->Offset / stride);
}

std::uint16_t CStreamedBatchMesh::getVertexEnd(void* segment) const
{
	const std::uint32_t s = streamedSegmentId(segment);
	if (!isResident(s) || SegmentStreams[s].VertexAlloc == nullptr)
		return 0;
	const CAlloc& a = *SegmentStreams[s].VertexAlloc;
	return static_cast<std::uint16_t>((a.Offset + a.Size) / BatchStreams[SegmentTable[s].BatchIndex].Stride);
}

bool CStreamedBatchMesh::begin(std::uint32_t& c1, std::uint32_t& c2)
{
	// Stays locked on return; end unlocks it. The loader therefore cannot start on queues that are
	// still being filled.
	StreamMutex.Lock();
	// A cycle handed to the worker that it has not taken yet stays queued: this one adds to it.
	if (LoaderIdle)
	{
		PrefetchLists.resize(BatchStreams.size());
		for (SBatchPrefetchInfo& list : PrefetchLists)
		{
			list.VertexBytes = list.IndexBytes = 0;
			list.Segments.clear();
		}
	}
	LoaderIdle = false;
	CycleOpen = true;
	c1 = c2 = 0;
	return true;
}

void CStreamedBatchMesh::prefetch(void* segment)
{
	const std::uint32_t s = streamedSegmentId(segment);
	if (!CycleOpen || s >= SegmentStreamCount || SegmentTable[s].BatchIndex >= PrefetchLists.size())
		return;
	SSegmentStreamingInfo& e = SegmentStreams[s];
	// A resident segment may be queued when its release is queued too: releases run first, so it
	// is dropped and then read again in the same cycle.
	if (e.Queued || e.Unreadable || (isResident(s) && !e.ReleaseQueued))
		return;
	SBatchPrefetchInfo& list = PrefetchLists[SegmentTable[s].BatchIndex];
	// The totals must match the listed segments exactly, as applyLoads grows the blocks by these
	// amounts in one step.
	list.VertexBytes += e.VertexBytes;
	list.IndexBytes += e.IndexBytes;
	list.Segments.push_back(s);
	e.Queued = true;
}

void CStreamedBatchMesh::release(void* segment)
{
	const std::uint32_t s = streamedSegmentId(segment);
	if (!CycleOpen || s >= SegmentStreamCount)
		return;
	SSegmentStreamingInfo& e = SegmentStreams[s];
	if (e.Queued)
	{
		// The latest request wins: a queued load is taken back.
		SBatchPrefetchInfo& list = PrefetchLists[SegmentTable[s].BatchIndex];
		// Erasing keeps the order of the rest, which readRuns needs to find neighbours. The sizes
		// are taken off as well, or the blocks would grow by room no segment fills.
		list.Segments.erase(std::find(list.Segments.begin(), list.Segments.end(), s));
		list.VertexBytes -= e.VertexBytes;
		list.IndexBytes -= e.IndexBytes;
		e.Queued = false;
	}
	if (e.ReleaseQueued)
		return;
	// Queued even for a segment that is not resident; applyReleases skips those.
	ReleaseQueue.push_back(s);
	e.ReleaseQueued = true;
}

bool CStreamedBatchMesh::end(std::uint32_t, std::uint32_t&, std::uint32_t&, bool threaded, SegmentCallback onLoaded,
							 void* loadedData, SegmentCallback onReleased, void* releasedData)
{
	if (!CycleOpen)
	{
		os::Printer::log("Streamed batch mesh: a cycle ended without begin", ELL_WARNING);
		return false;
	}
	// Kept on the worker object for inline cycles too. An earlier cycle still waiting for the
	// worker runs with these newer callbacks as well.
	Worker.OnLoaded = onLoaded;
	Worker.OnLoadedData = loadedData;
	Worker.OnReleased = onReleased;
	Worker.OnReleasedData = releasedData;
	Worker.Threaded = threaded;
	// Threaded is set before the start because runLoader samples it once on entry. The new thread
	// then blocks on StreamMutex until this function unlocks it.
	if (threaded && !WorkerStarted)
	{
		WorkerStarted = Worker.Start(brix::Thread::PRIORITY_NORM);
		if (!WorkerStarted)
		{
			os::Printer::log("Streamed batch mesh: no worker thread, the cycle runs inline", ELL_WARNING);
			Worker.Threaded = false;
		}
	}
	// Closed before the loader runs, so prefetch or release called from a callback returns without
	// changing the queues being walked.
	CycleOpen = false;
	if (Worker.Threaded)
		WorkSignal.Signal();
	else
		runLoader();
	StreamMutex.Unlock();
	return true;
}

bool CStreamedBatchMesh::tryLoaderIdle()
{
	if (!StreamMutex.TryLock())
		return false;
	const bool idle = LoaderIdle;
	StreamMutex.Unlock();
	return idle;
}

void CStreamedBatchMesh::holdLoader(bool held)
{
	StreamMutex.Lock();
	LoaderHeld = held;
	// A cycle may have been handed over during the hold, and its signal did not get the worker
	// past the wait. With nothing queued the worker just waits on.
	if (!held && WorkerStarted)
		WorkSignal.Signal();
	StreamMutex.Unlock();
}

bool CStreamedBatchMesh::takeBuffersChanged()
{
	// A plain flag that repoint sets under RenderMutex; reading and clearing it under the same
	// lock keeps a change from being lost between the two.
	const bool changed = BuffersChanged;
	BuffersChanged = false;
	return changed;
}

void CStreamedBatchMesh::SThreadWork::Run() { Mesh->runLoader(); }

void CStreamedBatchMesh::runLoader()
{
	StreamMutex.Lock();
	// Fixed for the whole call. An inline call, or a thread that first gets here after the stop,
	// makes one pass without waiting, so a hold does not delay inline cycles.
	const bool worker = !Stopping && Worker.Threaded;
	for (;;)
	{
		// Only a handed-over cycle that is not held (or the stop) gets past here, so a signal sent
		// before the wait is not lost and a stray wake-up touches nothing.
		while (worker && (LoaderIdle || LoaderHeld) && !Stopping)
			WorkSignal.Wait(0);
		// Releases come first so that their room is free for the loads, and so that a segment in
		// both queues ends up loaded.
		applyReleases();
		for (std::uint32_t b = 0; b < PrefetchLists.size() && b < BatchStreams.size(); ++b)
			applyLoads(b);
		// The flags are cleared through the lists, so this has to happen before the lists are
		// emptied; a flag left set would block later requests for that segment.
		for (SBatchPrefetchInfo& list : PrefetchLists)
			for (std::uint32_t s : list.Segments)
				SegmentStreams[s].Queued = false;
		for (std::uint32_t s : ReleaseQueue)
			SegmentStreams[s].ReleaseQueued = false;
		ReleaseQueue.clear();
		PrefetchLists.clear();
		// Set last, with the queues empty: begin takes it as leave to set up fresh lists.
		LoaderIdle = true;
		if (!worker || Stopping)
			break;
	}
	StreamMutex.Unlock();
}

void CStreamedBatchMesh::applyReleases()
{
	if (ReleaseQueue.empty())
		return;
	brix::ScopedLock lock(RenderMutex);
	std::vector<std::uint32_t> touched;
	for (std::uint32_t s : ReleaseQueue)
	{
		SSegmentStreamingInfo& e = SegmentStreams[s];
		// Skips segments without allocations, such as one whose load was taken back by its
		// release.
		if (e.Residency.load(std::memory_order_relaxed) != 3)
			continue;
		// Called while the segment is still resident, so the callback can still ask for its
		// ranges. Residency then falls before the allocations go.
		if (Worker.OnReleased != nullptr)
			Worker.OnReleased(0, reinterpret_cast<void*>(std::uintptr_t(s)), Worker.OnReleasedData);
		e.Residency.store(0, std::memory_order_release);
		VertexAllocator.tagAsDeleted(e.VertexAlloc);
		IndexAllocator.tagAsDeleted(e.IndexAlloc);
		e.VertexAlloc = e.IndexAlloc = nullptr;
		touched.push_back(SegmentTable[s].BatchIndex);
	}
	// Each batch is compacted and re-pointed once, however many of its segments went: 4, 2, 4
	// becomes 2, 4.
	std::sort(touched.begin(), touched.end());
	touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
	for (std::uint32_t b : touched)
		VertexAllocator.garbageCollect(BatchStreams[b].VertexBlock);
	for (std::uint32_t b : touched)
		IndexAllocator.garbageCollect(BatchStreams[b].IndexBlock);
	for (std::uint32_t b : touched)
		repoint(b);
}

void CStreamedBatchMesh::applyLoads(std::uint32_t b)
{
	SBatchPrefetchInfo& list = PrefetchLists[b];
	if (list.Segments.empty())
		return;
	SBatchStreamingInfo& info = BatchStreams[b];
	bool bulk = false;
	{
		brix::ScopedLock lock(RenderMutex);
		// expand takes a signed int and shrinks on negative values, so larger totals go the
		// one-by-one way.
		const bool fits = list.VertexBytes <= INT_MAX && list.IndexBytes <= INT_MAX;
		// Both blocks grow or neither: if the index block cannot, the vertex block is shrunk by
		// the same amount. The buffers are re-pointed before the lock is released, because growing
		// may move the data.
		if (fits && VertexAllocator.expand(int(list.VertexBytes), info.VertexBlock))
		{
			if (IndexAllocator.expand(int(list.IndexBytes), info.IndexBlock))
			{
				bulk = true;
				repoint(b);
			}
			else
				VertexAllocator.expand(-int(list.VertexBytes), info.VertexBlock);
		}
	}
	bool dropped = false;
	// Placing first: in bulk mode the queue's data then lies in the file and in the blocks in
	// runs that each take one read.
	std::vector<std::uint8_t> read(list.Segments.size(), 0);
	for (std::size_t k = 0; k < list.Segments.size(); ++k)
	{
		const std::uint32_t s = list.Segments[k];
		SSegmentStreamingInfo& e = SegmentStreams[s];
		if (bulk)
		{
			e.VertexAlloc = VertexAllocator.append(e.VertexBytes, info.VertexBlock);
			e.IndexAlloc = IndexAllocator.append(e.IndexBytes, info.IndexBlock);
			continue;
		}
		{
			// The fallback places each segment alone, so some can still load when the whole queue
			// does not fit. The lock covers placing and re-pointing but not the file read, which
			// would hold up drawing.
			brix::ScopedLock lock(RenderMutex);
			if (tryAllocate(e.VertexAlloc, e.IndexAlloc, info.VertexBlock, info.IndexBlock, VertexAllocator,
							IndexAllocator, e.VertexBytes, e.IndexBytes))
				repoint(b);
		}
		// readSegmentBytes adds up the sizes listed in RunScratch, so it must hold exactly this
		// one segment.
		RunScratch.assign(1, &e);
		read[k] = e.VertexAlloc != nullptr && e.IndexAlloc != nullptr && readSegmentBytes(s, info, 1) ? 1 : 0;
	}
	if (bulk)
		readRuns(list.Segments, info, read);
	for (std::size_t k = 0; k < list.Segments.size(); ++k)
	{
		const std::uint32_t s = list.Segments[k];
		SSegmentStreamingInfo& e = SegmentStreams[s];
		if (e.VertexAlloc == nullptr || e.IndexAlloc == nullptr)
		{
			// Not placed (no memory or no record): asked again in a later cycle.
			brix::ScopedLock lock(RenderMutex);
			// One of the two allocations may exist without the other, and it is given back here.
			// Unreadable stays false, so prefetch accepts the segment again.
			dropUnreadable(s);
			dropped = true;
			continue;
		}
		if (read[k] == 0 || !checkSegment(s, info))
		{
			// From now on prefetch ignores this segment, so the error is logged once and not in
			// each cycle.
			e.Unreadable = true;
			os::Printer::log("Streamed batch segment not loaded: its data does not read",
							 std::to_string(s).c_str(), ELL_ERROR);
			brix::ScopedLock lock(RenderMutex);
			dropUnreadable(s);
			dropped = true;
			continue;
		}
		// Published only after the bytes are read and checked. The release store pairs with the
		// acquire load in isResident, so whoever sees 3 also sees the data and allocations.
		e.Residency.store(3, std::memory_order_release);
		if (Worker.OnLoaded != nullptr)
			Worker.OnLoaded(0, reinterpret_cast<void*>(std::uintptr_t(s)), Worker.OnLoadedData);
	}
	// Dropped allocations were only tagged so far; one collection per batch closes the gaps, and
	// the buffers must follow the blocks.
	if (dropped)
	{
		brix::ScopedLock lock(RenderMutex);
		VertexAllocator.garbageCollect(info.VertexBlock);
		IndexAllocator.garbageCollect(info.IndexBlock);
		repoint(b);
	}
}

void CStreamedBatchMesh::dropUnreadable(std::uint32_t s)
{
	SSegmentStreamingInfo& e = SegmentStreams[s];
	if (e.VertexAlloc != nullptr)
		VertexAllocator.tagAsDeleted(e.VertexAlloc);
	if (e.IndexAlloc != nullptr)
		IndexAllocator.tagAsDeleted(e.IndexAlloc);
	e.VertexAlloc = e.IndexAlloc = nullptr;
}

bool CStreamedBatchMesh::readSegmentBytes(std::uint32_t s, const SBatchStreamingInfo& info, std::uint32_t count)
{
	// count segments from s on in queue order, whose bytes follow each other in the file and in
	// the blocks: their sizes add up.
	const SSegmentStreamingInfo& e = SegmentStreams[s];
	std::uint64_t vertexBytes = 0, indexBytes = 0;
	for (std::uint32_t k = 0; k < count; ++k)
	{
		const SSegmentStreamingInfo& part = *RunScratch[k];
		vertexBytes += part.VertexBytes, indexBytes += part.IndexBytes;
	}
	// A block without memory gives null, which is accepted only when there is nothing to read into
	// it.
	std::uint8_t* vertices = info.VertexBlock.Data != nullptr ? info.VertexBlock.Data + e.VertexAlloc->Offset : nullptr;
	std::uint8_t* indices = info.IndexBlock.Data != nullptr ? info.IndexBlock.Data + e.IndexAlloc->Offset : nullptr;
	if (DataFile == nullptr || (vertexBytes != 0 && vertices == nullptr) || (indexBytes != 0 && indices == nullptr))
		return false;
	if (vertexBytes != 0 &&
		(!DataFile->seek(int(e.VertexFileOffset), false) || DataFile->read(vertices, unsigned(vertexBytes)) != int(vertexBytes)))
		return false;
	if (indexBytes != 0 &&
		(!DataFile->seek(int(e.IndexFileOffset), false) || DataFile->read(indices, unsigned(indexBytes)) != int(indexBytes)))
		return false;
	return true;
}

void CStreamedBatchMesh::readRuns(const std::vector<std::uint32_t>& queue, const SBatchStreamingInfo& info,
								  std::vector<std::uint8_t>& read)
{
	std::size_t k = 0;
	while (k < queue.size())
	{
		const SSegmentStreamingInfo& first = SegmentStreams[queue[k]];
		// Not placed: read stays 0 for it, and applyLoads drops it.
		if (first.VertexAlloc == nullptr || first.IndexAlloc == nullptr)
		{
			++k;
			continue;
		}
		RunScratch.assign(1, &first);
		std::size_t end = k + 1;
		for (; end < queue.size(); ++end)
		{
			const SSegmentStreamingInfo& last = *RunScratch.back();
			const SSegmentStreamingInfo& next = SegmentStreams[queue[end]];
			// A segment joins the run only if it follows the last one in all four places: vertices
			// and indices, in the file and in the block. After vertex offset 100 with 40 bytes,
			// the next must start at 140.
			if (next.VertexAlloc == nullptr || next.IndexAlloc == nullptr ||
				std::uint64_t(next.VertexFileOffset) != std::uint64_t(last.VertexFileOffset) + last.VertexBytes ||
				std::uint64_t(next.IndexFileOffset) != std::uint64_t(last.IndexFileOffset) + last.IndexBytes ||
				next.VertexAlloc->Offset != last.VertexAlloc->Offset + last.VertexAlloc->Size ||
				next.IndexAlloc->Offset != last.IndexAlloc->Offset + last.IndexAlloc->Size)
				break;
			RunScratch.push_back(&next);
		}
		const std::uint8_t ok = readSegmentBytes(queue[k], info, std::uint32_t(end - k)) ? 1 : 0;
		// One result stands for the whole run, since a short read does not tell which segments
		// were complete.
		for (std::size_t j = k; j < end; ++j)
			read[j] = ok;
		k = end;
	}
}

bool CStreamedBatchMesh::checkSegment(std::uint32_t s, const SBatchStreamingInfo& info)
{
	const SSegmentStreamingInfo& e = SegmentStreams[s];
	std::uint8_t* vertices = info.VertexBlock.Data != nullptr ? info.VertexBlock.Data + e.VertexAlloc->Offset : nullptr;
	std::uint8_t* indices = info.IndexBlock.Data != nullptr ? info.IndexBlock.Data + e.IndexAlloc->Offset : nullptr;
	// Swaps in place, so it must run once per read; a second pass would turn the bytes back. This
	// has to come before the index check below, which reads them as native values.
	if (Swap)
	{
		const std::uint32_t count = info.Stride != 0 ? e.VertexBytes / info.Stride : 0;
		// With a stride of 12 and one element of three 4-byte values at offset 0, vertex 2 has
		// bytes 24 to 27, 28 to 31 and 32 to 35 reversed.
		for (std::uint32_t v = 0; v < count; ++v)
			for (const SBatchStreamingInfo::SElement& element : info.Elements)
				for (std::uint32_t c = 0; c < element.Count; ++c)
					reverseStreamedBytes(vertices + v * info.Stride + element.Offset + c * element.Size, element.Size);
		for (std::uint32_t i = 0; info.IndexSize > 1 && i < e.IndexBytes; i += info.IndexSize)
			reverseStreamedBytes(indices + i, info.IndexSize);
	}
	// Every index must name one of the segment's own vertices: nothing is drawn from outside them.
	const std::uint32_t vertexCount = info.Stride != 0 ? e.VertexBytes / info.Stride : 0;
	for (std::uint32_t i = 0; i < e.IndexBytes; i += info.IndexSize)
	{
		const std::uint32_t index = readStreamedIndex(indices + i, info.IndexSize);
		// Indices stay in the container's numbering. With VertexStart 100 and 40 vertices, 139
		// passes and 140 fails; the first test keeps the unsigned subtraction from wrapping for
		// smaller indices.
		if (index < e.VertexStart || index - e.VertexStart >= vertexCount)
			return false;
	}
	return true;
}

void CStreamedBatchMesh::repoint(std::uint32_t b)
{
	SBatch& batch = Batches[b];
	SBatchStreamingInfo& info = BatchStreams[b];
	if (!batch.MeshBuffer)
		return;
	video::CVertexStreams& streams = *batch.MeshBuffer->getVertexStreams();
	// Must follow each change to a block, since the buffer holds the block's address and size and
	// not the block itself.
	if (streams.begin() != streams.end() && streams.begin()->Buffer)
		streams.begin()->Buffer->reset(info.VertexBlock.Size, info.VertexBlock.Data, false);
	const std::uint32_t vertices = info.Stride != 0 ? info.VertexBlock.Size / info.Stride : 0;
	streams.setVertexCount(vertices);
	video::CPrimitiveStream& p = batch.MeshBuffer->getPrimitiveStream();
	if (p.IndexBuffer)
		p.IndexBuffer->reset(info.IndexBlock.Size, info.IndexBlock.Data, false);
	// The counts cover the whole block, not one segment: 4480 vertex bytes at a stride of 32 make
	// 140 vertices. The ranges of single segments come from getIndexRange and the vertex getters.
	p.IndexCount = info.IndexSize != 0 ? info.IndexBlock.Size / info.IndexSize : 0;
	p.VertexStart = 0;
	p.VertexEnd = vertices;
	BuffersChanged = true;
}

bool CStreamedBatchMesh::tryAllocate(CAlloc*& va, CAlloc*& ia, CBlock& vb, CBlock& ib, core::CContiguousBlockAllocator& vAlloc,
									 core::CContiguousBlockAllocator& iAlloc, std::uint32_t vSize, std::uint32_t iSize)
{
	// Copies of the block descriptions, put back for the side whose alloc fails.
	const CBlock savedVertices = vb, savedIndices = ib;
	va = vAlloc.alloc(vSize, vb);
	ia = va != nullptr ? iAlloc.alloc(iSize, ib) : nullptr;
	if (va != nullptr && ia != nullptr)
		return true;
	// The vertex side had succeeded, so its allocation is freed and the block taken from what free
	// returns; the saved copy could describe memory from before alloc.
	if (va != nullptr)
		vb = vAlloc.free(va);
	else
		vb = savedVertices;
	if (ia == nullptr)
		ib = savedIndices;
	va = ia = nullptr;
	return false;
}

} // namespace scene
} // namespace lumora

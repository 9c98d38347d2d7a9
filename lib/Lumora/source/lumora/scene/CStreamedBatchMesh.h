#ifndef LUMORA_SCENE_CSTREAMEDBATCHMESH_H
#define LUMORA_SCENE_CSTREAMEDBATCHMESH_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "brix/Condition.h"
#include "brix/Mutex.h"
#include "brix/Thread.h"
#include "lumora/core/CContiguousBlockAllocator.h"
#include "lumora/scene/CBatchMesh.h"

namespace lumora
{
namespace scene
{

//! A batch mesh loaded from a container without its vertex and index data: only the segments
//! the game asks for are resident, read from "batch_data.bin" into one growable vertex block and
//! one index block per batch, which the batch's mesh buffer always draws from. The game opens a
//! streaming cycle (begin), queues prefetches and releases, and closes it (end); a loader applies
//! the cycle on the mesh's worker thread or inline on the calling thread.
//! Locks: StreamMutex is held by the game from begin to end and by the loader for a whole cycle;
//! RenderMutex is held by the loader while blocks move or buffers are re-pointed and by the scene
//! node while it draws. StreamMutex is always taken before RenderMutex. A segment whose bytes do
//! not read (short read, indices outside its vertices) stays not resident for good, logged once.
class CStreamedBatchMesh : public CBatchMesh
{
public:
	using CAlloc = core::CContiguousBlockAllocator::CAlloc;
	using CBlock = core::CContiguousBlockAllocator::CBlock;
	//! Called on the loader's thread with 0, the segment id and the caller's value.
	using SegmentCallback = void (*)(int, void*, void*);

	//! One per segment id.
	struct SSegmentStreamingInfo
	{
		std::uint32_t VertexFileOffset = 0; // in "batch_data.bin"
		std::uint32_t IndexFileOffset = 0;
		std::uint32_t VertexBytes = 0;
		std::uint32_t IndexBytes = 0;
		std::uint16_t VertexStart = 0; // first vertex in the container's numbering of its batch
		CAlloc* VertexAlloc = nullptr; // in the batch's vertex block while resident
		CAlloc* IndexAlloc = nullptr;
		std::atomic<std::uint8_t> Residency{0}; // 3 resident, 0 not
		bool Queued = false;         // in this cycle's prefetch lists
		bool ReleaseQueued = false;  // in this cycle's release queue
		bool Unreadable = false;     // its bytes did not read: never resident
	};
	//! One per batch: its two blocks and the layout its data is read with.
	struct SBatchStreamingInfo
	{
		CBlock VertexBlock;
		CBlock IndexBlock;
		std::uint32_t Stride = 0;
		std::uint32_t IndexSize = 0;
		std::uint32_t StoredIndexCount = 0; // the container's, the most the batch ever holds
		struct SElement
		{
			std::uint32_t Offset;
			std::uint32_t Size;
			std::uint32_t Count;
		};
		std::vector<SElement> Elements; // value layout of one vertex, for big-endian containers
	};
	//! One per batch in a cycle.
	struct SBatchPrefetchInfo
	{
		std::uint32_t VertexBytes = 0;
		std::uint32_t IndexBytes = 0;
		std::vector<std::uint32_t> Segments;
	};

	//! The record size goes to the batch mesh, the next two values to the vertex allocator, the
	//! last two to the index allocator. The loader is idle; the worker not started.
	CStreamedBatchMesh(std::uint32_t segmentRecordSize, unsigned int vertexValue, unsigned char vertexTag,
					   unsigned int indexValue, unsigned char indexTag);
	//! Stops the worker (it finishes what is queued) and joins it, then frees every block and the
	//! data member.
	~CStreamedBatchMesh() override;

	//! Reads the container with load's checks, plus: the streaming member has an entry per
	//! segment whose ranges lie inside "batch_data.bin", and the stored record size is this
	//! mesh's. Nothing is resident afterwards; false (mesh left empty) with a log line otherwise.
	bool load(io::IReadFile* file, video::IVideoDriver* driver, io::IFileSystem* fileSystem,
			  collada::CRootSceneNode* root, collada::CColladaFactory* factory) override;
	//! Streaming entries for every segment and batch; existing ones are kept.
	void init() override;
	//! A resident segment's index range in its batch's index block; the outputs stay as they were
	//! for one that is not resident.
	void getIndexRange(std::uint32_t& start, std::uint32_t& end, std::uint32_t segment) const override;
	//! A resident segment's first and end vertex in its batch's vertex block; 0 otherwise. The
	//! caller holds RenderMutex.
	std::uint16_t getVertexStart(void* segment) const;
	std::uint16_t getVertexEnd(void* segment) const;

	//! Opens a cycle, waiting while the loader runs one; both counters become 0. Always true. A
	//! cycle handed to the worker that it has not started yet stays queued and this one adds to it.
	bool begin(std::uint32_t& c1, std::uint32_t& c2);
	//! Queues a segment for loading in the open cycle; nothing when it is resident (and not
	//! queued for release), already queued, unreadable or unknown.
	void prefetch(void* segment);
	//! Queues a segment for release in the open cycle; a load of it queued earlier is taken back.
	void release(void* segment);
	//! Closes the cycle and hands it to the loader: run now when not threaded, on the worker
	//! (started on first use) when threaded. False, with nothing done, without a begin.
	bool end(std::uint32_t limit, std::uint32_t& c1, std::uint32_t& c2, bool threaded, SegmentCallback onLoaded,
			 void* loadedData, SegmentCallback onReleased, void* releasedData);
	//! LoaderIdle for a caller that must not block: false when the stream lock is taken.
	bool tryLoaderIdle();
	//! While held, the worker starts no cycle: one handed over waits, and cycles handed over meanwhile
	//! add to it. A virtual-clock run holds it through each tick, so what a tick sees never depends
	//! on how far the worker got; a cycle already started runs to its end.
	void holdLoader(bool held);

	//! Places both allocations of a segment with alloc; on failure undoes what succeeded, leaves
	//! both blocks as they were and answers false with both allocations null.
	static bool tryAllocate(CAlloc*& va, CAlloc*& ia, CBlock& vb, CBlock& ib, core::CContiguousBlockAllocator& vAlloc,
							core::CContiguousBlockAllocator& iAlloc, std::uint32_t vSize, std::uint32_t iSize);

	bool isResident(std::uint32_t segment) const
	{
		return segment < SegmentStreamCount && SegmentStreams[segment].Residency.load(std::memory_order_acquire) == 3;
	}
	const SSegmentStreamingInfo* getSegmentStream(std::uint32_t segment) const
	{
		return segment < SegmentStreamCount ? &SegmentStreams[segment] : nullptr;
	}
	const std::vector<SBatchStreamingInfo>& getBatchStreams() const { return BatchStreams; }
	brix::Mutex& getStreamMutex() { return StreamMutex; }
	brix::Mutex& getRenderMutex() { return RenderMutex; }
	core::CContiguousBlockAllocator& getVertexAllocator() { return VertexAllocator; }
	core::CContiguousBlockAllocator& getIndexAllocator() { return IndexAllocator; }
	//! Whether a loader re-pointed buffers since the last call; the caller holds RenderMutex.
	bool takeBuffersChanged();

private:
	class CReader;
	//! The worker: runs loader cycles until the mesh stops it.
	class SThreadWork : public brix::Thread
	{
	public:
		SThreadWork(CStreamedBatchMesh* mesh, char* stack, unsigned stackSize)
			: brix::Thread(stack, stackSize), Mesh(mesh)
		{
		}
		CStreamedBatchMesh* Mesh;
		SegmentCallback OnLoaded = nullptr;
		void* OnLoadedData = nullptr;
		SegmentCallback OnReleased = nullptr;
		void* OnReleasedData = nullptr;
		bool Threaded = false;

	protected:
		void Run() override;
	};

	//! Loader cycles: one inline, or on the worker until stopped.
	void runLoader();
	void applyReleases();
	void applyLoads(std::uint32_t batch);
	//! Reads the bytes of count placed segments from segment on (RunScratch lists them), which
	//! follow each other in the file and in the blocks; false when they do not all read.
	bool readSegmentBytes(std::uint32_t segment, const SBatchStreamingInfo& info, std::uint32_t count);
	//! Reads a bulk-placed queue run by run; read[k] = 1 for each segment whose bytes read.
	void readRuns(const std::vector<std::uint32_t>& queue, const SBatchStreamingInfo& info, std::vector<std::uint8_t>& read);
	//! Brings read bytes to this machine's order; false when an index leaves the segment's vertices.
	bool checkSegment(std::uint32_t segment, const SBatchStreamingInfo& info);
	//! The batch's buffers over its blocks; the caller holds RenderMutex.
	void repoint(std::uint32_t batch);
	//! Gives back both allocations of a segment whose bytes did not read; under RenderMutex.
	void dropUnreadable(std::uint32_t segment);
	void freeBlocks();

	std::atomic<bool> LoaderIdle{true};
	std::unique_ptr<SSegmentStreamingInfo[]> SegmentStreams;
	std::uint32_t SegmentStreamCount = 0;
	std::vector<SBatchStreamingInfo> BatchStreams;
	io::IReadFile* DataFile = nullptr;
	bool Swap = false;
	core::CContiguousBlockAllocator VertexAllocator;
	core::CContiguousBlockAllocator IndexAllocator;
	std::vector<std::uint32_t> ReleaseQueue;
	std::vector<SBatchPrefetchInfo> PrefetchLists;
	std::vector<const SSegmentStreamingInfo*> RunScratch; // the loader's current run
	bool CycleOpen = false;
	bool BuffersChanged = false;
	bool Stopping = false;
	bool LoaderHeld = false;
	brix::Mutex StreamMutex;
	brix::Condition WorkSignal{StreamMutex};
	brix::Mutex RenderMutex;
	char WorkerStack[4096];
	SThreadWork Worker{this, WorkerStack, sizeof(WorkerStack)};
	bool WorkerStarted = false;
};

} // namespace scene
} // namespace lumora

#endif

/*
 * Hands out the level's segment, collision and body records and takes the pooled ones back in one
 * sweep, and keeps a free list for PhysicsBodyData made by plain new. The pool-backed methods take
 * the next slot, turn to the heap when the pool is full, and construct the record in place.
 * Releasing goes down from segment to collision to body data, and a record's address alone tells
 * whether it is pooled. Heap segment records are unknown to reset, so they must be released before
 * it, while the pooled collisions they may point to are still theirs.
 */
#include "Game/States/LevelArena.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

namespace level_arena
{
//! One pool: room for a number of records of one type, filled from the front.
template <class T, std::uint32_t N>
struct SPool
{
	alignas(T) unsigned char Storage[sizeof(T) * N];
	std::uint32_t Fill = 0; // records placed

	// Slots go out in order and are not reused singly: with N at 3 the fourth call answers null
	// and leaves Fill at 3.
	void* take() { return Fill < N ? Storage + sizeof(T) * Fill++ : nullptr; }
	bool holds(const void* p) const
	{
		const auto* b = static_cast<const unsigned char*>(p);
		// Tests the whole storage, not just the filled part, so the answer does not change when
		// Fill goes back to 0.
		return p != nullptr && b >= Storage && b < Storage + sizeof(Storage);
	}
	T* at(std::uint32_t i) { return reinterpret_cast<T*>(Storage + sizeof(T) * i); }
};

SPool<BatchSegmentInfo, LevelArena::kSegmentRecords> gSegmentPool;
SPool<SegmentCollisionInfo, LevelArena::kCollisionRecords> gCollisionPool;
SPool<PhysicsBodyData, LevelArena::kBodyRecords> gBodyPool;
LevelArena::SCounters gCounters;

template <class T>
void* heapSlot()
{
	return MemAllocContainerAligned(sizeof(T), alignof(T));
}

BatchSegmentInfo* placeSegment(void* slot, std::uint16_t type)
{
	if (slot == nullptr)
		return nullptr;
	auto* record = new (slot) BatchSegmentInfo();
	record->type = type;
	++gCounters.liveSegments;
	return record;
}

SegmentCollisionInfo* placeCollision(void* slot) { return slot != nullptr ? new (slot) SegmentCollisionInfo() : nullptr; }

void freeBodyData(PhysicsBodyData* data)
{
	if (data != nullptr)
		delete data; // the class's delete leaves pooled records alone
}
} // namespace level_arena

BatchSegmentInfo* LevelArena::newSegmentRecord(std::uint16_t type)
{
	void* slot = level_arena::gSegmentPool.take();
	return level_arena::placeSegment(slot != nullptr ? slot : level_arena::heapSlot<BatchSegmentInfo>(), type);
}

BatchSegmentInfo* LevelArena::newHeapSegmentRecord(std::uint16_t type)
{
	return level_arena::placeSegment(level_arena::heapSlot<BatchSegmentInfo>(), type);
}

SegmentCollisionInfo* LevelArena::newCollisionRecord()
{
	void* slot = level_arena::gCollisionPool.take();
	return level_arena::placeCollision(slot != nullptr ? slot : level_arena::heapSlot<SegmentCollisionInfo>());
}

SegmentCollisionInfo* LevelArena::newHeapCollisionRecord()
{
	return level_arena::placeCollision(level_arena::heapSlot<SegmentCollisionInfo>());
}

PhysicsBodyData* LevelArena::newBodyRecord()
{
	void* slot = level_arena::gBodyPool.take();
	if (slot == nullptr)
		slot = level_arena::heapSlot<PhysicsBodyData>();
	if (slot == nullptr)
		return nullptr;
	++level_arena::gCounters.bodiesCreated;
	// The global placement form is named because the class's own operator new hides it.
	return ::new (slot) PhysicsBodyData(nullptr, 0, 0, 0, 0, 0, -1, 0, 0);
}

bool LevelArena::inSegmentPool(const void* record) { return level_arena::gSegmentPool.holds(record); }
bool LevelArena::inCollisionPool(const void* record) { return level_arena::gCollisionPool.holds(record); }
bool LevelArena::inBodyPool(const void* record) { return level_arena::gBodyPool.holds(record); }

void LevelArena::releaseCollisionContents(SegmentCollisionInfo* info)
{
	if (info == nullptr)
		return;
	PhysicsBodyData* own = info->bodyData;
	info->bodyData = nullptr;
	if (info->shape != nullptr)
	{
		info->shape->~b2ShapeDef();
		info->shape = nullptr;
	}
	// Bodies may share one data record: if two hold the same one, the first frees it and the
	// second finds it in this list and skips it.
	std::vector<PhysicsBodyData*> released;
	for (physics::b2Body* body : info->bodies)
	{
		if (body == nullptr)
			continue;
		auto* data = static_cast<PhysicsBodyData*>(body->GetUserData());
		// Cleared before the data is freed, so the body is not left pointing at it.
		body->SetUserData(nullptr);
		if (data != nullptr && std::find(released.begin(), released.end(), data) == released.end())
		{
			released.push_back(data);
			level_arena::freeBodyData(data);
		}
	}
	// The record's own body data goes too when no body held it: a spilled one would be lost.
	if (own != nullptr && std::find(released.begin(), released.end(), own) == released.end())
		level_arena::freeBodyData(own);
	// Swapping with an empty vector gives back the capacity too, which clear would keep.
	std::vector<physics::b2Body*>().swap(info->bodies);
}

void LevelArena::freeCollision(SegmentCollisionInfo* info)
{
	if (info == nullptr)
		return;
	releaseCollisionContents(info);
	const bool pooled = inCollisionPool(info);
	// A pooled record is only destroyed; its slot stays taken until reset.
	info->~SegmentCollisionInfo();
	if (!pooled)
		MemFree(info, 0);
}

void LevelArena::releaseHeapRecord(BatchSegmentInfo* record)
{
	if (record == nullptr || inSegmentPool(record))
		return;
	freeCollision(record->collision);
	record->collision = nullptr;
	record->~BatchSegmentInfo();
	MemFree(record, 0);
	--level_arena::gCounters.liveSegments;
}

void LevelArena::reset()
{
	auto& pool = level_arena::gSegmentPool;
	// The walk needs Fill as it stands and the collision records intact, so the three fills drop
	// to 0 only afterwards. Collisions of pooled segments that spilled to the heap are freed here
	// as well.
	for (std::uint32_t i = 0; i < pool.Fill; ++i)
	{
		BatchSegmentInfo* record = pool.at(i);
		freeCollision(record->collision);
		record->collision = nullptr;
		record->~BatchSegmentInfo(); // frees its entry list
		--level_arena::gCounters.liveSegments;
	}
	pool.Fill = 0;
	level_arena::gCollisionPool.Fill = 0;
	level_arena::gBodyPool.Fill = 0;
}

LevelArena::SCounters& LevelArena::counters() { return level_arena::gCounters; }
std::uint32_t LevelArena::segmentsInPool() { return level_arena::gSegmentPool.Fill; }
std::uint32_t LevelArena::collisionsInPool() { return level_arena::gCollisionPool.Fill; }
std::uint32_t LevelArena::bodiesInPool() { return level_arena::gBodyPool.Fill; }

namespace body_data_spares
{
// Freed records in a list through their first bytes; the bodies are made on the loading thread too.
std::mutex gMutex;
void* gHead = nullptr;
int gCount = 0;
int gLimit = 0; // 0: no spares kept
bool gGrowthReported = false;
} // namespace body_data_spares

void* PhysicsBodyData::operator new(std::size_t bytes)
{
	using namespace body_data_spares;
	{
		std::lock_guard<std::mutex> lock(gMutex);
		// Spares are handed out for exactly this size; another size, as from a derived class, goes
		// to the heap.
		if (bytes == sizeof(PhysicsBodyData) && gHead != nullptr)
		{
			void* record = gHead;
			gHead = *static_cast<void**>(record);
			--gCount;
			return record;
		}
		if (gLimit > 0 && !gGrowthReported)
		{
			gGrowthReported = true;
			lumora::os::Printer::logf(lumora::ELL_INFORMATION,
				"PhysicsBodyData: the %d spare records are used up; more come from the heap", gLimit);
		}
	}
	return ::operator new(bytes);
}

void PhysicsBodyData::operator delete(void* record) noexcept
{
	using namespace body_data_spares;
	// A pooled record's destructor has already run when delete gets here, but its bytes belong to
	// the arena until reset.
	if (record == nullptr || LevelArena::inBodyPool(record))
		return;
	{
		std::lock_guard<std::mutex> lock(gMutex);
		// With a limit of 100 and 99 spares kept, this record joins the list as the hundredth; the
		// next one goes to the heap.
		if (gCount < gLimit)
		{
			*static_cast<void**>(record) = gHead;
			gHead = record;
			++gCount;
			return;
		}
	}
	::operator delete(record);
}

void PhysicsBodyData::reserveSpares(int count)
{
	using namespace body_data_spares;
	std::lock_guard<std::mutex> lock(gMutex);
	// The limit only grows here: asking for 50 after 200 keeps 200.
	gLimit = count > gLimit ? count : gLimit;
	gGrowthReported = false;
	while (gCount < gLimit)
	{
		// The class's own operator new would lock gMutex a second time, so the global one is
		// called.
		void* record = ::operator new(sizeof(PhysicsBodyData));
		*static_cast<void**>(record) = gHead;
		gHead = record;
		++gCount;
	}
}

void PhysicsBodyData::releaseSpares()
{
	using namespace body_data_spares;
	std::lock_guard<std::mutex> lock(gMutex);
	while (void* record = gHead)
	{
		gHead = *static_cast<void**>(record);
		::operator delete(record);
	}
	gCount = 0;
	// With the limit at 0, later deletes keep no spares until reserveSpares is called again.
	gLimit = 0;
}

int PhysicsBodyData::spareCount()
{
	std::lock_guard<std::mutex> lock(body_data_spares::gMutex);
	return body_data_spares::gCount;
}

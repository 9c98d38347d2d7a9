#ifndef KESTRANE_MEMORY_CMEMSTATISTICS_H
#define KESTRANE_MEMORY_CMEMSTATISTICS_H

#include <atomic>
#include <cstdint>

#include "memory/TrackedAllocator.h"

//! The allocator's counters of heap blocks; the process has one. Every thread counts into a record of its own, so an
//! allocation costs no atomic read-modify-write; a read sums the records of every thread that
//! ever allocated. A block may be released by another thread than the one that made it, so one
//! record's figures may go below zero; their sum is right.
//! The peak of live bytes is raised each time a thread's own live bytes reach a new high: exact
//! while one thread allocates, and never below a figure the allocator has reported.
class CMemStatistics
{
public:
	constexpr CMemStatistics() = default;
	CMemStatistics(const CMemStatistics&) = delete;
	CMemStatistics& operator=(const CMemStatistics&) = delete;

	//! A heap block of the requested size was handed out.
	void added(std::uint32_t size)
	{
		SThreadCounters& counters = local();
		bump(counters.Blocks, 1);
		counters.Allocations.store(counters.Allocations.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
		const std::int64_t live = bump(counters.Bytes, size);
		if (size > counters.Largest.load(std::memory_order_relaxed))
			counters.Largest.store(size, std::memory_order_relaxed);
		if (live > counters.OwnPeak)
		{
			counters.OwnPeak = live;
			raisePeak();
		}
	}

	//! A heap block of the heap's usable size was released.
	void removed(std::uint32_t usableSize)
	{
		SThreadCounters& counters = local();
		bump(counters.Blocks, -1);
		bump(counters.Bytes, -static_cast<std::int64_t>(usableSize));
	}

	void read(SMemStats* out) const;
	void read(SMemDetailedStats* out) const;

	//! The heap blocks the calling thread has been handed so far, released ones included.
	std::uint64_t threadAllocations() { return local().Allocations.load(std::memory_order_relaxed); }

private:
	struct SThreadCounters
	{
		// Written by the owning thread only, read by any: relaxed atomics, never a locked update.
		std::atomic<std::int64_t> Blocks{};
		std::atomic<std::int64_t> Bytes{};
		std::atomic<std::uint32_t> Largest{};
		std::atomic<std::uint64_t> Allocations{}; // only ever rises: a frame's figure is a difference
		std::int64_t OwnPeak = 0; // the owner's own high of Bytes; the owner alone reads it
		SThreadCounters* Next = nullptr;
	};

	struct STotals
	{
		std::int64_t blocks = 0;
		std::int64_t bytes = 0;
		std::uint32_t largest = 0;
	};

	static std::int64_t bump(std::atomic<std::int64_t>& counter, std::int64_t delta)
	{
		const std::int64_t value = counter.load(std::memory_order_relaxed) + delta;
		counter.store(value, std::memory_order_relaxed);
		return value;
	}

	SThreadCounters& local()
	{
		SThreadCounters* counters = tCounters;
		return counters ? *counters : enrol();
	}

	//! Gives the calling thread its record, linked in for good (records are never removed).
	SThreadCounters& enrol();
	STotals sum() const;
	void raisePeak();

	static constinit thread_local SThreadCounters* tCounters;
	std::atomic<SThreadCounters*> Threads{};
	std::atomic<std::uint32_t> PeakLiveBytes{};
};

#endif

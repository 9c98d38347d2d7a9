#ifndef KESTRANE_UTILS_MEMORY_CMEMSTATISTICS_H
#define KESTRANE_UTILS_MEMORY_CMEMSTATISTICS_H

#include <atomic>
#include <cstdint>

#include "memory/TrackedAllocator.h"

//! The allocator's counters of heap blocks. Atomic, because the read and audio threads allocate
//! too; relaxed, because the figures are informational and order nothing else.
class CMemStatistics
{
public:
	constexpr CMemStatistics() = default;
	CMemStatistics(const CMemStatistics&) = delete;
	CMemStatistics& operator=(const CMemStatistics&) = delete;

	//! A heap block of the requested size was handed out.
	void added(std::uint32_t size)
	{
		raise(LargestRequest, size);
		LiveBlocks.fetch_add(1, std::memory_order_relaxed);
		const std::uint32_t live = LiveBytes.fetch_add(size, std::memory_order_relaxed) + size;
		raise(PeakLiveBytes, live);
	}

	//! A heap block of the heap's usable size was released.
	void removed(std::uint32_t usableSize)
	{
		LiveBlocks.fetch_sub(1, std::memory_order_relaxed);
		LiveBytes.fetch_sub(usableSize, std::memory_order_relaxed);
	}

	void read(SMemStats* out) const
	{
		out->liveBlocks = LiveBlocks.load(std::memory_order_relaxed);
		out->liveBytes = LiveBytes.load(std::memory_order_relaxed);
	}

	void read(SMemDetailedStats* out) const
	{
		out->liveBlocks = LiveBlocks.load(std::memory_order_relaxed);
		out->liveBytes = LiveBytes.load(std::memory_order_relaxed);
		out->peakLiveBytes = PeakLiveBytes.load(std::memory_order_relaxed);
		out->heapBytes = out->liveBytes;
		out->peakHeapBytes = out->peakLiveBytes;
		out->largestRequest = LargestRequest.load(std::memory_order_relaxed);
	}

private:
	static void raise(std::atomic<std::uint32_t>& peak, std::uint32_t value)
	{
		std::uint32_t current = peak.load(std::memory_order_relaxed);
		while (value > current && !peak.compare_exchange_weak(current, value, std::memory_order_relaxed))
		{
		}
	}

	std::atomic<std::uint32_t> LiveBlocks{};
	std::atomic<std::uint32_t> LiveBytes{}; // also the heap bytes: every counted block is on the heap
	std::atomic<std::uint32_t> PeakLiveBytes{};
	std::atomic<std::uint32_t> LargestRequest{};
};

#endif

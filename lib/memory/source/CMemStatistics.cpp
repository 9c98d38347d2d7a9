/*
 * Gives each thread its counter record, sums the records for readers and keeps the process-wide
 * peak. A thread's record is made at its first use of the counters and pushed onto a lock-free
 * list, which sum walks for both the peak and the read methods. Counters are read one after
 * another, so a sum taken while other threads allocate is no snapshot of a single instant.
 */
#include "memory/CMemStatistics.h"

#include <cstdlib>
#include <new>

constinit thread_local CMemStatistics::SThreadCounters* CMemStatistics::tCounters = nullptr;

CMemStatistics::SThreadCounters& CMemStatistics::enrol()
{
	// Straight from the C heap: the allocator cannot count its own bookkeeping through itself.
	void* memory = std::malloc(sizeof(SThreadCounters));
	if (!memory)
		MemOutOfMemory(sizeof(SThreadCounters));
	SThreadCounters* counters = new (memory) SThreadCounters();
	// A failed exchange puts the current head into `head`, so Next is set again on each try. The
	// release on success lets sum's acquire load see a fully built record.
	SThreadCounters* head = Threads.load(std::memory_order_relaxed);
	do
		counters->Next = head;
	while (!Threads.compare_exchange_weak(head, counters, std::memory_order_release, std::memory_order_relaxed));
	tCounters = counters;
	return *counters;
}

CMemStatistics::STotals CMemStatistics::sum() const
{
	STotals totals;
	for (const SThreadCounters* c = Threads.load(std::memory_order_acquire); c; c = c->Next)
	{
		totals.blocks += c->Blocks.load(std::memory_order_relaxed);
		totals.bytes += c->Bytes.load(std::memory_order_relaxed);
		const std::uint32_t largest = c->Largest.load(std::memory_order_relaxed);
		if (largest > totals.largest)
			totals.largest = largest;
	}
	return totals;
}

void CMemStatistics::raisePeak()
{
	const std::int64_t live = sum().bytes;
	// Releases subtract the usable size, so 20 bytes requested and 24 released leave -4, which the
	// cast would turn into a huge peak.
	if (live <= 0)
		return;
	const std::uint32_t value = static_cast<std::uint32_t>(live);
	std::uint32_t current = PeakLiveBytes.load(std::memory_order_relaxed);
	// Ends without a store once another thread has recorded a peak at least as high.
	while (value > current && !PeakLiveBytes.compare_exchange_weak(current, value, std::memory_order_relaxed))
	{
	}
}

void CMemStatistics::read(SMemStats* out) const
{
	const STotals totals = sum();
	out->liveBlocks = static_cast<std::uint32_t>(totals.blocks);
	out->liveBytes = static_cast<std::uint32_t>(totals.bytes);
}

void CMemStatistics::read(SMemDetailedStats* out) const
{
	const STotals totals = sum();
	out->liveBlocks = static_cast<std::uint32_t>(totals.blocks);
	out->liveBytes = static_cast<std::uint32_t>(totals.bytes);
	const std::uint32_t peak = PeakLiveBytes.load(std::memory_order_relaxed);
	// The live sum can pass the stored peak, which is raised only on a thread's own new high.
	// Thread A reaches 100 and frees it all, B reaches 100, then A takes 90: the peak is still
	// 100, but 190 bytes are live and 190 is reported.
	out->peakLiveBytes = peak > out->liveBytes ? peak : out->liveBytes;
	out->heapBytes = out->liveBytes;
	out->peakHeapBytes = out->peakLiveBytes;
	out->largestRequest = totals.largest;
}

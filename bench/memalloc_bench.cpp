// Cost of the tracked allocator against the plain C heap, measured in the same run.
// The ratio counter is tracked time over plain time for the same pairs of calls.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "memory/TrackedAllocator.h"

namespace
{

using Clock = std::chrono::steady_clock;

constexpr int kBatch = 256;

void trackedPair(std::uint32_t size)
{
	void* block = MemAlloc(size, "bench", 1, EMK_ARRAY);
	benchmark::DoNotOptimize(block);
	MemFree(block, EMK_ARRAY);
}

void plainPair(std::uint32_t size)
{
	void* block = std::malloc(size);
	benchmark::DoNotOptimize(block);
	std::free(block);
}

void BM_MemAllocFree(benchmark::State& state)
{
	const std::uint32_t size = static_cast<std::uint32_t>(state.range(0));
	for (auto _ : state)
		trackedPair(size);
}

void BM_MallocFree(benchmark::State& state)
{
	const std::uint32_t size = static_cast<std::uint32_t>(state.range(0));
	for (auto _ : state)
		plainPair(size);
}

// Interleaves batches of both so that both see the same heap state and machine load.
void compare(benchmark::State& state)
{
	const std::uint32_t size = static_cast<std::uint32_t>(state.range(0));
	double tracked = 0;
	double plain = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		for (int i = 0; i < kBatch; ++i)
			trackedPair(size);
		const Clock::time_point middle = Clock::now();
		for (int i = 0; i < kBatch; ++i)
			plainPair(size);
		const Clock::time_point end = Clock::now();
		tracked += std::chrono::duration<double, std::nano>(middle - start).count();
		plain += std::chrono::duration<double, std::nano>(end - middle).count();
	}
	const double pairs = static_cast<double>(state.iterations()) * kBatch;
	state.counters["tracked_ns"] = tracked / pairs;
	state.counters["plain_ns"] = plain / pairs;
	state.counters["ratio"] = plain > 0 ? tracked / plain : 0;
}

void BM_TrackedOverPlain(benchmark::State& state)
{
	compare(state);
}

// Every release scans the records of every buffer that ever served as an arena.
alignas(16) unsigned char gRegisteredBuffers[16][64];

void BM_TrackedOverPlainWith16Arenas(benchmark::State& state)
{
	static const bool registered = [] {
		for (auto& buffer : gRegisteredBuffers)
			MemEndTempArena(MemBeginTempArena(sizeof(buffer), buffer));
		return true;
	}();
	benchmark::DoNotOptimize(registered);
	compare(state);
}

// The level loader's case: many small records bump-allocated in a static buffer.
alignas(16) unsigned char gLoadingBuffer[768000];

void BM_ArenaBump(benchmark::State& state)
{
	const std::uint32_t size = static_cast<std::uint32_t>(state.range(0));
	SMemTempArena* arena = MemBeginTempArena(sizeof(gLoadingBuffer), gLoadingBuffer);
	for (auto _ : state)
	{
		if (arena->used + size + kMemBlockAlignment >= arena->capacity)
		{
			MemEndTempArena(arena);
			arena = MemBeginTempArena(sizeof(gLoadingBuffer), gLoadingBuffer);
		}
		void* block = MemAlloc(size, "bench", 1, EMK_OBJECT);
		benchmark::DoNotOptimize(block);
	}
	MemEndTempArena(arena);
	state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_MemAllocFree)->RangeMultiplier(4)->Range(8, 512);
BENCHMARK(BM_MallocFree)->RangeMultiplier(4)->Range(8, 512);
BENCHMARK(BM_TrackedOverPlain)->RangeMultiplier(4)->Range(8, 512);
BENCHMARK(BM_TrackedOverPlainWith16Arenas)->RangeMultiplier(4)->Range(8, 512);
BENCHMARK(BM_ArenaBump)->Arg(16)->Arg(48);

} // namespace

BENCHMARK_MAIN();

#ifndef KESTRANE_BENCH_BENCHRATIO_H
#define KESTRANE_BENCH_BENCHRATIO_H

#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

//! Nanoseconds between two readings of the steady clock.
inline double elapsedNs(std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end)
{
	return std::chrono::duration<double, std::nano>(end - start).count();
}

//! Counters of a benchmark that times the engine's path and a plain reference in the same run:
//! units per millisecond of each, and "ratio", the engine's time over the reference's.
inline void reportRatio(benchmark::State& state, double engineNs, double plainNs, double unitsPerRun, const char* unit)
{
	const double runs = double(state.iterations());
	state.counters[std::string(unit) + "_per_ms"] = engineNs > 0 ? unitsPerRun * runs / (engineNs / 1e6) : 0;
	state.counters[std::string("plain_") + unit + "_per_ms"] = plainNs > 0 ? unitsPerRun * runs / (plainNs / 1e6) : 0;
	state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0;
}

#endif

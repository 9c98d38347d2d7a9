// The top-speed trigger the player's vehicle calls every frame, with 100 conditions on other
// statistics, beside the same trigger over tables without conditions: time per call and the ratio
// (target within 2x: the cost follows the statistic's dependents only). A maximum kept in a plain
// int is shown as well ("plain_int_ns").
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <brix/Fs.h>

#include "BenchRatio.h"
#include "Game/Achievements/Achievements.h"

namespace
{
constexpr int kOtherConditions = 100;
constexpr int kStats = 54;
constexpr int kBatch = 10000;

void put(std::string& out, std::int32_t value)
{
	const std::uint32_t v = static_cast<std::uint32_t>(value);
	for (int i = 0; i < 4; ++i)
		out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// `conditions` conditions on statistics 15..44 (none on the top speed), one achievement each.
std::string tables(int conditions)
{
	std::string out;
	put(out, conditions);
	for (int i = 0; i < conditions; ++i)
	{
		put(out, 3);
		put(out, 15 + i % 30);
		put(out, 1000000);
	}
	put(out, conditions);
	for (int i = 0; i < conditions; ++i)
	{
		put(out, 0);
		put(out, 1);
		put(out, i);
		put(out, 0);
		put(out, 0);
	}
	put(out, kStats);
	for (int i = 0; i < kStats * 3; ++i)
		put(out, 0);
	return out;
}

int gPlainTop = 0;

__attribute__((noinline)) void plainTrigger(int kmh)
{
	if (kmh > gPlainTop)
		gPlainTop = kmh;
	benchmark::ClobberMemory();
}

void RecordTopSpeed(benchmark::State& state)
{
	char folder[] = "/tmp/achievement_bench_XXXXXX";
	if (mkdtemp(folder) == nullptr)
	{
		state.SkipWithError("no temporary folder");
		return;
	}
	const std::string names[2] = {"/Full.gmap", "/Empty.gmap"};
	const std::string files[2] = {tables(kOtherConditions), tables(0)};
	for (int i = 0; i < 2; ++i)
		if (FILE* f = std::fopen((folder + names[i]).c_str(), "wb"))
		{
			std::fwrite(files[i].data(), 1, files[i].size(), f);
			std::fclose(f);
		}
	brix::Fs roots;
	roots.SetDataDir((std::string(folder) + "/").c_str());
	double engineNs = 0;
	double emptyNs = 0;
	double plainNs = 0;
	int speed = 0;
	// A rising speed: every call changes the statistic.
	const auto run = [&speed](const char* file) {
		Achievements::load(file);
		Achievements::linkDependencies();
		const int base = speed;
		auto start = std::chrono::steady_clock::now();
		for (int i = 0; i < kBatch; ++i)
			Achievements::recordTopSpeed(base + i);
		const double ns = elapsedNs(start, std::chrono::steady_clock::now());
		benchmark::DoNotOptimize(Achievements::getStat(Achievements::kStatTopSpeed)->value);
		return ns;
	};
	for (auto _ : state)
	{
		engineNs += run("./Full.gmap");
		emptyNs += run("./Empty.gmap");
		auto start = std::chrono::steady_clock::now();
		for (int i = 0; i < kBatch; ++i)
			plainTrigger(speed + i);
		plainNs += elapsedNs(start, std::chrono::steady_clock::now());
		speed += kBatch;
	}
	reportRatio(state, engineNs, emptyNs, kBatch, "calls");
	const double calls = double(state.iterations()) * kBatch;
	state.counters["ns_per_call"] = calls > 0 ? engineNs / calls : 0;
	state.counters["plain_int_ns"] = calls > 0 ? plainNs / calls : 0;
	Achievements::release();
	for (const std::string& name : names)
		std::remove((folder + name).c_str());
	rmdir(folder);
}
BENCHMARK(RecordTopSpeed);
} // namespace

BENCHMARK_MAIN();

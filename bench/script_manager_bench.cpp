// The script manager's frame with 300 story scripts of which 30 wait in a command polled every
// frame, beside a plain loop polling the same commands: time per frame, the ratio (target within
// 1.5x) and heap allocations per frame (target 0).
#include <chrono>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptManager.h"
#include "memory/TrackedAllocator.h"

namespace
{
constexpr int kScripts = 300;
constexpr int kWaiting = 30;

//! Waits for ever, counting its polls.
class WaitCommand : public ScriptCommand
{
public:
	explicit WaitCommand(Script* owner) : ScriptCommand(owner) {}
	bool poll(int elapsedMs) override
	{
		waited += elapsedMs;
		return false;
	}
	int getOpcode() const override { return 1; }
	bool read(CRecordReader&) override { return true; }
	long waited = 0;
};

WaitCommand* makeWait(Script* owner)
{
	void* block = MemAlloc(sizeof(WaitCommand), kScriptCommandsTag, __LINE__, EMK_OBJECT);
	return new (block) WaitCommand(owner);
}

void ScriptManagerFrame(benchmark::State& state)
{
	ScriptManager* manager = ScriptManager::getInstance();
	manager->reset();
	std::vector<std::unique_ptr<Script>> scripts;
	// The plain loop walks the same 300 entries: a running flag and the command each one waits in.
	std::vector<std::pair<bool, ScriptCommand*>> plain;
	for (int i = 0; i < kScripts; ++i)
	{
		scripts.push_back(std::make_unique<Script>(1, Script::kStoryBank));
		WaitCommand* wait = makeWait(scripts.back().get());
		scripts.back()->addCommand(wait);
		manager->addScript(Script::kStoryBank, scripts.back().get());
		const bool running = i % (kScripts / kWaiting) == 0;
		if (running)
			scripts.back()->start();
		plain.emplace_back(running, wait);
	}
	manager->update(33);
	double engineNs = 0;
	double plainNs = 0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		auto start = std::chrono::steady_clock::now();
		manager->update(33);
		auto middle = std::chrono::steady_clock::now();
		allocations += bench::mallocCalls() - before;
		for (const std::pair<bool, ScriptCommand*>& entry : plain)
			if (entry.first)
				benchmark::DoNotOptimize(entry.second->poll(33));
		auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	reportRatio(state, engineNs, plainNs, 1, "frames");
	state.counters["us_per_frame"] = state.iterations() > 0 ? engineNs / 1000.0 / double(state.iterations()) : 0;
	state.counters["allocations_per_frame"] = state.iterations() > 0 ? double(allocations) / double(state.iterations()) : 0;
	manager->reset();
}
BENCHMARK(ScriptManagerFrame);
} // namespace

BENCHMARK_MAIN();

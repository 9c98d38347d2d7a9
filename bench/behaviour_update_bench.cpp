// The data-driven behaviours of 100 characters, whose conditions are 10, 20, 30 and 40 words, against
// evaluating the same conditions alone, in the same run. A writer-made behaviour file holds four
// chains root -> child, one per condition length (the child inherits nothing, or the root's
// transition would nest it again): the root's entry condition and its transition to the child hold,
// the child's interrupt condition and its transitions in both lists fail, each of the chain's length.
// Every character's machine runs one update a round; beside it the conditions a steady update tests
// (the root's entry, the child's interrupt and its two transitions) are evaluated once each for the
// same characters. "ratio" is the updates' time over the bare evaluations' (target 1.5), with the
// heap blocks an update asks for (expected 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "MallocCounter.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "StateMachine/IBehaviorOwner.h"
#include "fixtures/BehaviorWriter.h"
#include "fixtures/TempDir.h"

namespace
{
namespace bw = behavior_writer;
constexpr int kCharacters = 100;
constexpr int kLengths[] = {10, 20, 30, 40};
constexpr int kChains = 4;
constexpr int kFrameMs = 16;

//! A character as the conditions see it: property id answers id plus its offset; never inlined,
//! as a character's large property query is not.
class BenchOwner : public IBehaviorOwner
{
public:
	IBehaviorOwner* getLinkedObject(int) override { return nullptr; }
	__attribute__((noinline)) std::int32_t queryProperty(int id) override { return id + offset; }
	std::int32_t offset = 1;
};

// Words: 1 and, 4 not, 9 <, 12 >=, 13 >, 22 the property of the literal that follows; literals are
// stored 23 above their value.
constexpr std::int32_t kAnd = 1, kNot = 4, kBelow = 9, kAtLeast = 12, kAbove = 13, kProperty = 22, kLiteralBase = 23;

//! A condition of exactly `words` words (10 + 5k): property tests that hold, then the last test,
//! which holds or fails, so an evaluation reads every word.
std::vector<std::int32_t> condition(int words, bool holds)
{
	std::vector<std::int32_t> out;
	for (int extra = (words - 10) / 5, i = 0; i < extra; ++i)
		out.insert(out.end(), {kAnd, kAbove, kProperty, kLiteralBase + 2 + i, kLiteralBase});
	// and(property 7 > 0, not(property 8 >= 10)) holds; with < in place of >= it fails.
	out.insert(out.end(), {kAnd, kAbove, kProperty, kLiteralBase + 7, kLiteralBase, kNot, holds ? kAtLeast : kBelow,
						   kProperty, kLiteralBase + 8, kLiteralBase + 10});
	return out;
}

bool holds(const std::vector<std::int32_t>& words, IBehaviorOwner* owner)
{
	const std::int32_t* cursor = words.data();
	return HierarchicalStateMachine::EvalCondition(cursor, words.data() + words.size(), owner, false) != 0;
}

//! The behaviours of chain c: root 2c, child 2c + 1, and one spare target at the end.
std::vector<bw::SBehavior> table()
{
	std::vector<bw::SBehavior> behaviours(2 * kChains + 1);
	const std::int32_t spare = 2 * kChains;
	behaviours[static_cast<std::size_t>(spare)].Name = "Spare";
	for (int c = 0; c < kChains; ++c)
	{
		bw::SBehavior& root = behaviours[static_cast<std::size_t>(2 * c)];
		bw::SBehavior& child = behaviours[static_cast<std::size_t>(2 * c + 1)];
		root.Name = "Root" + std::to_string(kLengths[c]);
		child.Name = "Child" + std::to_string(kLengths[c]);
		root.Enter = condition(kLengths[c], true);
		root.Transitions = {{2 * c + 1, condition(kLengths[c], true), -1, 0}};
		child.Interrupt = condition(kLengths[c], false);
		child.Transitions = {{spare, condition(kLengths[c], false), -1, 0}, {spare, condition(kLengths[c], false), -1, 1}};
	}
	return behaviours;
}

void BM_BehaviourUpdates(benchmark::State& state)
{
	TempDir dir;
	const std::vector<bw::SBehavior> behaviours = table();
	dir.write("Behaviors_pyarray.bin", bw::file(behaviours));
	BehaviorManager::destroy();
	BehaviorManager* manager = BehaviorManager::load(dir.file("Behaviors_pyarray.bin").c_str());
	manager->resolveScripts();
	std::vector<BenchOwner> owners(kCharacters);
	std::vector<std::unique_ptr<HierarchicalStateMachine>> machines;
	for (int i = 0; i < kCharacters; ++i)
	{
		machines.push_back(std::make_unique<HierarchicalStateMachine>(&owners[static_cast<std::size_t>(i)]));
		machines.back()->SetRootState(manager->getBehavior(2 * (i % kChains)));
		machines.back()->Update(kFrameMs);
		if (machines.back()->GetLayerDepth(0) != 2)
			state.SkipWithError("a chain is not two deep");
	}
	double engineNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const auto start = std::chrono::steady_clock::now();
		for (auto& machine : machines)
			machine->Update(kFrameMs);
		const auto middle = std::chrono::steady_clock::now();
		allocations += bench::mallocCalls() - before;
		// The conditions a steady update of the chain tests, each once: the root's entry, the child's
		// interrupt and its transitions in both lists.
		for (int i = 0; i < kCharacters; ++i)
		{
			const int c = i % kChains;
			const bw::SBehavior& root = behaviours[static_cast<std::size_t>(2 * c)];
			const bw::SBehavior& child = behaviours[static_cast<std::size_t>(2 * c + 1)];
			IBehaviorOwner* owner = &owners[static_cast<std::size_t>(i)];
			benchmark::DoNotOptimize(holds(root.Enter, owner));
			benchmark::DoNotOptimize(holds(child.Interrupt, owner));
			benchmark::DoNotOptimize(holds(child.Transitions[0].Condition, owner));
			benchmark::DoNotOptimize(holds(child.Transitions[1].Condition, owner));
		}
		const auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	reportRatio(state, engineNs, plainNs, kCharacters, "updates");
	state.counters["allocations_per_update"] = double(allocations) / (double(state.iterations()) * kCharacters);
	std::printf("behaviour updates / their conditions alone: %.2f (target 1.5)\n", plainNs > 0 ? engineNs / plainNs : 0.0);
	machines.clear();
	BehaviorManager::destroy();
}
BENCHMARK(BM_BehaviourUpdates)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

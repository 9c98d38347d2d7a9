// The characters' behaviour runtime. Machines: 500 machines, each over a chain root -> A -> B whose
// conditions are 10 words (every state's enter and done conditions, every transition's), one
// Update each, beside a plain loop making the same state calls in the same order without the
// machine (the ratio; aim within 2x). Conditions: one 20-word condition beside the same expression
// written in C++ over the same property queries (the ratio; aim within 10x).
// Counters: ns per update or evaluation, heap allocations per update (expected 0).
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "StateMachine/BehaviorState.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "StateMachine/IBehaviorOwner.h"

namespace
{
constexpr int kMachines = 500;
constexpr int kEvaluations = 1000;

//! A character as the conditions see it: property id answers id; no linked objects. A character's
//! property query is a large virtual function that is never inlined, so neither is this one: the
//! written-out expression pays the same calls as the bytecode.
class BenchOwner : public IBehaviorOwner
{
public:
	IBehaviorOwner* getLinkedObject(int) override { return nullptr; }
	__attribute__((noinline)) std::int32_t queryProperty(int id) override { return id + offset; }
	std::int32_t offset = 0;
};

// and(property 7 > 0, not(property 8 >= 10)): holds.
const std::vector<std::int32_t> kHolds = {1, 13, 22, 30, 23, 4, 12, 22, 31, 33};
// and(property 7 > 0, not(property 8 < 10)): fails.
const std::vector<std::int32_t> kFails = {1, 13, 22, 30, 23, 4, 9, 22, 31, 33};

bool holds(const std::vector<std::int32_t>& words, IBehaviorOwner* owner)
{
	const std::int32_t* cursor = words.data();
	return HierarchicalStateMachine::EvalCondition(cursor, words.data() + words.size(), owner, false) != 0;
}

class BenchState;

class BenchTransition : public IBehaviorTransition
{
public:
	BenchTransition(BenchState* target, const std::vector<std::int32_t>* condition) : target(target), condition(condition) {}
	BehaviorState* getTarget() const override;
	void runAction(IBehaviorOwner*) override { ++actions; }

	BenchState* target;
	const std::vector<std::int32_t>* condition;
	int actions = 0;
};

//! A behaviour state as the game's are: conditions in bytecode, one transition list per row.
class BenchState : public BehaviorState
{
public:
	bool canEnter(IBehaviorOwner* owner) override { return holds(kHolds, owner); }
	bool isDone(IBehaviorOwner* owner) override { return holds(kFails, owner); }
	void enter(IBehaviorOwner*) override { ++entered; }
	void update(IBehaviorOwner*, int dtMs) override { elapsed += dtMs; }
	void exit(IBehaviorOwner*) override { ++exited; }
	IBehaviorTransition* FindTransition(IBehaviorOwner* owner, int row) override
	{
		for (BenchTransition& t : rows[row])
		{
			if (holds(*t.condition, owner) && t.target->canEnter(owner))
				return &t;
		}
		return nullptr;
	}

	std::vector<BenchTransition> rows[2];
	int entered = 0;
	int exited = 0;
	std::int64_t elapsed = 0;
};

BehaviorState* BenchTransition::getTarget() const { return target; }

//! One behaviour graph shared by every machine, as the behaviour data is: root -> A -> B; B offers
//! a failing transition in row 0, A and B failing ones in row 1.
struct Behaviours
{
	Behaviours()
	{
		root.rows[0].emplace_back(&a, &kHolds);
		a.rows[0].emplace_back(&b, &kHolds);
		b.rows[0].emplace_back(&spare, &kFails);
		a.rows[1].emplace_back(&spare, &kFails);
		b.rows[1].emplace_back(&spare, &kFails);
	}
	BenchState root, a, b, spare;
};

void BM_MachineUpdates(benchmark::State& state)
{
	Behaviours behaviours;
	std::vector<BenchOwner> owners(kMachines);
	std::vector<std::unique_ptr<HierarchicalStateMachine>> machines;
	for (BenchOwner& owner : owners)
	{
		machines.push_back(std::make_unique<HierarchicalStateMachine>(&owner));
		machines.back()->SetRootState(&behaviours.root);
		machines.back()->Update(16);
	}
	if (machines.front()->GetLayerDepth(0) != 3)
		state.SkipWithError("the chain is not three deep");
	BenchState& root = behaviours.root;
	BenchState& a = behaviours.a;
	BenchState& b = behaviours.b;
	double engineNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		const std::uint64_t before = bench::mallocCalls();
		for (auto& machine : machines)
			machine->Update(16);
		allocations += bench::mallocCalls() - before;
		const auto middle = std::chrono::steady_clock::now();
		// The calls one steady update makes, in its order.
		for (BenchOwner& owner : owners)
		{
			if (!root.canEnter(&owner))
				continue;
			benchmark::DoNotOptimize(b.isDone(&owner));
			benchmark::DoNotOptimize(b.FindTransition(&owner, 0));
			benchmark::DoNotOptimize(b.FindTransition(&owner, 1));
			benchmark::DoNotOptimize(a.FindTransition(&owner, 1));
			root.update(&owner, 16);
			a.update(&owner, 16);
			b.update(&owner, 16);
		}
		const auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	if (root.exited != 0 || b.entered != kMachines)
		state.SkipWithError("a steady update entered or exited a state");
	const double updates = double(state.iterations()) * kMachines;
	state.counters["ns_per_update"] = engineNs / updates;
	state.counters["allocs_per_update"] = double(allocations) / updates;
	reportRatio(state, engineNs, plainNs, kMachines, "updates");
}
BENCHMARK(BM_MachineUpdates);

// and(and(property 7 > 0, property 8), or(not(property 9 mod 4), property 10 + 5 >= 12))
const std::vector<std::int32_t> kTwentyWords = {1, 1, 13, 22, 30, 23, 22, 31, 2, 4, 19, 22, 32, 27, 12, 14, 22, 33, 28, 35};

std::int32_t writtenOut(IBehaviorOwner* o)
{
	return (o->queryProperty(7) > 0 && o->queryProperty(8) != 0) && (!(o->queryProperty(9) % 4) || o->queryProperty(10) + 5 >= 12);
}

void BM_TwentyWordCondition(benchmark::State& state)
{
	BenchOwner owner;
	IBehaviorOwner* subject = &owner;
	benchmark::DoNotOptimize(subject);
	const std::int32_t* end = kTwentyWords.data() + kTwentyWords.size();
	double engineNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	std::int32_t engineSum = 0, plainSum = 0;
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		const std::uint64_t before = bench::mallocCalls();
		for (int i = 0; i < kEvaluations; ++i)
		{
			const std::int32_t* cursor = kTwentyWords.data();
			engineSum += HierarchicalStateMachine::EvalCondition(cursor, end, subject, false);
		}
		allocations += bench::mallocCalls() - before;
		const auto middle = std::chrono::steady_clock::now();
		for (int i = 0; i < kEvaluations; ++i)
		{
			benchmark::DoNotOptimize(subject);
			plainSum += writtenOut(subject);
		}
		const auto end2 = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end2);
	}
	if (engineSum != plainSum || engineSum == 0)
		state.SkipWithError("the bytecode and the written-out expression disagree");
	const double evaluations = double(state.iterations()) * kEvaluations;
	state.counters["ns_per_evaluation"] = engineNs / evaluations;
	state.counters["allocs_per_evaluation"] = double(allocations) / evaluations;
	reportRatio(state, engineNs, plainNs, kEvaluations, "evaluations");
}
BENCHMARK(BM_TwentyWordCondition);
} // namespace

BENCHMARK_MAIN();

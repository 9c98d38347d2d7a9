/*
 * Drives HierarchicalStateMachine with recording states and transitions and compares the calls of
 * each update with a written list. A test builds a graph with chain, state and link, sets flags
 * such as holds, done and enterable, then calls update, which empties the journal, runs one
 * machine update and returns what was recorded. Row 0 transitions lead inward within a layer, and
 * a row 1 transition opens a second layer. States and transitions write to one shared journal, so
 * the lists show their calls interleaved.
 */
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "StateMachine/BehaviorState.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "fixtures/LogCapture.h"
#include "game/statemachine/BehaviorTestOwner.h"

namespace behavior_machine_test
{

using Calls = std::vector<std::string>;

//! Every state operation and transition action as "<name>.<operation>"; a call made for another
//! owner than the machine's is recorded as such.
struct Journal
{
	Calls calls;
	IBehaviorOwner* owner = nullptr;

	// The wrongOwner entry needs no check of its own: a comparison of whole lists fails on the
	// stray entry.
	void record(const std::string& name, const char* operation, IBehaviorOwner* given)
	{
		calls.push_back(name + "." + operation);
		if (given != owner)
			calls.push_back(name + ".wrongOwner");
	}
};

class RecordingState;

class RecordingTransition : public IBehaviorTransition
{
public:
	RecordingTransition(Journal& journal, std::string name, RecordingState* target) : journal(journal), name(std::move(name)), target(target) {}

	BehaviorState* getTarget() const override;
	void runAction(IBehaviorOwner* owner) override { journal.record(name, "action", owner); }

	Journal& journal;
	std::string name;
	RecordingState* target;
	bool holds = true;
};

//! A state whose answers the test sets; FindTransition asks the target's canEnter as behaviour
//! states do, so the journal shows the searches too.
class RecordingState : public BehaviorState
{
public:
	RecordingState(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}

	bool canEnter(IBehaviorOwner* owner) override
	{
		journal.record(name, "canEnter", owner);
		return enterable;
	}
	// Not journalled, so the expected lists say nothing about when or how often the machine asks.
	bool isDone(IBehaviorOwner* owner) override { return done; }
	void enter(IBehaviorOwner* owner) override { journal.record(name, "enter", owner); }
	void update(IBehaviorOwner* owner, int dtMs) override
	{
		journal.record(name, "update", owner);
		lastDt = dtMs;
	}
	void exit(IBehaviorOwner* owner) override { journal.record(name, "exit", owner); }
	// Returns the first transition of the row, in the order linked, that holds and whose target
	// can be entered. A null target matches without a canEnter call, so it hides the transitions
	// linked after it. A target that refuses still leaves its canEnter entry.
	IBehaviorTransition* FindTransition(IBehaviorOwner* owner, int row) override
	{
		++searches[row];
		for (RecordingTransition* t : rows[row])
		{
			if (t->holds && (t->target == nullptr || t->target->canEnter(owner)))
				return t;
		}
		return nullptr;
	}

	Journal& journal;
	std::string name;
	bool enterable = true;
	bool done = false;
	std::vector<RecordingTransition*> rows[2];
	int searches[2] = {0, 0};
	int lastDt = -1;
};

BehaviorState* RecordingTransition::getTarget() const { return target; }

class BehaviorMachine : public testing::Test
{
protected:
	BehaviorMachine() { journal.owner = &owner; }

	// The reference stays valid while more states are made, because emplace_back on a deque does
	// not move its elements; transitions and the machine keep such addresses.
	RecordingState& state(const std::string& name) { return states.emplace_back(journal, name); }
	//! A transition from one state to another (null: to none), named "from>to".
	RecordingTransition& link(RecordingState& from, RecordingState* to, int row = 0)
	{
		RecordingTransition& t = transitions.emplace_back(journal, from.name + ">" + (to != nullptr ? to->name : "none"), to);
		from.rows[row].push_back(&t);
		return t;
	}
	//! A row-0 chain of the given names; the first becomes the root.
	std::vector<RecordingState*> chain(const std::vector<std::string>& names)
	{
		// names must not be empty, as front() is taken below. For root, A, B it links root>A and
		// then A>B.
		std::vector<RecordingState*> made;
		for (const std::string& name : names)
		{
			made.push_back(&state(name));
			if (made.size() > 1)
				link(*made[made.size() - 2], made.back());
		}
		machine.SetRootState(made.front());
		return made;
	}
	//! The calls of one update.
	Calls update(int dtMs = 16)
	{
		journal.calls.clear();
		machine.Update(dtMs);
		return journal.calls;
	}
	std::vector<std::string> layer(int index)
	{
		// Slot 0 is the outermost state. The cast holds because every state given to the machine
		// here is a RecordingState or derives from it.
		std::vector<std::string> names;
		for (int slot = 0; slot < machine.GetLayerDepth(index); ++slot)
			names.push_back(static_cast<RecordingState*>(machine.GetActiveState(index, slot))->name);
		return names;
	}

	Journal journal;
	BehaviorTestOwner owner;
	HierarchicalStateMachine machine{&owner};
	std::deque<RecordingState> states;
	std::deque<RecordingTransition> transitions;
};

TEST_F(BehaviorMachine, ALoneRootIsEnteredOnceAndUpdatedEveryCall)
{
	RecordingState& root = state("root");
	machine.SetRootState(&root);
	EXPECT_EQ(update(25), (Calls{"root.canEnter", "root.enter", "root.update"}));
	EXPECT_EQ(root.lastDt, 25);
	root.done = true;
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.update"}));
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.update"}));
	EXPECT_EQ(machine.GetLayerCount(), 1);
	EXPECT_EQ(layer(0), (Calls{"root"}));
}

// All states are entered before the first is updated, and an action runs between its target's
// canEnter and enter. The second update has no A.canEnter or B.canEnter: root and A are not
// searched again while nothing is done.
TEST_F(BehaviorMachine, AChainIsEnteredOutsideInOnceThenOnlyUpdated)
{
	chain({"root", "A", "B"});
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.enter", "A.canEnter", "root>A.action", "A.enter", "B.canEnter", "A>B.action",
							 "B.enter", "root.update", "A.update", "B.update"}));
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.update", "A.update", "B.update"}));
	EXPECT_EQ(layer(0), (Calls{"root", "A", "B"}));
}

TEST_F(BehaviorMachine, ADoneInnerStateIsReplacedThroughTheTransitionOfTheStateOutsideIt)
{
	std::vector<RecordingState*> s = chain({"root", "A", "B"});
	RecordingState& c = state("C");
	RecordingTransition& toC = link(*s[1], &c);
	toC.holds = false;
	update();
	// With A>B off and A>C on, the search in A finds C. C.canEnter precedes B.exit, so the
	// replacement is chosen while B is still active; the root is not searched.
	s[1]->rows[0].front()->holds = false;
	toC.holds = true;
	s[2]->done = true;
	EXPECT_EQ(update(), (Calls{"root.canEnter", "C.canEnter", "B.exit", "A>C.action", "C.enter", "root.update", "A.update", "C.update"}));
	EXPECT_EQ(layer(0), (Calls{"root", "A", "C"}));
}

// A>none matches without a canEnter entry, and its action is absent from the list: with no target
// to enter, B just leaves and A becomes the innermost state.
TEST_F(BehaviorMachine, ADoneStateWhoseOuterStateOffersNoTargetLeavesAlone)
{
	std::vector<RecordingState*> s = chain({"root", "A", "B"});
	link(*s[1], nullptr);
	update();
	s[1]->rows[0].front()->holds = false;
	s[2]->done = true;
	EXPECT_EQ(update(), (Calls{"root.canEnter", "B.exit", "root.update", "A.update"}));
	EXPECT_EQ(layer(0), (Calls{"root", "A"}));
}

// root>none is linked first, so the search stops there and A is not even asked canEnter.
TEST_F(BehaviorMachine, ATransitionWithoutTargetEndsTheDescentAtTheStateOfferingIt)
{
	RecordingState& root = state("root");
	RecordingState& a = state("A");
	link(root, nullptr);
	link(root, &a);
	machine.SetRootState(&root);
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.enter", "root.update"}));
	EXPECT_EQ(layer(0), (Calls{"root"}));
}

// Once all are done the search starts at the root, hence both A.canEnter and B.canEnter. States
// selected again in the same place go on without exit, action or enter.
TEST_F(BehaviorMachine, WhenEveryStateIsDoneTheLayerIsDerivedAgainFromTheRoot)
{
	std::vector<RecordingState*> s = chain({"root", "A", "B"});
	update();
	for (RecordingState* each : s)
		each->done = true;
	// Selected again: everything stays.
	EXPECT_EQ(update(), (Calls{"root.canEnter", "A.canEnter", "B.canEnter", "root.update", "A.update", "B.update"}));

	// The root now selects D: A and B leave innermost first, the root stays.
	RecordingState& d = state("D");
	// D is found before B and A exit, and the action of root>D waits until both have left.
	s[0]->rows[0].front()->holds = false;
	link(*s[0], &d);
	EXPECT_EQ(update(), (Calls{"root.canEnter", "D.canEnter", "B.exit", "A.exit", "root>D.action", "D.enter", "root.update", "D.update"}));
	EXPECT_EQ(layer(0), (Calls{"root", "D"}));
}

// A layer keeps at most 11 states, slots 0 to 10: S0 to S10 are entered, S11 to S14 are not.
TEST_F(BehaviorMachine, AChainOfFifteenKeepsElevenAndSearchesNoDeeper)
{
	std::vector<std::string> names;
	for (int i = 0; i < 15; ++i)
		names.push_back("S" + std::to_string(i));
	std::vector<RecordingState*> s = chain(names);
	const Calls first = update();
	const Calls second = update();
	ASSERT_EQ(machine.GetLayerDepth(0), 11);
	EXPECT_EQ(machine.GetActiveState(0, 10), s[10]);
	for (int i = 0; i < 15; ++i)
	{
		const std::string& name = s[i]->name;
		EXPECT_EQ(std::count(first.begin(), first.end(), name + ".enter"), i < 11 ? 1 : 0) << name;
		EXPECT_EQ(std::count(second.begin(), second.end(), name + ".update"), i < 11 ? 1 : 0) << name;
		if (i > 10)
		{
			EXPECT_EQ(s[i]->searches[0], 0) << name;
		}
	}
	EXPECT_EQ(std::count(second.begin(), second.end(), "S10.enter"), 0);
}

// Row 1 is searched on the innermost state, here B, and the new layer then descends from X through
// row 0. No B>X.action appears: opening the layer does not run that transition's action.
TEST_F(BehaviorMachine, OnlyAnInnerStateOpensTheSecondLayer)
{
	std::vector<RecordingState*> s = chain({"root", "A", "B"});
	RecordingState& x = state("X");
	RecordingState& y = state("Y");
	link(x, &y);
	link(*s[2], &x, 1);
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.enter", "A.canEnter", "root>A.action", "A.enter", "B.canEnter", "A>B.action",
							 "B.enter", "X.canEnter", "X.enter", "Y.canEnter", "X>Y.action", "Y.enter", "root.update", "A.update",
							 "B.update", "X.update", "Y.update"}));
	EXPECT_EQ(machine.GetLayerCount(), 2);
	EXPECT_EQ(layer(1), (Calls{"X", "Y"}));
	// X.canEnter comes again because B's row 1 is searched on this update too, while X, not being
	// done, keeps Y without a search.
	EXPECT_EQ(update(), (Calls{"root.canEnter", "X.canEnter", "root.update", "A.update", "B.update", "X.update", "Y.update"}));

	// Offered by the root alone, the row-1 transition is never searched and the layer leaves.
	s[2]->rows[1].clear();
	link(*s[0], &x, 1);
	EXPECT_EQ(update(), (Calls{"root.canEnter", "Y.exit", "X.exit", "root.update", "A.update", "B.update"}));
	EXPECT_EQ(machine.GetLayerCount(), 1);
	EXPECT_EQ(s[0]->searches[1], 0);
}

TEST_F(BehaviorMachine, ClearThenUpdateEntersTheWholeStackAgainWithoutExits)
{
	chain({"root", "A", "B"});
	update();
	machine.Clear();
	EXPECT_EQ(machine.GetLayerCount(), 0);
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.enter", "A.canEnter", "root>A.action", "A.enter", "B.canEnter", "A>B.action",
							 "B.enter", "root.update", "A.update", "B.update"}));
}

TEST_F(BehaviorMachine, ARootThatCannotBeEnteredExitsEveryActiveStateInnermostFirst)
{
	// Both passes share one machine; the first leaves it without layers, so the second starts from
	// an empty one.
	for (bool noRoot : {false, true})
	{
		SCOPED_TRACE(noRoot ? "no root" : "root refuses");
		std::vector<RecordingState*> s = chain({"root" + std::to_string(noRoot), "A", "B"});
		RecordingState& x = state("X");
		link(*s[2], &x, 1);
		update();
		ASSERT_EQ(machine.GetLayerCount(), 2);
		if (noRoot)
			machine.SetRootState(nullptr);
		else
			s[0]->enterable = false;
		// The last layer first, each innermost first.
		Calls expected = {"X.exit", "B.exit", "A.exit", s[0]->name + ".exit"};
		if (!noRoot)
			expected.insert(expected.begin(), s[0]->name + ".canEnter");
		EXPECT_EQ(update(), expected);
		EXPECT_EQ(machine.GetLayerCount(), 0);
		// With everything already left, a further update repeats no exit; a refusing root is
		// merely asked again.
		EXPECT_EQ(update(), noRoot ? Calls{} : Calls{s[0]->name + ".canEnter"});
	}
}

TEST_F(BehaviorMachine, ALayerWhoseFirstStateChangesExitsItsOldStatesBeforeTheNewEnter)
{
	std::vector<RecordingState*> s = chain({"root", "A", "B"});
	RecordingState& x = state("X");
	RecordingState& y = state("Y");
	RecordingState& z = state("Z");
	link(x, &y);
	link(*s[2], &x, 1);
	update();

	// Another target of the row-1 transition.
	s[2]->rows[1] = {&link(*s[2], &z, 1)};
	// link appends Z to the row and the assignment then replaces the row, so B>Z alone remains.
	// The first layer is untouched.
	EXPECT_EQ(update(), (Calls{"root.canEnter", "Z.canEnter", "Y.exit", "X.exit", "Z.enter", "root.update", "A.update", "B.update", "Z.update"}));

	// Another root: A of the old chain. It leaves with the old layer and enters again as the new
	// root; the second layer, still opened towards Z, goes on.
	machine.SetRootState(s[1]);
	// A moves from slot 1 to slot 0, yet it exits and enters, since the layer's first state
	// differs. Z has no exit because B's row 1 still yields it.
	EXPECT_EQ(update(), (Calls{"A.canEnter", "B.exit", "A.exit", "root.exit", "A.enter", "B.canEnter", "A>B.action", "B.enter", "Z.canEnter", "A.update", "B.update", "Z.update"}));
	EXPECT_EQ(layer(0), (Calls{"A", "B"}));
	EXPECT_EQ(layer(1), (Calls{"Z"}));
}

TEST_F(BehaviorMachine, ClearFromWithinAnUpdateTakesEffectAsTheUpdateEnds)
{
	struct ClearingState : RecordingState
	{
		using RecordingState::RecordingState;
		void update(IBehaviorOwner* owner, int dtMs) override
		{
			RecordingState::update(owner, dtMs);
			if (machine == nullptr)
				return;
			machine->Clear();
			machine->Update(dtMs);
		}
		HierarchicalStateMachine* machine = nullptr;
	};
	std::vector<RecordingState*> s = chain({"root"});
	// A local, not an element of states: the deque stores RecordingState by value and could not
	// hold the override.
	ClearingState inner(journal, "inner");
	inner.machine = &machine;
	link(*s[0], &inner);
	LogCapture log;
	// The nested Update adds no calls, and the two nested calls together log one error line.
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.enter", "inner.canEnter", "root>inner.action", "inner.enter", "root.update",
							 "inner.update"}));
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 1u) << log.text();
	EXPECT_EQ(machine.GetLayerCount(), 0);
	inner.machine = nullptr;
	EXPECT_EQ(update(), (Calls{"root.canEnter", "root.enter", "inner.canEnter", "root>inner.action", "inner.enter", "root.update",
							 "inner.update"}));
}

} // namespace behavior_machine_test

/*
 * Checks the stack kept by StateMachine: which states are entered, suspended, resumed, updated and
 * deleted, and in what order, on push, pop, change and update. Tests push heap-allocated recording
 * states that write into the fixture's journal, then compare it with a list. The machine owns what
 * it accepts: a pop deletes the state, whose destructor makes its last entry. Many tests clear the
 * journal after their setup so that the list covers one operation.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/LogCapture.h"

namespace
{

// Records every call as "<name>.<operation>" so a test can compare whole call orders.
struct Journal
{
	std::vector<std::string> calls;
};

class RecordingState : public State
{
public:
	RecordingState(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
	~RecordingState() override { journal.calls.push_back(name + ".delete"); }

	void Enter(StateMachine&) override { journal.calls.push_back(name + ".Enter"); }
	void Exit(StateMachine&) override { journal.calls.push_back(name + ".Exit"); }
	void Suspend(StateMachine&) override { journal.calls.push_back(name + ".Suspend"); }
	void Resume(StateMachine&) override { journal.calls.push_back(name + ".Resume"); }
	void Update(StateMachine& m) override
	{
		journal.calls.push_back(name + ".Update");
		seenDelta = m.GetDeltaTime();
	}
	bool IsRenderable() override { return renderable; }

	Journal& journal;
	std::string name;
	bool renderable = true;
	// Negative, so a state that was not updated differs from any frame time used here.
	double seenDelta = -1.0;
};

// A state whose Update pushes another state (the in-game state pushing the main menu does this from Enter).
class PushingState : public RecordingState
{
public:
	PushingState(Journal& journal, std::string name, State* toPush) : RecordingState(journal, std::move(name)), toPush(toPush) {}
	void Update(StateMachine& m) override
	{
		RecordingState::Update(m);
		if (toPush != nullptr)
		{
			// Cleared before the push, so that a later Update of this state does not hand over the
			// same pointer again.
			State* s = toPush;
			toPush = nullptr;
			m.PushState(s);
		}
	}
	State* toPush;
};

// A state whose Exit pops the stack again (itself, as the top).
class PoppingOnExitState : public RecordingState
{
public:
	using RecordingState::RecordingState;
	void Exit(StateMachine& m) override
	{
		RecordingState::Exit(m);
		if (!popped)
		{
			// Set before the pop because PopState calls Exit on this same state again; otherwise
			// the two would call each other without end. The inner pop also deletes the object, so
			// no member may be used after it returns.
			popped = true;
			m.PopState();
		}
	}
	bool popped = false;
};

class StateMachineTest : public ::testing::Test
{
protected:
	void SetUp() override { ResetAppGlobals(); }
	void TearDown() override
	{
		// Leftover states must go while journal is alive: their destructors write to it, and being
		// declared after machine it is destroyed first.
		while (machine.GetStateCount() > 0)
			machine.PopState();
		ResetAppGlobals();
	}

	StateMachine machine;
	Journal journal;
};

using Calls = std::vector<std::string>;

TEST_F(StateMachineTest, PushOnEmptyStackSuspendsNothingAndPushOverATopSuspendsIt)
{
	machine.PushState(new RecordingState(journal, "a"));
	machine.PushState(new RecordingState(journal, "b"));
	EXPECT_EQ(journal.calls, (Calls{"a.Enter", "a.Suspend", "b.Enter"}));
	EXPECT_EQ(machine.GetStateCount(), 2);
}

TEST_F(StateMachineTest, PopOfTheLastStateExitsAndDeletesWithoutResume)
{
	machine.PushState(new RecordingState(journal, "a"));
	journal.calls.clear();
	machine.PopState();
	EXPECT_EQ(journal.calls, (Calls{"a.Exit", "a.delete"}));
	EXPECT_EQ(machine.GetStateCount(), 0);
	EXPECT_FALSE(machine.IsTopRenderable());

	machine.PopState(); // empty: nothing
	EXPECT_EQ(journal.calls.size(), 2u);
}

TEST_F(StateMachineTest, PopResumesTheNewTop)
{
	machine.PushState(new RecordingState(journal, "a"));
	machine.PushState(new RecordingState(journal, "b"));
	journal.calls.clear();
	machine.PopState();
	EXPECT_EQ(journal.calls, (Calls{"b.Exit", "b.delete", "a.Resume"}));
}

// Unlike three single pops, the change does not resume b or a as each becomes the top.
TEST_F(StateMachineTest, ChangeOverThreeStatesDestroysTopFirstThenEntersWithoutSuspendOrResume)
{
	machine.PushState(new RecordingState(journal, "a"));
	machine.PushState(new RecordingState(journal, "b"));
	machine.PushState(new RecordingState(journal, "c"));
	journal.calls.clear();
	machine.ChangeState(new RecordingState(journal, "d"));
	EXPECT_EQ(journal.calls, (Calls{"c.Exit", "c.delete", "b.Exit", "b.delete", "a.Exit", "a.delete", "d.Enter"}));
	EXPECT_EQ(machine.GetStateCount(), 1);
}

TEST_F(StateMachineTest, MainMenuFlagUpdatesEveryStateBottomToTopElseOnlyTheTop)
{
	machine.PushState(new RecordingState(journal, "world"));
	machine.PushState(new RecordingState(journal, "menu"));
	journal.calls.clear();

	gMainMenuActive = true;
	machine.Update(16.0);
	EXPECT_EQ(journal.calls, (Calls{"world.Update", "menu.Update"}));

	journal.calls.clear();
	gMainMenuActive = false;
	machine.Update(16.0);
	EXPECT_EQ(journal.calls, (Calls{"menu.Update"}));
}

// The loop has to notice the stack growing: it starts with world alone, the push makes it two, and
// late is updated second. world is suspended in the middle of its own Update.
TEST_F(StateMachineTest, StatePushedDuringTheMainMenuLoopIsUpdatedInTheSameLoop)
{
	machine.PushState(new PushingState(journal, "world", new RecordingState(journal, "late")));
	journal.calls.clear();
	gMainMenuActive = true;
	machine.Update(10.0);
	EXPECT_EQ(journal.calls, (Calls{"world.Update", "world.Suspend", "late.Enter", "late.Update"}));
}

// The frame time has to be stored before the state is updated, as the state reads it through
// GetDeltaTime.
TEST_F(StateMachineTest, DeltaTimeSeenInsideUpdateIsTheCurrentFrameTime)
{
	auto* s = new RecordingState(journal, "a");
	machine.PushState(s);
	machine.Update(42.5);
	EXPECT_DOUBLE_EQ(s->seenDelta, 42.5);
	EXPECT_DOUBLE_EQ(machine.GetDeltaTime(), 42.5);
}

TEST_F(StateMachineTest, TopRenderableFollowsTheTopState)
{
	EXPECT_FALSE(machine.IsTopRenderable());
	auto* s = new RecordingState(journal, "a");
	machine.PushState(s);
	EXPECT_TRUE(machine.IsTopRenderable());
	s->renderable = false;
	EXPECT_FALSE(machine.IsTopRenderable());
}

// A null push, a second push of s and a change to s log one error each. Emptying the stack for
// that change would delete the very state to be entered.
TEST_F(StateMachineTest, NullOrAlreadyStackedStateIsRefusedWithALogLine)
{
	LogCapture log;
	auto* s = new RecordingState(journal, "a");
	machine.PushState(s);
	machine.PushState(nullptr);
	machine.PushState(s);
	machine.ChangeState(s);
	EXPECT_EQ(machine.GetStateCount(), 1);
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 3u);
	EXPECT_EQ(journal.calls, (Calls{"a.Enter"}));
}

TEST_F(StateMachineTest, StateThatPopsItselfFromExitIsDeletedOnce)
{
	machine.PushState(new RecordingState(journal, "a"));
	machine.PushState(new PoppingOnExitState(journal, "b"));
	journal.calls.clear();
	machine.PopState();
	// The inner pop exits b again, deletes it and resumes a; the outer pop then finds b gone.
	EXPECT_EQ(journal.calls, (Calls{"b.Exit", "b.Exit", "b.delete", "a.Resume"}));
	// a is left: the outer pop does not take a second state off the stack.
	EXPECT_EQ(machine.GetStateCount(), 1);
}

// The frame time is stored even with no state to update.
TEST_F(StateMachineTest, EmptyStackUpdateRenderAndOverlayDoNothing)
{
	machine.Update(5.0);
	machine.Render();
	machine.RenderOverlay();
	EXPECT_DOUBLE_EQ(machine.GetDeltaTime(), 5.0);
	EXPECT_EQ(machine.GetTypeId(), -1);
}

} // namespace

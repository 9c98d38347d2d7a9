// The menu-state stack over a writer-made movie: call orders, statuses and labels of pushes,
// switches and pops, hiding clips, default and restored focus, and event routing.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFXTestSupport.h"
#include "menufx/MenuFX.h"
#include "vecta/sprite_instance.h"

using namespace vecta_test;

namespace
{

using Lines = std::vector<std::string>;

// A has every menu label, B only "show" and "hide" and a button whose "released" runs three
// frames, C none; "help" lies outside every menu clip.
std::vector<SMenuClip> menuMovie()
{
	// Positions are twips: btnB1 at y 2000 with the default 1000-twip box covers pixels 0 to 50
	// across and 100 to 150 down, where the pending-click test touches it. Its three frames per
	// label keep "released" running for a while after the touch ends. "help" is a button with no
	// children, so as a menu clip it offers no button to focus.
	return {clip("A", {button("btnA1", 0, 0), button("btnA2", 2000, 0)}, {"show", "hide", "focus_in", "focus_out"}),
		clip("B", {button("btnB1", 0, 2000, buttonLabels(), 3)}, {"show", "hide"}), clip("C", {button("btnC1", 2000, 2000)}),
		button("help", 3000, 3000)};
}

// A state that writes each callback as "name.callback" into a log shared with the other states, so
// that one list shows the order across all of them. The log is held by reference and must outlive
// the state.
class RecordingState : public MenuFX::State
{
public:
	RecordingState(const char* name, Lines& log) : State(name), Log(log) {}

	void onRegister() override { note("onRegister"); }
	void onPush() override { note("onPush"); }
	void onPop() override { note("onPop"); }
	void onActivate() override { note("onActivate"); }
	void onDeactivate() override { note("onDeactivate"); }
	void onUpdate() override { note("onUpdate"); }
	void onUpdateCovered() override { note("onUpdateCovered"); }
	void OnEvent(RenderFX::Event& event) override
	{
		// The name comes from the event, not from the target, so the log shows whatever the sender
		// put there, such as "B.OnEvent EVENT_PRESS help".
		note(std::string("OnEvent ") + RenderFX::EventTypeNames[event.type] + " " + event.targetName);
	}
	void OnFSCommand(const char* command, const char* arguments) override
	{
		note(std::string("OnFSCommand ") + command + " " + arguments);
	}
	bool CanHandleEvent(RenderFX::Event& event) override
	{
		(void)event;
		// Asking is not logged; only the answer can be set, through Accept.
		return Accept;
	}

	bool Accept = true;

private:
	void note(const std::string& what) { Log.push_back(std::string(GetName()) + "." + what); }
	Lines& Log;
};

// Loads the menu movie and registers the states A, B and C for each test. The facade is given
// plain pointers to the states, so it has to be unloaded before they are replaced or destroyed.
class MenuFXTest : public RenderFXFixture
{
protected:
	void SetUp() override
	{
		RenderFXFixture::SetUp();
		Files.add("menu.swf", MenuMovieBuilder().build(Movie));
		ASSERT_TRUE(Menu.Load("menu.swf"));
		A = std::make_unique<RecordingState>("A", traces());
		B = std::make_unique<RecordingState>("B", traces());
		C = std::make_unique<RecordingState>("C", traces());
		// With no path given, a state finds its clip by its own name.
		for (RecordingState* state : {A.get(), B.get(), C.get()})
			ASSERT_TRUE(Menu.RegisterState(state, nullptr));
		// Drops the onRegister lines, so each test starts from an empty log.
		traces().clear();
	}
	void TearDown() override
	{
		// Unloading makes the menu forget its states while A, B and C still exist.
		Menu.Unload();
		RenderFXFixture::TearDown();
	}

	// "(none)" keeps a missing root apart from a root whose name is empty, which is what the table
	// expects once the stack is empty.
	std::string rootName() { return Menu.GetMenuRoot() ? Menu.GetMenuRoot()->get_name().c_str() : "(none)"; }
	// x and y are pixels; state is 1 for a finger down and 0 for up. Samples go to controller 0.
	void touch(float x, float y, int state)
	{
		RenderFX::Cursor cursor;
		cursor.x = x;
		cursor.y = y;
		cursor.state = state;
		Menu.UpdateCursor(cursor, 0);
	}
	RenderFX::Event eventOn(const char* path)
	{
		RenderFX::Event event;
		// The target decides which state gets the event; targetName only feeds the log.
		event.target = Menu.Find(path);
		event.targetName = path;
		event.type = RenderFX::EVENT_PRESS;
		return event;
	}

	std::vector<SMenuClip> Movie = menuMovie();
	MenuFX Menu;
	std::unique_ptr<RecordingState> A, B, C;
};

} // namespace

TEST_F(MenuFXTest, CallOrdersStatusesAndLabelsOfTheStack)
{
	using S = MenuFX::State;
	enum EOp
	{
		PUSH_A,
		PUSH_B,
		SWITCH_B,
		POP,
		UPDATE
	};
	struct SCase
	{
		const char* what;
		int behavior;
		std::vector<EOp> ops;
		Lines expected;
		int statusA, statusB;
		int depth;
		const char* root;
		bool visibleA, visibleB;
	};
	// Lines with a dot are callbacks, lines with a colon are labels that a clip moved to.
	const Lines pushA = {"A.onPush", "A.onActivate", "A:show"};
	// head is taken by value, so the shared prefix stays unchanged for the other rows.
	auto with = [](Lines head, const Lines& tail) {
		head.insert(head.end(), tail.begin(), tail.end());
		return head;
	};
	// A push deactivates the covered state before the new one gets onPush and onActivate; a pop
	// deactivates and pops the top before the state below is activated. A switch finishes with the
	// old state first: A.onDeactivate, A.onPop, B.onPush, B.onActivate, and the depth stays 1.
	// Labels follow the callbacks of their operation, A's before B's whichever clip was told
	// first, because that is the order the watch is given.
	const SCase cases[] = {
		{"push A, push B, pop", 0, {PUSH_A, PUSH_B, POP, UPDATE},
			with(pushA, {"A.onDeactivate", "B.onPush", "B.onActivate", "A:focus_out", "B:show", "B.onDeactivate", "B.onPop",
							"A.onActivate", "A:focus_in", "B:hide", "A.onUpdate"}),
			S::STATE_RESUMED, S::STATE_HIDING, 1, "A", true, false},
		{"switch A to B: A leaves, the depth stays", 0, {PUSH_A, SWITCH_B, UPDATE},
			with(pushA, {"A.onDeactivate", "A.onPop", "B.onPush", "B.onActivate", "A:hide", "B:show", "B.onUpdate"}),
			S::STATE_HIDING, S::STATE_SHOWN, 1, "B", false, true},
		{"popping the last state gives the movie back", 0, {PUSH_A, POP, UPDATE},
			with(pushA, {"A.onDeactivate", "A.onPop", "A:hide"}), S::STATE_HIDING, S::STATE_IDLE, 0, "", false, false},
		{"without focus_out a covered clip hides, without focus_in it shows", 0, {PUSH_B, PUSH_A, POP},
			{"B.onPush", "B.onActivate", "B:show", "B.onDeactivate", "A.onPush", "A.onActivate", "A:show", "B:hide",
				"A.onDeactivate", "A.onPop", "B.onActivate", "A:hide", "B:show"},
			S::STATE_HIDING, S::STATE_RESUMED, 1, "B", true, true},
		{"a state pushed twice is on the stack twice", 0, {PUSH_A, PUSH_B, PUSH_A},
			with(pushA, {"A.onDeactivate", "B.onPush", "B.onActivate", "A:focus_out", "B:show", "B.onDeactivate", "A.onPush",
							"A.onActivate", "A:show", "B:hide"}),
			S::STATE_SHOWN, S::STATE_HIDING, 3, "A", true, true},
		{"no transitions: no labels, the popped clip still hidden", RenderFX::INPUT_NO_TRANSITIONS,
			{PUSH_A, PUSH_B, POP, POP, UPDATE},
			{"A.onPush", "A.onActivate", "A.onDeactivate", "B.onPush", "B.onActivate", "B.onDeactivate", "B.onPop",
				"A.onActivate", "A.onDeactivate", "A.onPop"},
			S::STATE_HIDING, S::STATE_HIDING, 0, "", false, false},
	};
	for (const SCase& c : cases)
	{
		// Each row needs a fresh movie and an empty stack, so the fixture is taken down and set up
		// again inside the one test.
		TearDown();
		SetUp();
		// Set for each row, 0 included, so no flag carries over from the row before.
		Menu.SetInputBehavior(c.behavior);
		// Made after the reload, since it has to watch the clips of the new movie.
		LabelWatch labels(Menu, Movie, {"A", "B"});
		for (EOp op : c.ops)
		{
			switch (op)
			{
			case PUSH_A: EXPECT_TRUE(Menu.PushMenu("A")); break;
			case PUSH_B: EXPECT_TRUE(Menu.PushMenu("B")); break;
			case SWITCH_B: EXPECT_TRUE(Menu.SwitchMenu("B")); break;
			case POP: Menu.PopMenu(); break;
			case UPDATE: Menu.Update(34, false); break;
			}
			// Noting after every operation keeps each label next to the callbacks that caused it;
			// a single note at the end would lose the labels in between.
			labels.note(traces());
		}
		EXPECT_EQ(traces(), c.expected) << c.what;
		// Comparing the names rather than the numbers makes a failure readable.
		EXPECT_STREQ(S::StatusNames[A->GetStatus()], S::StatusNames[c.statusA]) << c.what;
		EXPECT_STREQ(S::StatusNames[B->GetStatus()], S::StatusNames[c.statusB]) << c.what;
		EXPECT_EQ(Menu.GetStack().size(), c.depth) << c.what;
		EXPECT_EQ(rootName(), c.root) << c.what;
		EXPECT_EQ(Menu.GetCurrentState() == nullptr, c.depth == 0) << c.what;
		EXPECT_EQ(A->GetCharacter()->get_visible(), c.visibleA) << c.what;
		EXPECT_EQ(B->GetCharacter()->get_visible(), c.visibleB) << c.what;
	}
}

TEST_F(MenuFXTest, AHidingClipWaitsForThePendingClick)
{
	ASSERT_TRUE(Menu.PushMenu("A"));
	ASSERT_TRUE(Menu.PushMenu("B"));
	touch(25, 125, 1); // btnB1
	touch(25, 125, 0);
	// The finger is up, but the click waits for the three frames of "released".
	ASSERT_NE(Menu.GetController(0).m_pendingClick.get_ptr(), nullptr);
	Menu.PopMenu();
	vecta::character* clipB = B->GetCharacter();
	bool heldByTheClick = false;
	// The limit of 10 ends the loop if the click never fires.
	for (int updates = 0; Menu.GetController(0).m_pendingClick && updates < 10; ++updates)
	{
		EXPECT_TRUE(clipB->get_visible());
		// Cleared before each update, so after the loop the log holds only the update in which the
		// click fired.
		traces().clear();
		Menu.Update(34, false);
		// "hide" has one frame and "released" three, so the hiding clip can stop while the click
		// is still pending. It must remain visible then, or the button would vanish before its
		// click.
		if (Menu.GetController(0).m_pendingClick && clipB->get_play_state() == vecta::character::STOP)
			heldByTheClick = clipB->get_visible();
	}
	EXPECT_TRUE(heldByTheClick) << "the hide stopped while the click was pending";
	EXPECT_FALSE(clipB->get_visible());
	// B left the stack: its button's click goes to the top.
	EXPECT_EQ(traces(), (Lines{"A.OnEvent EVENT_CLICKED btnB1", "A.onUpdate"}));
}

TEST_F(MenuFXTest, KeepFocusGivesTheFirstButtonAndRestoresTheSavedOne)
{
	Menu.SetInputBehavior(RenderFX::INPUT_KEEP_FOCUS);
	ASSERT_TRUE(Menu.PushMenu("A"));
	EXPECT_EQ(Menu.GetFocus(0), Menu.Find("A.btnA1"));
	// Moving to the second button matters: restoring btnA1 could not be told from giving the
	// default focus again.
	Menu.SetFocus("A.btnA2", 0);
	ASSERT_TRUE(Menu.PushMenu("B"));
	EXPECT_EQ(Menu.GetFocus(0), Menu.Find("B.btnB1"));
	EXPECT_EQ(A->GetSavedFocus(), Menu.Find("A.btnA2"));
	Menu.PopMenu();
	EXPECT_EQ(Menu.GetFocus(0), Menu.Find("A.btnA2"));

	// A clip without buttons clears the focus.
	RecordingState help("help", traces());
	ASSERT_TRUE(Menu.RegisterState(&help, "help"));
	ASSERT_TRUE(Menu.PushMenu("help"));
	EXPECT_EQ(Menu.GetFocus(0), nullptr);
	// help is a local and dies before TearDown, so the menu has to let go of it here.
	Menu.Unload();
}

TEST_F(MenuFXTest, DisableCoveredEnablesOnlyTheTopClip)
{
	Menu.SetInputBehavior(RenderFX::INPUT_DISABLE_COVERED);
	// The cast relies on the state's clip being a sprite, which holds for A and B.
	auto enabled = [](MenuFX::State& state) {
		return static_cast<vecta::sprite_instance*>(state.GetCharacter())->get_enabled();
	};
	ASSERT_TRUE(Menu.PushMenu("A"));
	ASSERT_TRUE(Menu.PushMenu("B"));
	EXPECT_FALSE(enabled(*A));
	EXPECT_TRUE(enabled(*B));
	Menu.PopMenu();
	EXPECT_TRUE(enabled(*A));
	// The popped clip stays disabled, though it is no longer covered by anything.
	EXPECT_FALSE(enabled(*B));
}

TEST_F(MenuFXTest, EventsGoToTheStateWhoseClipHoldsTheTarget)
{
	RenderFX::Event onA = eventOn("A.btnA1");
	EXPECT_TRUE(Menu.CanHandleEvent(onA)); // an empty stack takes everything
	// With no state on the stack the event is dropped, so the log stays empty.
	Menu.SendEvent(onA);
	EXPECT_TRUE(traces().empty());

	ASSERT_TRUE(Menu.PushMenu("A"));
	ASSERT_TRUE(Menu.PushMenu("B"));
	traces().clear();
	RenderFX::Event onB = eventOn("B.btnB1");
	// "help" lies in neither A nor B; such an event goes to the top state, here B.
	RenderFX::Event outside = eventOn("help");
	Menu.SendEvent(onA);
	Menu.SendEvent(onB);
	Menu.SendEvent(outside);
	// The question goes to the state that owns the target, so A's refusal leaves events on B
	// alone, even though B is on top.
	A->Accept = false;
	EXPECT_FALSE(Menu.CanHandleEvent(onA));
	EXPECT_TRUE(Menu.CanHandleEvent(onB));
	EXPECT_EQ(Menu.GetStateHandler(Menu.Find("A")), A.get());
	// The top state is updated first, then the covered one through its own callback.
	Menu.Update(34, false);
	EXPECT_EQ(traces(), (Lines{"A.OnEvent EVENT_PRESS A.btnA1", "B.OnEvent EVENT_PRESS B.btnB1", "B.OnEvent EVENT_PRESS help",
							"B.onUpdate", "A.onUpdateCovered"}));
}

TEST_F(MenuFXTest, ProgrammingErrorsStopAndMissingClipsAreLogged)
{
	// In a debug build the call runs in a child process that must die with a matching message;
	// with NDEBUG it simply runs here and no death is expected.
	EXPECT_DEBUG_DEATH(Menu.PushMenu("nothing"), "state");
	// The message is matched as a regular expression, so its parentheses are escaped.
	EXPECT_DEBUG_DEATH(Menu.PopMenu(), "m_stack.size\\(\\) > 0");
	EXPECT_EQ(Menu.GetState("nothing"), nullptr);
	EXPECT_EQ(Menu.GetState("B"), B.get());

	RecordingState lost("lost", traces());
	// False only reports the missing clip. The state is registered all the same, which the push
	// below depends on.
	EXPECT_FALSE(Menu.RegisterState(&lost, "a.nothing"));
	EXPECT_TRUE(Log.contains("a.nothing"));
	traces().clear();
	EXPECT_TRUE(Menu.PushMenu("lost"));
	Menu.PopMenu();
	// The callbacks come in full without a clip; only labels are absent.
	EXPECT_EQ(traces(), (Lines{"lost.onPush", "lost.onActivate", "lost.onDeactivate", "lost.onPop"}));
	Menu.Unload();
	EXPECT_EQ(Menu.GetState("A"), nullptr);
}

TEST_F(MenuFXTest, TheStackRunsWithoutAMovie)
{
	MenuFX empty;
	EXPECT_FALSE(empty.Load("missing.swf"));
	RecordingState state("Main", traces());
	// There is no movie to find a clip in, yet the state can still be pushed by name.
	EXPECT_FALSE(empty.RegisterState(&state, "dummy"));
	EXPECT_TRUE(empty.PushMenu("Main"));
	RenderFX::Cursor cursor;
	empty.UpdateCursor(cursor, 0);
	empty.Update(34, true);
	EXPECT_EQ(empty.GetCurrentState(), &state);
	empty.PopMenu();
	EXPECT_EQ(empty.GetCurrentState(), nullptr);
}

TEST_F(MenuFXTest, TheMoviesFSCommandsReachTheListenerAndTheTopState)
{
	// send = function() { fscommand("UpdateAbout", "page 2"); }
	SwfActions script;
	// Running the script only defines the function: the code up to "endSend" is its body and is
	// skipped until something calls send.
	script.defineFunction("send", {}, "endSend").getUrl("FSCommand:UpdateAbout", "page 2").label("endSend");
	Files.add("fs.swf", MenuMovieBuilder().build(Movie, &script));

	struct SListener : RenderFX::EventListener
	{
		Lines commands;
		void OnEvent(RenderFX::Event&) override {}
		void OnFSCommand(const char* command, const char* arguments) override
		{
			commands.push_back(std::string(command) + " " + arguments);
		}
		bool CanHandleEvent(RenderFX::Event&) override { return true; }
	} listener;
	ASSERT_TRUE(Fx.Load("fs.swf"));
	frame(); // defines send
	EXPECT_TRUE(Fx.InvokeASCallback(Fx.GetFlashRoot(), "send", nullptr, 0)); // no listener: nothing
	Fx.SetEventListener(&listener);
	EXPECT_TRUE(Fx.InvokeASCallback(Fx.GetFlashRoot(), "send", nullptr, 0));
	EXPECT_EQ(listener.commands, (Lines{"UpdateAbout page 2"}));

	// Fx and Menu now each play their own copy of the same file.
	ASSERT_TRUE(Menu.Load("fs.swf"));
	// Runs the first frame, which defines send in this copy.
	Menu.Update(34, false);
	RecordingState main("Main", traces());
	// The state's name and its clip's path may differ: it is pushed as "Main" and owns the clip A.
	ASSERT_TRUE(Menu.RegisterState(&main, "A"));
	traces().clear();
	Menu.InvokeASCallback(Menu.GetFlashRoot(), "send", nullptr, 0); // an empty stack: nothing
	ASSERT_TRUE(Menu.PushMenu("Main"));
	Menu.InvokeASCallback(Menu.GetFlashRoot(), "send", nullptr, 0);
	EXPECT_EQ(traces(), (Lines{"Main.onPush", "Main.onActivate", "Main.OnFSCommand UpdateAbout page 2"}));
	// Still the one command sent through Fx; the one sent through Menu went to its top state.
	EXPECT_EQ(listener.commands.size(), 1u) << "each movie reaches its own facade";
	Menu.Unload();
}

// The facade's touch input over writer-made buttons: scripted cursor samples per controller,
// each row checked as one log of listener events, labels played and ActionScript handler calls.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderFXTestSupport.h"
#include "vecta/sprite_instance.h"

using namespace vecta_test;

namespace
{

// Pixels: btnA covers (0..50, 0..50), btnB (100..150, 0..50), btnPlain (0..50, 100..150),
// btnOff (100..150, 100..150, disabled by the test), btnText (0..100, 170..190).
constexpr float kOnA[] = {25, 25};
constexpr float kOnB[] = {125, 25};
constexpr float kOnPlain[] = {25, 125};
constexpr float kOnOff[] = {125, 125};
// The field is placed at 3400 twips, which is 170 pixels, and is 20 pixels high.
constexpr float kOnText[] = {25, 180};
// Right of every box, the widest of which ends at 150, and below the top row, which ends at 50.
constexpr float kOnNothing[] = {180, 60};

// Dragging has no entry: EVENT_DRAG has no script method, so it shows up in the logs without a
// handler line.
const char* const kHandlerMethods[] = {"on_focus_in", "on_focus_out", "on_clicked", "onPress", "onRelease",
	"onReleaseOutside", "onRollOver", "onRollOut", "onDragOver", "onDragOut"};

// btnA and btnB have two frames per label, so a click has to wait for "released" to finish.
// btnPlain has no labels and clicks at once.
std::vector<SMenuClip> inputMovie()
{
	// The field first: a clip answers the entity of the last child it tested.
	return {placed(textField("btnText"), 0, 3400), button("btnA", 0, 0, buttonLabels(), 2),
		button("btnB", 2000, 0, buttonLabels(), 2), button("btnPlain", 0, 2000), button("btnOff", 2000, 2000, buttonLabels())};
}

//! name.method = function() { trace("name.method"); } for every handler method on names.
SwfActions handlerScript(const std::vector<std::string>& names)
{
	SwfActions script;
	int n = 0;
	for (const std::string& name : names)
	{
		for (const char* method : kHandlerMethods)
		{
			// All functions are written into one script, so each needs an end label of its own.
			const std::string end = "end" + std::to_string(n++);
			// SetMember needs object, name and value on the stack. A function without a name is
			// left there as a value, which makes it the third.
			script.getVariable(name).push({method}).defineFunction("", {}, end);
			script.trace(name + "." + method).label(end).op(SwfOp::SetMember);
		}
	}
	// A text field's methods are looked up in its parent clip, with the field as this. Mouse
	// handlers there would make the parent take the touches, so only these two.
	for (const char* method : {"on_focus_in", "on_clicked"})
	{
		const std::string end = std::string("endRoot") + method;
		script.defineFunction(method, {}, end);
		// Prints the handler's name and then this._name, for example "_root.on_clicked btnText",
		// which proves both where the method was found and what it ran on.
		script.push({std::string("_root.") + method + " "}).push({"this"}).op(SwfOp::GetVariable);
		script.push({"_name"}).op(SwfOp::GetMember).op(SwfOp::Add2).op(SwfOp::Trace).label(end);
	}
	return script;
}

//! Records every event into the shared log; refuses or handles the types it is told to.
class RecordingListener : public RenderFX::EventListener
{
public:
	explicit RecordingListener(std::vector<std::string>& log) : Lines(log) {}
	void OnEvent(RenderFX::Event& event) override
	{
		// Controller 0 gets no suffix, the others do: "EVENT_PRESS btnB c1".
		Lines.push_back(std::string(RenderFX::EventTypeNames[event.type]) + " " + event.targetName +
			(event.controller ? " c" + std::to_string(event.controller) : std::string()));
		// Written for every event, so it is true for the one chosen type and false for the rest.
		event.handled = Handle == event.type;
	}
	void OnFSCommand(const char* command, const char* arguments) override
	{
		Lines.push_back(std::string("fscommand ") + command + " " + arguments);
	}
	bool CanHandleEvent(RenderFX::Event& event) override { return Refuse != event.type; }

	// -1 matches no event type, so by default nothing is refused and nothing is marked as handled.
	int Refuse = -1;
	int Handle = -1;

private:
	std::vector<std::string>& Lines;
};

// One step of a script: a cursor sample for one controller, or an advance of the movie, which uses
// none of the other fields.
struct SStep
{
	enum EKind
	{
		TOUCH,
		UPDATE
	} kind;
	int controller;
	float x, y;
	int state;
};

// at points to two floats, x and y in pixels, as in the constants above.
SStep down(const float* at, int controller = 0)
{
	return SStep{SStep::TOUCH, controller, at[0], at[1], 1};
}
SStep up(const float* at, int controller = 0)
{
	return SStep{SStep::TOUCH, controller, at[0], at[1], 0};
}
SStep update()
{
	return SStep{SStep::UPDATE, 0, 0, 0, 0};
}

class RenderFXInputTest : public RenderFXFixture
{
protected:
	void SetUp() override
	{
		RenderFXFixture::SetUp();
		Movie = inputMovie();
		// Only btnA gets handlers, so events on btnB appear in the log without script lines.
		const SwfActions script = handlerScript({"btnA"});
		ASSERT_TRUE(load(Movie, &script));
		// The handlers exist only once the first frame has run its script.
		frame();
		traces().clear();
		static_cast<vecta::sprite_instance*>(Fx.Find("btnOff"))->set_enabled(false);
	}

	//! Runs the steps; the log holds events, handler traces and, after each step, the labels
	//! that the buttons moved to.
	std::vector<std::string> run(const std::vector<SStep>& steps)
	{
		// Only these two are watched; a label played on another button would not appear.
		LabelWatch labels(Fx, Movie, {"btnA", "btnB"});
		for (const SStep& step : steps)
		{
			if (step.kind == SStep::UPDATE)
				Fx.Update(34, false);
			else
			{
				RenderFX::Cursor cursor;
				cursor.x = step.x;
				cursor.y = step.y;
				cursor.state = step.state;
				Fx.UpdateCursor(cursor, step.controller);
			}
			// The labels of a step come after all events of that step, which is why "btnA:pressed"
			// ends the press.
			labels.note(traces());
		}
		// Returns the whole log, including lines from before the call; clear it first when only
		// the new ones matter.
		return traces();
	}

	std::vector<SMenuClip> Movie;
};

using Lines = std::vector<std::string>;

} // namespace

TEST_F(RenderFXInputTest, EventScripts)
{
	struct SCase
	{
		const char* what;
		int behavior;
		bool listener;
		int refuse, handle;
		std::vector<SStep> steps;
		Lines expected;
		// Null expects no focus, an empty string leaves the focus unchecked, and any other text is
		// the expected name.
		const char* focusAfter; //!< controller 0's focus at the end
	};
	// A touch that starts away from the last sample counts as moved: it drags over its target.
	const Lines pressA = {"EVENT_FOCUS_IN btnA", "btnA.on_focus_in", "EVENT_ROLL_OVER btnA", "btnA.onRollOver",
		"EVENT_DRAG_OVER btnA", "btnA.onDragOver", "EVENT_PRESS btnA", "btnA.onPress", "btnA:pressed"};
	auto with = [](Lines head, const Lines& tail) {
		head.insert(head.end(), tail.begin(), tail.end());
		return head;
	};
	const int none = -1;
	// In the first row the release starts "released", and the update brings it to its stop, so the
	// click comes last. Rows without an update after the release on btnA show no click, except
	// under no transitions. In the wait-for-click row the first touch on btnB leaves no line. The
	// second gives EVENT_PRESS btnB but no EVENT_DRAG_OVER, since the ignored samples already lay
	// at that place. A handled press skips btnA.onPress and still plays its label.
	const SCase cases[] = {
		{"press and release: the click follows the stopped animation", 0, true, none, none,
			{down(kOnA), up(kOnA), update()},
			with(pressA, {"EVENT_RELEASE btnA", "btnA.onRelease", "btnA:released", "EVENT_CLICKED btnA", "btnA.on_clicked"}),
			"btnA"},
		{"without released or clicked labels the click comes at once", 0, true, none, none, {down(kOnPlain), up(kOnPlain)},
			{"EVENT_FOCUS_IN btnPlain", "EVENT_ROLL_OVER btnPlain", "EVENT_DRAG_OVER btnPlain", "EVENT_PRESS btnPlain",
				"EVENT_RELEASE btnPlain", "EVENT_CLICKED btnPlain"},
			"btnPlain"},
		{"press, slide off, release outside: no click, no focus", 0, true, none, none,
			{down(kOnA), down(kOnNothing), up(kOnNothing), update()},
			with(pressA, {"EVENT_DRAG_OUT btnA", "btnA.onDragOut", "EVENT_DRAG btnA", "EVENT_RELEASE_OUTSIDE btnA",
							 "btnA.onReleaseOutside", "EVENT_FOCUS_OUT btnA", "btnA.on_focus_out", "btnA:focus_out"}),
			nullptr},
		{"a refused focus-in leaves no focus and plays nothing", 0, true, RenderFX::EVENT_FOCUS_IN, none,
			{down(kOnA), up(kOnA)}, {}, nullptr},
		{"a handled event keeps its script from running", 0, true, none, RenderFX::EVENT_PRESS, {down(kOnA)},
			{"EVENT_FOCUS_IN btnA", "btnA.on_focus_in", "EVENT_ROLL_OVER btnA", "btnA.onRollOver", "EVENT_DRAG_OVER btnA",
				"btnA.onDragOver", "EVENT_PRESS btnA", "btnA:pressed"},
			"btnA"},
		{"no listener: straight to the scripts", 0, false, none, none, {down(kOnA), up(kOnA)},
			{"btnA.on_focus_in", "btnA.onRollOver", "btnA.onDragOver", "btnA.onPress", "btnA:pressed", "btnA.onRelease",
				"btnA:released"},
			"btnA"},
		{"wait for click: samples are ignored until the click fired", RenderFX::INPUT_WAIT_FOR_CLICK, true, none, none,
			{down(kOnA), up(kOnA), down(kOnB), up(kOnB), update(), down(kOnB)},
			with(pressA, {"EVENT_RELEASE btnA", "btnA.onRelease", "btnA:released", "EVENT_CLICKED btnA", "btnA.on_clicked",
							 "EVENT_FOCUS_OUT btnA", "btnA.on_focus_out", "EVENT_FOCUS_IN btnB", "EVENT_ROLL_OUT btnA",
							 "btnA.onRollOut", "EVENT_ROLL_OVER btnB", "EVENT_PRESS btnB", "btnA:focus_out",
							 "btnB:pressed"}),
			"btnB"},
		{"no transitions: no labels, no focus events, an immediate click", RenderFX::INPUT_NO_TRANSITIONS, true, none, none,
			{down(kOnA), up(kOnA), update()},
			{"EVENT_ROLL_OVER btnA", "btnA.onRollOver", "EVENT_DRAG_OVER btnA", "btnA.onDragOver", "EVENT_PRESS btnA",
				"btnA.onPress", "EVENT_RELEASE btnA", "btnA.onRelease", "EVENT_CLICKED btnA", "btnA.on_clicked"},
			"btnA"},
		{"a disabled btn clip takes no touch", 0, true, none, none, {down(kOnOff), up(kOnOff)}, {}, ""},
		{"a btn text field takes touches", 0, true, none, none, {down(kOnText), up(kOnText)},
			{"EVENT_FOCUS_IN btnText", "_root.on_focus_in btnText", "EVENT_ROLL_OVER btnText", "EVENT_DRAG_OVER btnText",
				"EVENT_PRESS btnText", "EVENT_RELEASE btnText", "EVENT_CLICKED btnText", "_root.on_clicked btnText"},
			"btnText"},
		{"the game's behaviour: focus follows the touch during a press",
			RenderFX::INPUT_FOCUS_FOLLOWS_TOUCH | RenderFX::INPUT_HIT_WHOLE_MOVIE, true, none, none,
			{down(kOnA), down(kOnB), up(kOnB)},
			with(pressA, {"EVENT_FOCUS_OUT btnA", "btnA.on_focus_out", "EVENT_FOCUS_IN btnB", "EVENT_ROLL_OUT btnA",
							 "btnA.onRollOut", "EVENT_ROLL_OVER btnB", "EVENT_DRAG_OVER btnB", "EVENT_DRAG btnB",
							 "btnA:focus_out", "btnB:focus_in", "EVENT_RELEASE btnB", "btnB:released"}),
			"btnB"},
		{"focus on press: a touch that is not down takes no focus", RenderFX::INPUT_FOCUS_ON_PRESS, true, none, none,
			{up(kOnA), down(kOnA)},
			// The roll-over follows the touch: it rolls out of btnA and over it again.
			{"EVENT_FOCUS_IN btnA", "btnA.on_focus_in", "EVENT_ROLL_OUT btnA", "btnA.onRollOut", "EVENT_ROLL_OVER btnA", "btnA.onRollOver", "EVENT_PRESS btnA",
				"btnA.onPress", "btnA:pressed"},
			"btnA"},
		{"keep focus: a release off the pressed button still releases it", RenderFX::INPUT_KEEP_FOCUS, true, none, none,
			{down(kOnA), down(kOnNothing), up(kOnNothing)},
			with(pressA, {"EVENT_DRAG_OUT btnA", "btnA.onDragOut", "EVENT_DRAG btnA", "EVENT_RELEASE btnA", "btnA.onRelease",
							 "btnA:released"}),
			"btnA"},
		{"without the game's behaviour the pressed focus stays", 0, true, none, none, {down(kOnA), down(kOnB), up(kOnB)},
			with(pressA, {"EVENT_DRAG_OUT btnA", "btnA.onDragOut", "EVENT_DRAG btnA", "EVENT_RELEASE_OUTSIDE btnA",
							 "btnA.onReleaseOutside", "EVENT_FOCUS_OUT btnA", "btnA.on_focus_out", "btnA:focus_out"}),
			nullptr},
	};
	// One listener serves all rows. It keeps a reference to the fixture's log, which SetUp empties
	// in place.
	RecordingListener listener(traces());
	for (const SCase& c : cases)
	{
		// The old movie goes before SetUp loads a new one, so no press, focus or pending click
		// reaches the next row.
		Fx.Unload();
		SetUp();
		// Both are assigned in every row, so a choice made for one row doesn't reach the next.
		listener.Refuse = c.refuse;
		listener.Handle = c.handle;
		// Set after SetUp, so nothing that happens during loading is recorded.
		Fx.SetEventListener(c.listener ? &listener : nullptr);
		Fx.SetInputBehavior(c.behavior);
		EXPECT_EQ(run(c.steps), c.expected) << c.what;
		vecta::character* focus = Fx.GetFocus(0);
		if (!c.focusAfter)
		{
			EXPECT_EQ(focus, nullptr) << c.what;
		}
		else if (c.focusAfter[0])
		{
			EXPECT_STREQ(focus ? focus->get_name().c_str() : "(none)", c.focusAfter) << c.what;
		}
	}
}

TEST_F(RenderFXInputTest, TwoControllersHoldTwoFocusesAtOnce)
{
	std::vector<std::string>& log = traces();
	RecordingListener listener(log);
	Fx.SetEventListener(&listener);
	// Neither touch is lifted, so both presses are held together.
	run({down(kOnA, 0), down(kOnB, 1)});
	EXPECT_STREQ(Fx.GetFocus(0)->get_name().c_str(), "btnA");
	EXPECT_STREQ(Fx.GetFocus(1)->get_name().c_str(), "btnB");
	EXPECT_NE(std::find(log.begin(), log.end(), "EVENT_PRESS btnB c1"), log.end());
	// Had the second controller taken over the focus, btnA would have lost it with this event.
	EXPECT_EQ(std::find(log.begin(), log.end(), "EVENT_FOCUS_OUT btnA"), log.end());
	EXPECT_TRUE(Fx.GetController(1).m_pressed.get_ptr() == Fx.GetFocus(1));

	Fx.Unload();
	// Unloading clears the state of every controller checked here, not just the first one's.
	EXPECT_EQ(Fx.GetController(1).m_focus.get_ptr(), nullptr);
}

TEST_F(RenderFXInputTest, EventsCarryTheTouchInTheTargetsTwips)
{
	struct SLast : RenderFX::EventListener
	{
		RenderFX::Event last;
		// Each event replaces the one before, so after a press the last one kept is EVENT_PRESS.
		void OnEvent(RenderFX::Event& event) override { last = event; }
		void OnFSCommand(const char*, const char*) override {}
		bool CanHandleEvent(RenderFX::Event&) override { return true; }
	} listener;
	Fx.SetEventListener(&listener);
	run({down(kOnB)});
	EXPECT_EQ(listener.last.type, RenderFX::EVENT_PRESS);
	// 125 pixels are 2500 twips; btnB stands at x 2000, which leaves 500 in its own space. Its y
	// is 0, so nothing is subtracted below.
	EXPECT_FLOAT_EQ(listener.last.x, 125 * 20 - 2000);
	EXPECT_FLOAT_EQ(listener.last.y, 25 * 20);
	EXPECT_EQ(listener.last.cursorState, 1);
	EXPECT_EQ(listener.last.path[0], '\0');
}

TEST_F(RenderFXInputTest, TheBtnRuleDecidesWhoTakesTouches)
{
	vecta::character* off = Fx.Find("btnOff");
	vecta::character* a = Fx.Find("btnA");
	EXPECT_TRUE(RenderFX::sprite_can_handle_mouse_event_callback(a));
	EXPECT_FALSE(RenderFX::sprite_can_handle_mouse_event_callback(off));
	EXPECT_TRUE(RenderFX::sprite_can_handle_mouse_event_callback(Fx.Find("btnText")));
	// The root is a sprite too, but it is not named as a button.
	EXPECT_FALSE(RenderFX::sprite_can_handle_mouse_event_callback(Fx.GetFlashRoot()));
	// A null character is answered with false rather than being an error.
	EXPECT_FALSE(RenderFX::sprite_can_handle_mouse_event_callback(nullptr));
	EXPECT_EQ(std::string(RenderFX::EventTypeNames[RenderFX::EVENT_DRAG_OUT]), "EVENT_DRAG_OUT");
	EXPECT_EQ(RenderFX::GetEventMethod(RenderFX::EVENT_DRAG), nullptr);
	// A number outside the event types also gives null.
	EXPECT_EQ(RenderFX::GetEventMethod(99), nullptr);
}

TEST_F(RenderFXInputTest, AControllerOutsideZeroToThreeIsAProgrammingError)
{
	RenderFX::Cursor cursor;
	// 4 is the first number above the range, and -1 below is the first one under it.
	EXPECT_DEBUG_DEATH(Fx.UpdateCursor(cursor, 4), "controllerID >= 0 && controllerID < CONTROLLER_COUNT");
	EXPECT_DEBUG_DEATH(Fx.SetFocus(Fx.Find("btnA"), -1), "controllerID >= 0 && controllerID < CONTROLLER_COUNT");
}

TEST_F(RenderFXInputTest, AButtonDisabledDuringItsPressGetsNoFurtherEvents)
{
	RecordingListener listener(traces());
	Fx.SetEventListener(&listener);
	run({down(kOnA)});
	// Makes sure that a press is really held; otherwise the silence checked below would prove
	// nothing.
	ASSERT_TRUE(Fx.GetController(0).m_pressed.get_ptr() == Fx.Find("btnA"));
	Fx.SetEnabled("btnA", false);
	// run returns the whole log, so the lines of the first press have to go.
	traces().clear();
	// The steps cover both the release of the old press and a complete new touch on the disabled
	// button.
	EXPECT_EQ(run({up(kOnA), down(kOnA), up(kOnA)}), (Lines{}));
	EXPECT_EQ(Fx.GetController(0).m_pressed.get_ptr(), nullptr);
}

TEST_F(RenderFXInputTest, LoadingAnotherMovieForgetsTheOldMoviesFocus)
{
	// Two controllers take focus on two kinds of target, a clip and a text field. No update
	// follows, so the click on btnA is still pending when the next movie is loaded.
	run({down(kOnA, 0), up(kOnA, 0), down(kOnText, 1), up(kOnText, 1)});
	ASSERT_NE(Fx.GetFocus(0), nullptr);
	ASSERT_NE(Fx.GetFocus(1), nullptr);
	// A weak pointer doesn't keep the clip alive, so it turns null when the last owner lets go.
	vecta::weak_ptr<vecta::character> oldFocus(Fx.GetFocus(0));
	const SwfActions script = handlerScript({"btnA"});
	ASSERT_TRUE(load(Movie, &script, "menu_next.swf"));
	EXPECT_EQ(Fx.GetFocus(0), nullptr);
	EXPECT_EQ(Fx.GetFocus(1), nullptr);
	EXPECT_EQ(oldFocus.get_ptr(), nullptr) << "the old movie's clip dies with its player";
	frame();
	traces().clear();
	// If controller 0 still held the old btnA, moving the focus to btnB would run that clip's
	// on_focus_out and leave its trace in the log.
	run({down(kOnB, 0), up(kOnB, 0)});
	EXPECT_EQ(std::count(traces().begin(), traces().end(), "btnA.on_focus_out"), 0);
}

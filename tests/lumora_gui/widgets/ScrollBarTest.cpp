// Scroll bars: their defaults and limits, slider geometry, arrows, keys and the wheel, the tray
// walk on the real clock, layout after a resize, bars too short for a tray, and attributes.
#include <vector>

#include <gtest/gtest.h>

#include "brix/Clock.h"
#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUIScrollBar.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A vertical bar 20 wide and 200 long at (100, 20): tray 140, slider and arrows 20.
const Rect kBar(100, 20, 120, 220);

SEvent mouseAt(EMOUSE_INPUT_EVENT kind, std::int32_t x, std::int32_t y)
{
	// The braces zero every field that is not set here, so a caller adds only what its event
	// needs, such as the wheel.
	SEvent e{};
	e.EventType = EET_MOUSE_INPUT_EVENT;
	e.MouseInput.Event = kind;
	e.MouseInput.X = x;
	e.MouseInput.Y = y;
	return e;
}

CGUIScrollBar* addBar(GUIRig& rig, const Rect& r = kBar, bool horizontal = false)
{
	return static_cast<CGUIScrollBar*>(rig.Env->addScrollBar(horizontal, r));
}
} // namespace

TEST(ScrollBar, StartsAtZeroOfAHundredWithStepsTenAndFiftyAndClampsItsPosition)
{
	GUIRig rig;
	CGUIScrollBar* bar = addBar(rig);
	EXPECT_EQ(bar->getMax(), 100);
	EXPECT_EQ(bar->getSmallStep(), 10);
	EXPECT_EQ(bar->getLargeStep(), 50);
	EXPECT_EQ(bar->getPos(), 0);
	EXPECT_TRUE(bar->isTabStop());
	EXPECT_FALSE(bar->getUpButton()->isTabStop());
	EXPECT_TRUE(bar->getUpButton()->isSubElement());

	// Positions outside 0 to the maximum are moved to the nearer end.
	bar->setPos(-5);
	EXPECT_EQ(bar->getPos(), 0);
	bar->setPos(150);
	EXPECT_EQ(bar->getPos(), 100);

	// Steps of zero or less are ignored, not clamped: the earlier values stay.
	bar->setSmallStep(0);
	bar->setLargeStep(-3);
	EXPECT_EQ(bar->getSmallStep(), 10);
	EXPECT_EQ(bar->getLargeStep(), 50);

	// With a maximum of 0 there is nowhere to scroll, so both arrows are disabled until a later
	// setMax gives a range again.
	bar->setMax(0);
	EXPECT_EQ(bar->getPos(), 0);
	EXPECT_FALSE(bar->getUpButton()->isEnabled());
	EXPECT_FALSE(bar->getDownButton()->isEnabled());
	bar->draw();
	EXPECT_EQ(bar->getSliderRect(), bar->getAbsolutePosition()) << "no slider: the rectangle stays the whole bar";
	// A negative maximum is taken as 0.
	bar->setMax(-7);
	EXPECT_EQ(bar->getMax(), 0);
	bar->setMax(30);
	EXPECT_TRUE(bar->getUpButton()->isEnabled());
}

TEST(ScrollBar, TheSliderCentreFollowsThePositionAlongTheTray)
{
	GUIRig rig;
	CGUIScrollBar* bar = addBar(rig);
	bar->setPos(50);
	// The factor is the tray length over the maximum, 140 / 100 = 1.4, and the 10 is half the
	// slider.
	EXPECT_EQ(bar->getSliderPos(), 80) << "10 + 50 x 1.4";
	bar->draw();
	// The centre lies the arrow's 20 plus the slider position 80 below the top, so at 100. Half a
	// slider each way gives 90 to 110.
	EXPECT_EQ(bar->getSliderRect(), Rect(100, 20 + 90, 120, 20 + 110));

	CGUIScrollBar* across = addBar(rig, Rect(10, 250, 210, 270), true);
	across->setPos(100);
	across->draw();
	EXPECT_EQ(across->getSliderRect(), Rect(10 + 160, 250, 10 + 180, 270)) << "10 + 140 + 20 - 10 from the left";
}

TEST(ScrollBar, ArrowsAlwaysReportWhileKeysReportOnlyAChange)
{
	GUIRig rig;
	CGUIScrollBar* bar = addBar(rig);
	// The arrow cannot move the bar below 0, yet the event is still sent, unlike with the keys
	// below.
	rig.click(110, 25); // the up arrow at position 0
	EXPECT_EQ(bar->getPos(), 0);
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_SCROLL_BAR_CHANGED), 1);
	rig.click(110, 215);
	EXPECT_EQ(bar->getPos(), 10);

	// Each row holds the key, the position before, the position after and the number of change
	// events. Page Up from 40 would reach -10 and stops at 0; Right from 95 would reach 105 and
	// stops at 100.
	const struct
	{
		std::int32_t key;
		std::int32_t from;
		std::int32_t to;
		int events;
	} kKeys[] = {{EKC_HOME, 0, 0, 0},       {EKC_HOME, 40, 0, 1},       {EKC_END, 40, 100, 1},
				 {EKC_PAGE_DOWN, 40, 90, 1}, {EKC_PAGE_UP, 40, 0, 1},    {EKC_DOWN, 40, 50, 1},
				 {EKC_RIGHT, 95, 100, 1},    {EKC_UP, 40, 30, 1},        {EKC_LEFT, 0, 0, 0}};
	rig.Env->setFocus(bar);
	for (const auto& k : kKeys)
	{
		SCOPED_TRACE(k.key);
		bar->setPos(k.from);
		// Cleared after the starting position is set, so only what the key causes is counted.
		rig.Receiver.Events.clear();
		EXPECT_TRUE(rig.key(k.key, true));
		EXPECT_FALSE(rig.key(k.key, false)) << "releases go on";
		EXPECT_EQ(bar->getPos(), k.to);
		EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_SCROLL_BAR_CHANGED), k.events);
	}
	EXPECT_FALSE(rig.key(EKC_KEY_A, true)) << "other keys go on";
}

TEST(ScrollBar, TheWheelMovesWholeSmallStepsTowardsZeroOnlyWithTheFocus)
{
	GUIRig rig;
	CGUIScrollBar* bar = addBar(rig);
	bar->setPos(50);
	IGUIButton* elsewhere = rig.Env->addButton(Rect(300, 10, 350, 30));
	rig.Env->setFocus(elsewhere);
	SEvent turn = mouseAt(EMIE_MOUSE_WHEEL, 110, 100);
	turn.MouseInput.Wheel = 2.7f;
	// The event goes straight to the bar, so the refusal comes from the bar itself and not from
	// the way the environment routes the wheel.
	EXPECT_FALSE(bar->onEvent(turn));
	EXPECT_EQ(bar->getPos(), 50) << "without the focus";

	rig.Env->setFocus(bar);
	// 2.7 is cut to two whole steps of 10, and a positive turn lowers the position: 50 - 20 = 30.
	EXPECT_TRUE(rig.wheel(2.7f, 110, 100));
	EXPECT_EQ(bar->getPos(), 30);
	// -0.9 is cut to 0. Rounding down would give -1 and move the bar to 40.
	EXPECT_TRUE(rig.wheel(-0.9f, 110, 100));
	EXPECT_EQ(bar->getPos(), 30) << "less than a step is no step";
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_SCROLL_BAR_CHANGED), 2) << "reported whether or not it moved";
}

TEST(ScrollBar, ATrayPressWalksALargeStepPerTwoHundredMillisecondsAtDrawingAndStopsOnThePointer)
{
	// The walk is timed by this clock, which lets the test stand on the exact millisecond where a
	// step becomes due.
	brix::ManualClock clock(0);
	GUIRig rig;
	CGUIScrollBar* bar = addBar(rig);
	bar->draw(); // places the slider at the top of the tray
	// 30 + 112 below the top: 112 / 140 of the way, position 80.
	rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 110, 20 + 142);
	EXPECT_EQ(bar->getPos(), 0) << "the press itself moves nothing";

	struct Step
	{
		std::uint64_t at;
		std::int32_t pos;
	};
	// A step needs more than 200 ms since the last one: nothing at 200, a step at 201, nothing at
	// 401, the next at 402. That second step would go from 50 to 100, but the pointer stands for
	// 80 and the walk ends there.
	for (const Step& s : {Step{150, 0}, Step{200, 0}, Step{201, 50}, Step{401, 50}, Step{402, 80}, Step{900, 80}})
	{
		clock.SetMilliseconds(s.at);
		bar->draw();
		EXPECT_EQ(bar->getPos(), s.pos) << "at " << s.at << " ms";
	}
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_SCROLL_BAR_CHANGED), 2);

	// Aimed at the bottom: off the bar it pauses, back on the tray it walks on.
	rig.mouse(EMIE_MOUSE_MOVED, 110, 20 + 170);
	// Leaving the bar only pauses the walk; the button is still down, so coming back resumes it
	// without a new press.
	rig.mouse(EMIE_MOUSE_MOVED, 300, 300);
	clock.SetMilliseconds(1200);
	bar->draw();
	EXPECT_EQ(bar->getPos(), 80) << "paused off the bar";
	rig.mouse(EMIE_MOUSE_MOVED, 110, 20 + 170);
	// The pointer is 170 - 30 = 140 along the tray, position 100, so the large step from 80 ends
	// at 100 and not at 130.
	clock.SetMilliseconds(1500);
	bar->draw();
	EXPECT_EQ(bar->getPos(), 100);

	// Onto the slider: the press becomes a drag that puts the slider's centre under the pointer.
	const Rect slider = bar->getSliderRect();
	// At position 100 the slider covers y 180 to 200, so this point is on it. The next move is 70
	// of 140 along the tray, which is position 50.
	rig.mouse(EMIE_MOUSE_MOVED, 110, slider.UpperLeftCorner.Y + 5);
	rig.mouse(EMIE_MOUSE_MOVED, 110, 20 + 30 + 70);
	EXPECT_EQ(bar->getPos(), 50);
	rig.mouse(EMIE_LMOUSE_LEFT_UP, 110, 20 + 30 + 70);
	clock.SetMilliseconds(3000);
	bar->draw();
	EXPECT_EQ(bar->getPos(), 50) << "released: no walk";
}

TEST(ScrollBar, ArrowButtonsSitAtBothEndsAfterAResize)
{
	GUIRig rig;
	CGUIScrollBar* vertical = addBar(rig);
	vertical->setRelativePosition(Rect(100, 20, 130, 320));
	// The arrows are squares as wide as the bar, so the lower one starts at 300 - 30 = 270. On a
	// horizontal bar the height gives the side.
	EXPECT_EQ(vertical->getUpButton()->getRelativePosition(), Rect(0, 0, 30, 30));
	EXPECT_EQ(vertical->getDownButton()->getRelativePosition(), Rect(0, 270, 30, 300));
	EXPECT_EQ(vertical->getDownButton()->getAbsolutePosition(), Rect(100, 290, 130, 320));

	CGUIScrollBar* horizontal = addBar(rig, Rect(0, 0, 100, 16), true);
	horizontal->setRelativePosition(Rect(10, 10, 250, 30));
	EXPECT_EQ(horizontal->getUpButton()->getRelativePosition(), Rect(0, 0, 20, 20));
	EXPECT_EQ(horizontal->getDownButton()->getRelativePosition(), Rect(220, 0, 240, 20));
}

TEST(ScrollBar, ABarWithoutATrayMapsEveryPointerToZeroAndKeepsItsSliderAtTheStart)
{
	// One clock serves all three bars and is not set back between them, so the test advances it by
	// 1000 ms, well over one step, instead of setting fixed times.
	brix::ManualClock clock(0);
	// Two arrows and the slider need 3 x 20 = 60 pixels. The lengths 60, 30 and 5 leave a tray of
	// 0, -30 and -55.
	for (const Rect& r : {Rect(100, 20, 120, 80), Rect(100, 20, 120, 50), Rect(100, 20, 120, 25)})
	{
		SCOPED_TRACE(r.getHeight());
		GUIRig rig;
		CGUIScrollBar* bar = addBar(rig, r);
		bar->setPos(70);
		EXPECT_EQ(bar->getSliderPos(), 10) << "no tray: no factor, however far the position";
		bar->draw();
		// Straight to the bar at its top edge, off the slider: its arrows cover the rest of it.
		EXPECT_TRUE(bar->onEvent(mouseAt(EMIE_LMOUSE_PRESSED_DOWN, 110, r.UpperLeftCorner.Y)));
		clock.AdvanceMilliseconds(1000);
		bar->draw();
		EXPECT_EQ(bar->getPos(), 20) << "walking towards 0, one large step";
		// One pixel further down still stands for position 0, so the walk goes on: 20 less a large
		// step of 50 stops at 0.
		EXPECT_TRUE(bar->onEvent(mouseAt(EMIE_MOUSE_MOVED, 110, r.UpperLeftCorner.Y + 1)));
		clock.AdvanceMilliseconds(1000);
		bar->draw();
		EXPECT_EQ(bar->getPos(), 0);
	}
}

TEST(ScrollBar, AttributesRoundTripAndTheValueIsClampedToTheMaximumReadWithIt)
{
	GUIRig rig;
	CGUIScrollBar* bar = addBar(rig);
	// The maximum has to be raised before the position, since 250 would otherwise be clamped to
	// 100.
	bar->setMax(300);
	bar->setPos(250);
	bar->setSmallStep(3);
	bar->setLargeStep(30);
	io::CAttributes bag(rig.Driver);
	bar->serializeAttributes(&bag);

	// The copy starts horizontal and with another size, so the checks show that direction,
	// rectangle and arrow layout all come from the attributes.
	CGUIScrollBar* copy = addBar(rig, Rect(0, 0, 200, 20), true);
	copy->deserializeAttributes(&bag);
	EXPECT_FALSE(copy->isHorizontal());
	EXPECT_EQ(copy->getMax(), 300);
	EXPECT_EQ(copy->getPos(), 250);
	EXPECT_EQ(copy->getSmallStep(), 3);
	EXPECT_EQ(copy->getLargeStep(), 30);
	EXPECT_EQ(copy->getDownButton()->getRelativePosition(), Rect(0, 180, 20, 200)) << "arrows laid out vertically";

	// Only the maximum changes; the bag still holds the value 250, which has to come out as 40.
	bag.setAttribute("Max", 40);
	copy->deserializeAttributes(&bag);
	EXPECT_EQ(copy->getPos(), 40);
}

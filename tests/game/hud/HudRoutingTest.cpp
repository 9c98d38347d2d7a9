/*
 * Feeds scripted fingers to the HUD and checks which widget gets each one and which events come
 * out. A test queues touches with Began, Moved and Ended, and Frame then lets the HUD route them;
 * the results are read from the widgets' state and from the event log. In the strings of
 * log.buttons() the first number is the phase (0 pressed, 1 held, 2 released over the button, 3
 * released off it) and the second is the id the button posts. Touch coordinates are screen pixels,
 * which equal design units at 480 x 320. Loops over cases lift the finger and run a frame at the
 * end of each case, so that the next one starts with a free slot.
 */
#include <array>
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "game/hud/HudFixture.h"
#include "Game/HUD/Elements/HudSlider.h"
#include "Game/HUD/Elements/Radio.h"
#include "Game/HUD/Elements/SteeringWheel.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/TouchZone.h"
#include "Game/HUD/Elements/VirtualJoystick.h"
#include "Game/HUD/Elements/WeaponSelector.h"
#include "Game/HUD/HudLayout.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"

namespace hudroutingtest
{

// Stands for the camera touch zone: which slot it was pressed with, and how often released.
class FallThrough : public IHudTouchListener
{
public:
	// Records the latest slot, so a handover from one finger to another shows as a changed
	// lastTouch without a release.
	void press(int touch) override
	{
		lastTouch = touch;
		pressed = true;
	}
	void release() override
	{
		pressed = false;
		++releases;
	}
	bool isPressed() const override { return pressed; }

	// Slots count from 0, so -1 means that no touch has arrived yet. A release leaves the last
	// slot in place.
	int lastTouch = -1;
	bool pressed = false;
	int releases = 0;
};

class HudRouting : public HudFixture
{
protected:
	// The menu manager is a singleton, so a menu left open by an earlier test in the same process
	// would still be open here.
	HudRouting()
	{
		MenuManager::getInstance().closeAllMenus(true);
		hud.refreshLayout();
	}
};

TEST_F(HudRouting, AWidgetTakesOnlyTouchesThatBeganInItsScaledRectangle)
{
	struct Case
	{
		int width, height;
		// In screen pixels: at 960 x 640 the fire button covers (800, 480)-(928, 608), so (432,
		// 272) misses it and (864, 544) is its centre.
		short startX, startY, endX, endY;
		bool pressed;
	};
	// The fire button lies at (400, 240)-(464, 304) in design units.
	const Case cases[] = {
		{480, 320, 432, 272, 432, 272, true},
		{480, 320, 400, 240, 400, 240, true},   // the edge counts
		{480, 320, 390, 272, 432, 272, false},  // slid on from beside
		{960, 640, 432, 272, 432, 272, false},  // the rectangle doubled
		{960, 640, 864, 544, 864, 544, true},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.startX) + "," + std::to_string(c.startY));
		driver.setScreenSize({c.width, c.height});
		Began(0, c.startX, c.startY);
		// The HUD sees the starting point in a frame of its own before the finger moves; the third
		// case depends on a start beside the button.
		Frame();
		Moved(0, c.endX, c.endY);
		Frame();
		EXPECT_EQ(hud.getFireButton()->isPressed(), c.pressed);
		Ended(0, c.endX, c.endY);
		Frame();
		EXPECT_FALSE(hud.getFireButton()->isPressed());
	}
}

TEST_F(HudRouting, TheLowestUnclaimedTouchFallsThroughAndIsReleasedWhenNoneIsLeft)
{
	FallThrough zone;
	hud.setFallThroughListener(&zone);
	Began(0, 432, 272); // fire button: slot 0
	Began(1, 240, 150); // free: slot 1
	Began(2, 250, 160); // free: slot 2
	Frame();
	EXPECT_TRUE(hud.getFireButton()->isPressed());
	EXPECT_EQ(zone.lastTouch, 1) << "only the lowest unclaimed one";
	// Slot 1 is free now, but slot 2 is still down and unclaimed, so the zone passes to it with no
	// release in between.
	Ended(1, 240, 150);
	Frame();
	EXPECT_EQ(zone.lastTouch, 2);
	EXPECT_EQ(zone.releases, 0);
	Ended(2, 250, 160);
	Frame();
	EXPECT_EQ(zone.releases, 1);
	EXPECT_TRUE(hud.getFireButton()->isPressed()) << "the button keeps its own finger";
	// A further frame with no free finger must not repeat the release.
	Frame();
	EXPECT_EQ(zone.releases, 1) << "released once";
}

TEST_F(HudRouting, BlockedInputRoutesNothingAndKeepsAHeldButton)
{
	FallThrough zone;
	hud.setFallThroughListener(&zone);
	Began(0, 432, 272);
	Frame();
	ASSERT_TRUE(hud.getFireButton()->isPressed());
	ASSERT_TRUE(hud.getFireButton()->isTouched());
	hud.blockInput();
	// The finger lifts while input is blocked, so the button can learn of it only once routing
	// resumes.
	Ended(0, 432, 272);
	Began(1, 240, 150);
	Frame();
	Frame();
	EXPECT_TRUE(hud.getFireButton()->isPressed()) << "not released while blocked";
	EXPECT_TRUE(hud.getFireButton()->isTouched()) << "the touched flag stays";
	EXPECT_EQ(zone.lastTouch, -1);
	// Two blocked frames add no held events: just the press from before the block is logged.
	EXPECT_EQ(log.buttons(), (std::vector<std::string>{"0 0"}));

	hud.unblockInput();
	Frame();
	EXPECT_FALSE(hud.getFireButton()->isPressed());
	EXPECT_EQ(log.buttons(), (std::vector<std::string>{"0 0", "2 0"})) << "over the button when last seen";
	EXPECT_TRUE(zone.pressed) << "the free finger reaches the zone again";
}

TEST_F(HudRouting, WhenTheButtonsFingerLiftsTheZoneKeepsTheOther)
{
	FallThrough zone;
	hud.setFallThroughListener(&zone);
	// The zone's finger has the lower slot here, so the button's release must not disturb a touch
	// that comes before it.
	Began(0, 240, 150); // free: slot 0
	Began(1, 432, 272); // fire button: slot 1
	Frame();
	ASSERT_TRUE(hud.getFireButton()->isPressed());
	EXPECT_EQ(zone.lastTouch, 0);
	Ended(1, 432, 272);
	Frame();
	EXPECT_FALSE(hud.getFireButton()->isPressed());
	EXPECT_TRUE(zone.pressed);
	EXPECT_EQ(zone.lastTouch, 0);
	EXPECT_EQ(zone.releases, 0) << "the zone's finger is still down";
	EXPECT_EQ(log.buttons(), (std::vector<std::string>{"0 0", "2 0"}));
}

// The aim buttons and the side-mission toggle are also on the application's update list; their
// own update leaves the touch to the routing, so a held one posts one event a frame, and a
// blocked HUD keeps it held.
TEST_F(HudRouting, AButtonOnBothListsIsPressedOnceAFrame)
{
	struct Case
	{
		const char* name;
		// A pointer to member lets each row pick the layout that its button is tested in.
		void (CHudManager::*layout)();
		TouchButton* button;
		short x, y;
		// The id the button posts, the second number in its log entries.
		int id;
	};
	const Case cases[] = {
		{"aim 12", &CHudManager::useTargetingLayout, hud.getAimButton(), 232, 72, 12},
		{"aim fire", &CHudManager::useTargetingLayout, hud.getAimFireButton(), 288, 200, 0},
		{"side mission", &CHudManager::useCarLayout, hud.getSideMissionToggle(), 230, 80, 13},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		(hud.*c.layout)();
		hud.refreshLayout();
		c.button->show();
		log.entries.clear();
		// Runs both paths that reach the button in one frame. If Update handled the touch as well,
		// the log would hold extra entries.
		const auto frame = [&] {
			Frame();
			c.button->Update(16.0); // as the application's update list runs it
		};
		const std::string id = " " + std::to_string(c.id);
		Began(0, c.x, c.y);
		frame();
		frame();
		frame();
		EXPECT_EQ(log.buttons(), (std::vector<std::string>{"0" + id, "1" + id, "1" + id}));
		hud.blockInput();
		Ended(0, c.x, c.y);
		frame();
		EXPECT_TRUE(c.button->isPressed()) << "held while blocked";
		hud.unblockInput();
		frame();
		EXPECT_FALSE(c.button->isPressed());
		// The three entries from before the block plus one release; the blocked frame adds none.
		EXPECT_EQ(log.buttons().size(), 4u);
		// Puts the HUD back on the foot layout so that the next case does not start with this
		// one's widgets showing.
		hud.hideAll();
		hud.useFootLayout();
	}
}

TEST_F(HudRouting, AFingerSlidingOffAButtonCancelsIt)
{
	Began(0, 432, 272);
	Frame();
	// Leaving the button does not end the press: the two frames outside still post held events,
	// and the lift there gives phase 3 in place of 2.
	Moved(0, 300, 100);
	Frame();
	Frame();
	Ended(0, 300, 100);
	Frame();
	EXPECT_EQ(log.buttons(), (std::vector<std::string>{"0 0", "1 0", "1 0", "3 0"}));
}

TEST_F(HudRouting, TheJoystickTurnsTheDragIntoAngleAndMagnitude)
{
	// The magnitudes below are drag length over this radius, so the table holds for 50 alone.
	ASSERT_EQ(hud.getJoystick()->getRadius(), 50);
	struct Case
	{
		short dx, dy; // screen pixels, y down
		// The angle is 0 for up, positive to the left and negative to the right, with pi for down.
		// The magnitude stops at 1 and the knob at the radius: (80, -60) is 100 long, so the knob
		// sits at (40, -30), half the drag.
		float angle, magnitude, knobX, knobY;
	};
	const float halfPi = std::numbers::pi_v<float> / 2.0f;
	const Case cases[] = {
		{30, 0, -halfPi, 0.6f, 30, 0},
		{-20, 0, halfPi, 0.4f, -20, 0},
		{0, -25, 0.0f, 0.5f, 0, -25},
		{0, 60, std::numbers::pi_v<float>, 1.0f, 0, 50},
		{80, -60, static_cast<float>(-std::atan2(40.0, 30.0)), 1.0f, 40, -30},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
		log.entries.clear();
		// The stick's centre, so the touch alone gives no deflection.
		Began(0, 64, 256);
		Frame();
		EXPECT_TRUE(log.entries.empty()) << "no deflection, no event";
		Moved(0, static_cast<short>(64 + c.dx), static_cast<short>(256 + c.dy));
		Frame();
		ASSERT_EQ(log.entries.size(), 1u);
		EXPECT_EQ(log.entries[0].type, EVENT_STICK_MOVE);
		EXPECT_FLOAT_EQ(log.entries[0].first, c.angle);
		EXPECT_FLOAT_EQ(log.entries[0].second, c.magnitude);
		EXPECT_EQ(hud.getJoystick()->getKnobX(), c.knobX);
		EXPECT_EQ(hud.getJoystick()->getKnobY(), c.knobY);
		Ended(0, static_cast<short>(64 + c.dx), static_cast<short>(256 + c.dy));
		Frame();
		ASSERT_EQ(log.entries.size(), 2u);
		EXPECT_EQ(log.entries[1].type, EVENT_STICK_RELEASE);
		// The release repeats the last magnitude although the knob is back at its centre.
		EXPECT_FLOAT_EQ(log.entries[1].second, c.magnitude);
		EXPECT_EQ(hud.getJoystick()->getKnobX(), 0.0f);
	}
}

TEST_F(HudRouting, AHorizontalJoystickIgnoresVerticalDragsAndPostsNoRelease)
{
	hud.getJoystick()->setMode(VirtualJoystick::EM_HORIZONTAL);
	Began(0, 64, 256);
	// No sideways movement, so neither a move nor, on lifting, a release is posted.
	Moved(0, 64, 200);
	Frame();
	Ended(0, 64, 200);
	Frame();
	EXPECT_TRUE(log.entries.empty());
	Began(0, 64, 256);
	// 30 pixels left of 50 give 0.6; the 56 pixels upward do not count.
	Moved(0, 34, 200);
	Frame();
	Ended(0, 34, 200);
	Frame();
	ASSERT_EQ(log.entries.size(), 2u);
	EXPECT_EQ(log.entries[0].type, EVENT_STEER_MOVE);
	EXPECT_EQ(log.entries[0].first, 0.0f) << "left";
	EXPECT_FLOAT_EQ(log.entries[0].second, 0.6f);
	EXPECT_EQ(log.entries[1].type, EVENT_STEER_RELEASE);
}

TEST_F(HudRouting, TheVerticalSliderReadsTheFingerAgainstItsRestCentre)
{
	hud.useHelicopterLayout();
	HudSlider& slider = *hud.getVerticalSlider();
	ASSERT_TRUE(slider.isVisible());
	ASSERT_EQ(slider.getLowTravel(), 22);
	// Touching the rest centre gives no deflection, so the slider neither posts an event nor
	// counts as pressed.
	Began(0, 318, 132); // the knob's rest centre
	Frame();
	EXPECT_TRUE(log.entries.empty());
	EXPECT_FALSE(slider.isPressed());
	Moved(0, 318, 122);
	Frame();
	ASSERT_EQ(log.entries.size(), 1u);
	EXPECT_EQ(log.entries[0].type, EVENT_PEDAL_MOVE);
	EXPECT_EQ(log.entries[0].first, 1.0f) << "up";
	// The finger is 132 - 122 = 10 units above the rest centre, out of a travel of 22.
	EXPECT_FLOAT_EQ(log.entries[0].second, 10.0f / 22.0f);
	Ended(0, 318, 300);
	Frame();
	ASSERT_EQ(log.entries.size(), 2u);
	EXPECT_EQ(log.entries[1].type, EVENT_PEDAL_RELEASE) << "released outside the rectangle";
}

TEST_F(HudRouting, TheWheelMeasuresPixelsNotDesignUnits)
{
	driver.setScreenSize({960, 640});
	hud.setControlMode(2);
	hud.useCarLayout();
	Began(0, 2 * 180, 2 * 130);
	// 70 pixels are just 35 design units on this doubled screen, yet the wheel reports full
	// deflection.
	Moved(0, 2 * 180 + 70, 2 * 130);
	Frame();
	ASSERT_EQ(log.entries.size(), 1u);
	EXPECT_EQ(log.entries[0].type, EVENT_SWIPE_MOVE);
	EXPECT_EQ(log.entries[0].first, 1.0f);
	EXPECT_FLOAT_EQ(log.entries[0].second, 1.0f);
}

TEST_F(HudRouting, TheWeaponSelectorAsksForTheNextWeaponUnlessSwipedRight)
{
	struct Case
	{
		// Measured from the start at 420: 15 pixels to the right releases with id 8, while a tap
		// or 20 pixels to the left releases with id 7.
		short endX;
		const char* released;
	};
	// The selector's touch area is (376, 32)-(472, 88).
	const Case cases[] = {{420, "2 7"}, {435, "2 8"}, {400, "2 7"}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.endX);
		log.entries.clear();
		Began(0, 420, 60);
		Frame();
		Moved(0, c.endX, 60);
		Frame();
		Ended(0, c.endX, 60);
		Frame();
		EXPECT_EQ(log.buttons(), (std::vector<std::string>{"0 6", "1 6", c.released}));
	}

	log.entries.clear();
	ScriptManager::getInstance()->inCinematic = true;
	Began(0, 420, 60);
	Frame();
	Ended(0, 420, 60);
	Frame();
	// The flag lives in a singleton, so it must be cleared or later tests would run inside a
	// cinematic.
	ScriptManager::getInstance()->inCinematic = false;
	EXPECT_TRUE(log.entries.empty()) << "a cinematic takes the selector's touches";
}

TEST_F(HudRouting, TheRadioToggleFlipsOncePerTouch)
{
	hud.setControlMode(1);
	hud.useCarLayout();
	ToggleButton& toggle = *hud.getRadioToggle();
	ASSERT_TRUE(toggle.isVisible());
	ASSERT_TRUE(toggle.isOn());
	Began(0, 130, 20);
	Frame();
	// Further frames with the same finger down must not flip the toggle back.
	Frame();
	Frame();
	EXPECT_FALSE(toggle.isOn());
	Ended(0, 130, 20);
	Frame();
	// Bit 0 of the radio's flags is set while the toggle is off.
	EXPECT_EQ(hud.getRadio()->getDisabledFlags() & 1u, 1u) << "the radio follows its toggle";
	Began(0, 130, 20);
	Frame();
	EXPECT_TRUE(toggle.isOn());
	Frame();
	EXPECT_EQ(hud.getRadio()->getDisabledFlags() & 1u, 0u);
}

class TouchZoneGestures : public HudRouting
{
protected:
	TouchZoneGestures()
	{
		// Set anew for each test because the clock is static. It starts above 0, so a start time
		// of 0 can stand for no touch.
		clock = 1000;
		hud.getTouchZone()->setClock([] { return clock; });
		hud.enableTouchZone();
	}
	// One finger on free screen held for the time and moved by (dx, 0) in one step.
	TouchZone::E_GESTURE gesture(std::uint32_t heldMs, short dx)
	{
		Began(0, 240, 150);
		// Lets the zone see the touch begin before the clock advances; otherwise the hold time
		// would be lost.
		Frame();
		clock += heldMs;
		Moved(0, static_cast<short>(240 + dx), 150);
		Frame();
		Ended(0, static_cast<short>(240 + dx), 150);
		Frame();
		return hud.getTouchZone()->getLastGesture();
	}
	// Static so that the lambda given to setClock can read it without a capture.
	static std::uint32_t clock;
};
std::uint32_t TouchZoneGestures::clock = 0;

TEST_F(TouchZoneGestures, DragsAreLongOrFarAndQuickSecondTapsAreDoubleTaps)
{
	EXPECT_EQ(hud.getFallThroughListener(), hud.getTouchZone());
	EXPECT_EQ(gesture(400, 9), TouchZone::EG_TAP);
	// A gap this long keeps the next gesture from pairing with the tap before it as a double tap.
	clock += 2000;
	// With the hold unchanged at 400 ms, the tenth pixel alone turns the tap into a drag. The 500
	// ms case below is a drag without any movement.
	EXPECT_EQ(gesture(400, 10), TouchZone::EG_DRAG);
	EXPECT_EQ(hud.getTouchZone()->getAccumulatedX(), 10);
	clock += 2000;
	EXPECT_EQ(gesture(500, 0), TouchZone::EG_DRAG);
	clock += 2000;
	EXPECT_EQ(gesture(10, 0), TouchZone::EG_TAP);
	// Together with the 10 ms hold this makes 450 ms from one tap to the same point of the next;
	// 540 below makes 550.
	clock += 440;
	EXPECT_EQ(gesture(10, 0), TouchZone::EG_DOUBLE_TAP) << "450 ms after the last tap";
	clock += 540;
	EXPECT_EQ(gesture(10, 0), TouchZone::EG_TAP) << "550 ms after";
	EXPECT_FALSE(hud.getTouchZone()->isPressed());

	hud.disableTouchZone();
	clock += 2000;
	Began(0, 240, 150);
	Frame();
	EXPECT_EQ(hud.getTouchZone()->getTouchStartTime(), 0u) << "a disabled zone keeps no touch";
}

TEST(TouchZoneBoxes, TheBoxesFollowTheScreenAndTestA20PixelSquare)
{
	CHudManager hud;
	// Declared after the HUD it refers to, so it is destroyed first.
	TouchZone zone(hud);
	zone.computeBoxes(480, 320);
	// Turns a box into an array, so one comparison covers all four sides and a failure prints them
	// together.
	const auto box = [](const TouchZone::SBox& b) { return std::array<int, 4>{b.left, b.top, b.right, b.bottom}; };
	EXPECT_EQ(box(zone.getInnerBox()), (std::array<int, 4>{180, 80, 300, 240}));
	EXPECT_EQ(box(zone.getOuterBox()), (std::array<int, 4>{120, 40, 360, 280}));
	// The square reaches 10 pixels to each side of the point: from 171 its right edge is 181, past
	// the box's left side at 180, while from 170 it just touches 180 and does not count.
	EXPECT_TRUE(TouchZone::overlaps(zone.getInnerBox(), 171.0f, 200.0f));
	EXPECT_FALSE(TouchZone::overlaps(zone.getInnerBox(), 170.0f, 200.0f)) << "strictly";
	EXPECT_EQ(hud.getFallThroughListener(), &zone);
}

} // namespace hudroutingtest

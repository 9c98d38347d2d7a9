/*
 * Builds a sprite sheet in memory, loads it as an ASprite and checks what the HUD widgets make of
 * its frames. Touch is played through a pad into the handler, a widget's update picks it up, and
 * only then is its draw compared with what the recording driver collected. Screen scale, sprite
 * colours, sprite transform and timer are global state shared with other code, so the tests set
 * them explicitly before relying on them.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/Elements/HudSlider.h"
#include "Game/HUD/Elements/SteeringWheel.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/HUD/Elements/VirtualJoystick.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "lumora/os/Timer.h"

// HUD widgets over a writer-made sheet: their rectangles, travels and radius from the sheet's
// frames, how they draw (the joystick's knob at its offset, the wheel turned, the toggle's two
// frames), and the alpha and colours prepared before a draw.
namespace spritesheettest
{
using Rect = lumora::core::rect<std::int32_t>;

class HudElementSheetTest : public SpriteSheetTest
{
protected:
	// Frames: 0 base (module 0, 60 x 60 at (40, 200)), 1 knob (module 1, 20 x 20 at (60, 220)),
	// 2 button (module 2, 30 x 20 at (300, 40)), 3 wheel (module 3, 40 x 40 at (200, 250)),
	// 4 horizontal track 100 x 20 at (100, 150) with 5 its knob 10 x 10 at (140, 155),
	// 6 vertical track 20 x 100 at (400, 100) with 7 its knob 10 x 10 at (405, 140), 8 alternate.
	HudElementSheetTest()
	{
		BspriteWriter sheet;
		const BspriteWriter::SModule modules[] = {{0, 0, 0, 60, 60},  {0, 0, 0, 20, 20},  {0, 0, 0, 30, 20},
												  {0, 0, 0, 40, 40},  {0, 0, 0, 100, 20}, {0, 0, 0, 10, 10},
												  {0, 0, 0, 20, 100}, {0, 0, 0, 10, 10},  {0, 0, 0, 30, 20}};
		const std::int16_t places[][2] = {{40, 200}, {60, 220},  {300, 40},  {200, 250}, {100, 150},
										  {140, 155}, {400, 100}, {405, 140}, {300, 40}};
		// Frame i holds just module i, so a frame index passed to a widget also names its module
		// and its row in both tables.
		for (int i = 0; i < 9; ++i)
		{
			sheet.addModule(modules[i]);
			BspriteWriter::SFrame f;
			f.Modules = {{static_cast<std::uint16_t>(i), places[i][0], places[i][1], 0}};
			sheet.addFrame(f);
		}
		// Animation 0 shows frame 2 and then frame 8, which is why the animated button is expected
		// to have the plain button's rectangle.
		sheet.addAnimation({{2, 3, 0}, {8, 3, 0}});
		write("hud", sheet);
		sprite = std::make_unique<ASprite>("hud.bsprite");
		sprite->setHorizontalOffset(false);
		// The scale is static. At 1 the expected rectangles can be written in the sheet's own
		// units.
		HudElement::setScreenScale(1.0f, 1.0f);
		handler.SetVideoDriver(device.Driver);
	}
	// The clock outlives the fixture, so a time set by one test must not leak into the next.
	~HudElementSheetTest() override { lumora::os::Timer::setTime(0); }

	static SHudRect rectOf(const HudElement& e)
	{
		float r[4];
		e.getRect(r);
		return {r[0], r[1], r[2], r[3]};
	}

	// The handler is built from input, so input has to be declared first.
	brix::InputManager input;
	MultiTouchHandler handler{input};
	std::unique_ptr<ASprite> sprite;
};

void expectRect(const SHudRect& r, float l, float t, float rr, float b)
{
	EXPECT_FLOAT_EQ(r.left, l);
	EXPECT_FLOAT_EQ(r.top, t);
	EXPECT_FLOAT_EQ(r.right, rr);
	EXPECT_FLOAT_EQ(r.bottom, b);
}

TEST_F(HudElementSheetTest, WidgetsTakeTheirRectanglesFromTheSheetsFrames)
{
	{
		SCOPED_TRACE("button");
		TouchButton button(sprite.get(), 2, 7, true);
		expectRect(rectOf(button), 300, 40, 330, 60);
	}
	{
		SCOPED_TRACE("animated button: the animation's first frame");
		AnimatedButton button(sprite.get(), 0, 7, true);
		expectRect(rectOf(button), 300, 40, 330, 60);
	}
	{
		SCOPED_TRACE("joystick");
		VirtualJoystick stick(sprite.get(), 0, 1);
		// The base is 60 wide at (40, 200), so its centre is (70, 230). The touch rectangle
		// reaches 70 units from that centre on each side, further than the radius of 50.
		EXPECT_EQ(stick.getRadius(), 30 + 30 - 10);
		expectRect(rectOf(stick), 70 - 70, 230 - 70, 70 + 70, 230 + 70);
	}
	{
		SCOPED_TRACE("wheel");
		SteeringWheel wheel(sprite.get(), 3);
		// The wheel's rectangle is not centred on its frame: it starts 50 units left of and above
		// (200, 250), yet runs to (440, 540), while the frame itself ends at (240, 290).
		expectRect(rectOf(wheel), 150, 200, 40 + 400, 40 + 500);
	}
	{
		SCOPED_TRACE("sliders");
		HudSlider across(sprite.get(), 4, 5, 0);
		// inset (20 - 10) / 2 = 5: left 140 - 5 - 100, right 100 + 100 - 5 - 140 - 10.
		EXPECT_EQ(across.getLowTravel(), 35);
		EXPECT_EQ(across.getHighTravel(), 45);
		// Along its travel the rectangle equals the track. Across it, the track's 150 to 170 grows
		// by 20 units on both sides.
		expectRect(rectOf(across), 100, 130, 200, 190);
		// The same sums now run along y and give 35 and 45 again. The sideways growth differs from
		// the horizontal slider's: 16 units, from 400 to 420 out to 384 to 436.
		HudSlider down(sprite.get(), 6, 7, 1);
		EXPECT_EQ(down.getLowTravel(), 140 - 5 - 100);
		EXPECT_EQ(down.getHighTravel(), 100 + 100 - 5 - 140 - 10);
		expectRect(rectOf(down), 384, 100, 436, 200);
	}
}

TEST_F(HudElementSheetTest, TheJoystickDrawsItsKnobAtTheOffsetAndTheToggleItsAlternate)
{
	VirtualJoystick stick(sprite.get(), 0, 1);
	stick.show();
	brix::TouchPad& pad = *input.GetGamepad(0)->GetPad(0);
	// The drag starts on the base's centre and ends 30 units right, inside the radius of 50, so
	// the knob moves the full distance from x 60 to 90.
	drag(handler, pad, 100, 70, 230, 100, 230);
	stick.update(16.0);
	ASSERT_TRUE(stick.isPressed());
	// Reading the recorded draws also empties them, so the next read holds the joystick's own two
	// calls.
	draws();
	stick.draw();
	auto calls = draws();
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[0].Destination, Rect(40, 200, 100, 260)) << "the base";
	EXPECT_EQ(calls[1].Destination, Rect(90, 220, 110, 240)) << "the knob 30 units right";
	EXPECT_EQ(ASprite::s_colors, nullptr);

	ToggleButton toggle(sprite.get(), 2, 8);
	toggle.show();
	toggle.draw();
	toggle.setOn(false);
	toggle.draw();
	calls = draws();
	ASSERT_EQ(calls.size(), 2u);
	EXPECT_EQ(calls[0].Source, Rect(0, 0, 30, 20));
	EXPECT_EQ(calls[1].Destination, Rect(300, 40, 330, 60)) << "the alternate frame";
}

TEST_F(HudElementSheetTest, AHeldWheelDrawsTurnedAboutItsModulesCentreAndPutsTheStartUpOffsetBack)
{
	SteeringWheel wheel(sprite.get(), 3);
	wheel.show();
	brix::TouchPad& pad = *input.GetGamepad(0)->GetPad(0);
	// The drag goes from the wheel's centre to 35 units right of it, giving a magnitude of 0.5,
	// which is also the angle in radians expected below.
	drag(handler, pad, 100, 220, 270, 255, 270);
	wheel.update(16.0);
	ASSERT_TRUE(wheel.isPressed());
	EXPECT_FLOAT_EQ(wheel.getMagnitude(), 0.5f);
	device.Driver->Worlds.clear();
	wheel.draw();
	ASSERT_EQ(device.Driver->Worlds.size(), 1u);
	// The world transform maps the module's centre (220, 270) onto itself, and (240, 270), 20
	// units right of it, 0.5 rad clockwise (y down).
	const lumora::core::CMatrix4<float>& m = device.Driver->Worlds[0];
	// Applies the matrix to a point with z 0: elements 12 and 13 are the translation, and x and y
	// take their factors from columns 0 and 4.
	const auto at = [&](float px, float py) {
		return std::pair<float, float>(m[0] * px + m[4] * py + m[12], m[1] * px + m[5] * py + m[13]);
	};
	EXPECT_NEAR(at(220, 270).first, 220, 1e-3);
	EXPECT_NEAR(at(220, 270).second, 270, 1e-3);
	EXPECT_NEAR(at(240, 270).first, 220 + 20 * std::cos(0.5f), 1e-3);
	EXPECT_NEAR(at(240, 270).second, 270 + 20 * std::sin(0.5f), 1e-3);
	lumora::core::CMatrix4<float> startUp;
	// The expected matrix is an identity apart from a shift of -0.375 in x and y, so the identity
	// flag checked below must be off.
	startUp[12] = startUp[13] = -0.375f;
	for (int i = 0; i < 16; ++i)
		EXPECT_FLOAT_EQ(gSpriteTransform[i], startUp[i]) << "the start-up offset again after the turned paint, element " << i;
	EXPECT_FALSE(gSpriteTransform.getIdentityFlag());
}

TEST_F(HudElementSheetTest, PrepareDrawSetsTheAlphaAndTheColours)
{
	// With the timer stopped, the time set for each case is still exact when prepareDraw reads it.
	lumora::os::Timer::stopTimer();
	struct Case
	{
		const char* what;
		std::uint32_t flags; // besides visible and auto-fade
		bool pressed;
		std::uint32_t time;
		int alpha;
		bool coloursSet;
		std::uint32_t argb; // of the first corner when set
	};
	// Bit 8 of the time flips every 256 units, so a highlight blinks: 0x100 shows the tint and
	// 0x200 looks just like idle. In the dimmed case the element's alpha is 255 while the corner
	// colour carries 0xA0.
	const Case cases[] = {
		{"idle, no delay or duration", 0, false, 0, 100, true, 0x64FFFFFFu},
		{"pressed", 0, true, 0, 255, false, 0},
		{"dimmed", HudElement::EF_DIMMED, false, 0, 255, true, 0xA0FFFFFFu},
		{"highlighted, bit 8 set", HudElement::EF_HIGHLIGHTED, false, 0x100, 255, true, 0xFF33FFFFu},
		{"highlighted, bit 8 clear", HudElement::EF_HIGHLIGHTED, false, 0x200, 100, true, 0x64FFFFFFu},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		TouchButton button(sprite.get(), 2, 7, true);
		// Showing comes before highlighting, because a hidden button ignores setHighlighted when
		// its second argument is false.
		button.show();
		if (c.flags & HudElement::EF_DIMMED)
			button.setDimmed(true);
		if (c.flags & HudElement::EF_HIGHLIGHTED)
			button.setHighlighted(true, false);
		button.setPressed(c.pressed);
		lumora::os::Timer::setTime(c.time);
		// Cleared for each case, since the pointer may still refer to the colours of the previous
		// case's button, which is gone. It also lets the pressed case prove that nothing was set.
		ASprite::s_colors = nullptr;
		button.prepareDraw();
		EXPECT_EQ(button.getAlpha(), c.alpha);
		if (!c.coloursSet)
		{
			EXPECT_EQ(ASprite::s_colors, nullptr) << "a pressed element leaves the colours alone";
			continue;
		}
		ASSERT_EQ(ASprite::s_colors, button.getColours());
		EXPECT_EQ(lumora::video::colorFromARGB(ASprite::s_colors[0].color).color, c.argb);
	}
	lumora::os::Timer::startTimer();

	// This button is never shown: the highlight is refused until the second argument is true.
	TouchButton hidden(sprite.get(), 2, 7, true);
	hidden.setHighlighted(true, false);
	EXPECT_FALSE(hidden.isHighlighted());
	hidden.setHighlighted(true, true);
	EXPECT_TRUE(hidden.isHighlighted());
}
} // namespace spritesheettest

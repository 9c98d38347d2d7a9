/*
 * Checks which tilt events reach the game's listeners. A frame first updates the input manager and
 * then the handler, which reads either the accelerometer or, while the tilt key is held, the
 * mouse, and sends a tilt event through the dispatcher. The recorder turns each event into text
 * that the tests compare in order.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/InputManager.h>
#include <brix/Keyboard.h>
#include <brix/Mouse.h>

#include "fixtures/RecordingDriver.h"
#include "Game/ControlHandlers/TiltInputHandler.h"
#include "Game/Events/EventDispatcher.h"

namespace
{

// Writes down the tilt events the game's dispatcher sends while it lives.
class TiltRecorder : public IEventListener
{
public:
	TiltRecorder() { EventDispatcher::getInstance()->addListener(EVENT_TILT, this); }
	~TiltRecorder() override { EventDispatcher::getInstance()->removeListener(EVENT_TILT, this); }
	bool handleEvent(const GameEvent& event, EventDispatcher&) override
	{
		const TiltEvent& tilt = static_cast<const TiltEvent&>(event);
		char text[64];
		// %g keeps six significant digits, so a float such as 0.1f compares as plain 0.1.
		std::snprintf(text, sizeof(text), "%g %g %g", tilt.x, tilt.y, tilt.z);
		seen.push_back(text);
		return true;
	}
	std::vector<std::string> seen;
};

class TiltInputHandlerTest : public ::testing::Test
{
protected:
	TiltInputHandlerTest() { handler.SetVideoDriver(&driver); }
	void Frame()
	{
		input.UpdateFrame();
		handler.Update(16.0);
	}
	void TiltKey(bool down) { input.GetKeyboard()->SetKey(TiltInputHandler::kTiltKey - 32, down); }

	brix::InputManager input;
	RecordingDriver driver;
	TiltInputHandler handler{input};
	TiltRecorder recorder;
};

TEST_F(TiltInputHandlerTest, TheAccelerometerSendsItsAxesTurnedOnlyWhileItIsOn)
{
	input.SetLatestAcceleration(0.1f, -0.5f, -0.8f);
	Frame();
	EXPECT_EQ(recorder.seen, std::vector<std::string>({"-0.1 0.5 0.8"}));
	EXPECT_FLOAT_EQ(handler.previousY, 0.5f);

	recorder.seen.clear();
	input.EnableAccelerometer(false, 0.0f);
	// Two frames, to show that neither the switch-off itself nor a later frame sends anything.
	Frame();
	Frame();
	EXPECT_TRUE(recorder.seen.empty()) << "switched off: listeners keep their last values";
}

TEST_F(TiltInputHandlerTest, HoldingZTiltsWithTheMouseAndLettingGoLevelsOnce)
{
	input.EnableAccelerometer(false, 0.0f);
	brix::Mouse* mouse = input.GetMouse();
	TiltKey(true);
	// The centre of the 480 x 320 screen is level; the corner (480, 0) then gives (480 - 240) /
	// 240 = 1 and (0 - 160) / 160 = -1.
	mouse->SetCursor(240, 160);
	Frame();
	mouse->SetCursor(480, 0);
	Frame();
	TiltKey(false);
	Frame();
	Frame();
	EXPECT_EQ(recorder.seen, std::vector<std::string>({"0 0 0", "1 -1 0", "0 0 0"}))
		<< "the key's changed mark lasts past the frame of its release, the level event does not";

	// The mouse is read in the design space: on a 960 x 640 target its centre is level.
	RecordingDriver large(lumora::core::dimension2d<std::int32_t>(960, 640));
	handler.SetVideoDriver(&large);
	recorder.seen.clear();
	TiltKey(true);
	mouse->SetCursor(480, 320);
	Frame();
	// Halved to the design space, 721 is 360.5 and is cut to 360: (360 - 240) / 240 = 0.5.
	mouse->SetCursor(721, 320);
	Frame();
	EXPECT_EQ(recorder.seen, std::vector<std::string>({"0 0 0", "0.5 0 0"}));

	// An upright 320 x 480 view showing a turned 480 x 320 screen: the mouse turns as touches do.
	RecordingDriver turned(lumora::core::dimension2d<std::int32_t>(320, 480));
	turned.setOrientation(lumora::video::EO_270);
	handler.SetVideoDriver(&turned);
	recorder.seen.clear();
	// Turned as (y, 320 - x), this is the centre (240, 160); x = 0 below becomes y = 320, a full
	// tilt of 1.
	mouse->SetCursor(160, 240);
	Frame();
	mouse->SetCursor(0, 240); // the view's left edge is the screen's bottom
	Frame();
	EXPECT_EQ(recorder.seen, std::vector<std::string>({"0 0 0", "0 1 0"}));
}

} // namespace

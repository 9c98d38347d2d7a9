/*
 * Drives the multi-touch handler through real touch pads. Helpers queue began, moved and ended
 * events on a pad, Frame calls Update, which empties the pads' queues into a table of eight touch
 * slots, and the getters then read the slots. Nothing queued shows in a slot before Frame has run,
 * so the expectations about slots come after one. The video driver decides how a pad position
 * becomes a screen position, and the last test swaps it to try the four orientations.
 */
#include <vector>

#include <gtest/gtest.h>

#include <brix/IPhoneController.h>
#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"

namespace
{

// An off-screen target that binds to nothing.
class PlainTarget : public lumora::video::IRenderTarget
{
public:
	using IRenderTarget::IRenderTarget;
	bool bind() override { return true; }
	void unbind() override {}
};

// A handler over real framework pads and a 480 x 320 upright screen.
class MultiTouchHandlerTest : public ::testing::Test
{
protected:
	MultiTouchHandlerTest() { handler.SetVideoDriver(&driver); }

	brix::TouchPad& Pad(unsigned index) { return *input.GetGamepad(0)->GetPad(index); }
	void Began(unsigned pad, unsigned id, short x, short y) { Pad(pad).Start(id, x, y); }
	void Moved(unsigned pad, short x, short y) { Pad(pad).UpdateFrame(brix::TouchPad::EVT_MOVED, x, y); }
	void Ended(unsigned pad, short x, short y) { Pad(pad).UpdateFrame(brix::TouchPad::EVT_ENDED, x, y); }
	void Frame() { handler.Update(16.0); }

	brix::InputManager input;
	RecordingDriver driver;
	// Declared after the input manager and the driver it points to, so it is destroyed before
	// them.
	MultiTouchHandler handler{input};
};

TEST_F(MultiTouchHandlerTest, SwipeNeedsTwelvePixelsAndKeepsItsFirstDirection)
{
	Began(0, 7, 100, 100);
	Frame();
	EXPECT_EQ(handler.GetTouchDelta(0), TouchPoint()) << "current equals start right after began";
	// Eleven pixels is one short of a swipe, and the second move undoes it before the frame runs.
	Moved(0, 111, 100);
	Moved(0, 100, 100);
	Frame();
	EXPECT_EQ(handler.GetSwipeDirection(0), 0);
	EXPECT_EQ(handler.GetTouchDelta(0), TouchPoint()) << "back at its start";
	Moved(0, 112, 100);
	Frame();
	EXPECT_EQ(handler.GetSwipeDirection(0), 2);
	EXPECT_EQ(handler.GetTouchDelta(0), TouchPoint(12, 0));
	// Now 40 pixels to the left of the start, yet the direction set by the first swipe stays.
	Moved(0, 60, 100);
	Frame();
	EXPECT_EQ(handler.GetSwipeDirection(0), 2);
	// The began event counts as one too: 1 + 4 moves = 5.
	EXPECT_EQ(handler.GetTouchMoveCount(0), 5);
	EXPECT_EQ(handler.GetLastUpdateArgument(), 16.0);

	Ended(0, 60, 100);
	Frame();
	EXPECT_EQ(handler.GetSwipeDirection(0), 0) << "a released slot is not in use";
	EXPECT_EQ(handler.GetUsedCount(), 0);
}

TEST_F(MultiTouchHandlerTest, AfterResetAHeldFingerIsIgnoredUntilItsLiftFreesTheSlot)
{
	Began(0, 7, 50, 60);
	Frame();
	// Resetting hides the touch from the position getters but keeps its slot and identifier, so
	// the rest of that finger's events still find the slot and cannot pass for a new touch.
	handler.ResetAllTouches();
	Moved(0, 90, 60);
	Frame();
	EXPECT_EQ(handler.GetTouchPosition(0), nullptr);
	EXPECT_EQ(handler.GetSlot(0).current, TouchPoint(50, 60)) << "moves of a reset finger are ignored";
	EXPECT_EQ(handler.GetSlot(0).identifier, 7);
	Ended(0, 90, 60);
	Frame();
	EXPECT_EQ(handler.GetSlot(0).identifier, -1);

	// The freed slot serves the next finger from its start.
	Began(1, 8, 5, 6);
	Frame();
	// Pad 1's finger lands in slot 0: a slot is not tied to the pad of the same number, a new
	// touch takes a free one.
	ASSERT_NE(handler.GetTouchStartPosition(0), nullptr);
	EXPECT_EQ(*handler.GetTouchStartPosition(0), TouchPoint(5, 6));
}

TEST_F(MultiTouchHandlerTest, APadWithoutASlotHasItsEventsConsumedAndLost)
{
	for (unsigned p = 0; p < 8; ++p)
		Began(p, 10 + p, static_cast<short>(10 * p), 20);
	Frame();
	ASSERT_EQ(handler.GetUsedCount(), 8);
	// Pad 0 follows a ninth finger while the game still holds its first one in slot 0.
	Began(0, 99, 300, 300);
	Frame();
	// The queue is emptied although no slot is free, so the ninth finger is not picked up later
	// when one is.
	EXPECT_EQ(Pad(0).PendingEvents(), 0u);
	EXPECT_EQ(handler.GetSlot(0).identifier, 10);
	EXPECT_EQ(handler.FindTouchStartedInRect(lumora::core::rect<float>(290, 290, 310, 310)), -1);

	int buffer[3] = {-1, -1, -1};
	EXPECT_EQ(handler.GetActiveTouches(buffer, 2), 2);
	EXPECT_EQ(buffer[0], 0);
	EXPECT_EQ(buffer[1], 1);
	EXPECT_EQ(buffer[2], -1) << "nothing past the given count";
	EXPECT_EQ(handler.GetActiveTouches(nullptr, 2), 0);
}

TEST_F(MultiTouchHandlerTest, UnknownPadEventsAndSlotsOutsideTheTableAreRefused)
{
	// The pad's own queue holds whatever type the view handed it.
	Began(0, 3, 40, 40);
	Pad(0).UpdateFrame(static_cast<brix::TouchPad::Evt>(-1), 200, 200);
	Pad(0).UpdateFrame(static_cast<brix::TouchPad::Evt>(4), 210, 210);
	Pad(0).UpdateFrame(static_cast<brix::TouchPad::Evt>(2), 45, 40);
	Frame();
	ASSERT_NE(handler.GetTouchPosition(0), nullptr);
	EXPECT_EQ(*handler.GetTouchPosition(0), TouchPoint(45, 40)) << "type 2 moves, other types are dropped";
	EXPECT_EQ(handler.GetTouchMoveCount(0), 2);

	LogCapture log;
	handler.OnTouchBegan(TouchPoint(1, 1), 8);
	handler.OnTouchMoved(TouchPoint(1, 1), -1);
	EXPECT_TRUE(log.contains("touch slot 8 is outside 0..7")) << log.text();
	EXPECT_TRUE(log.contains("touch slot -1 is outside 0..7")) << log.text();
	EXPECT_EQ(handler.GetUsedCount(), 1);
}

TEST_F(MultiTouchHandlerTest, PositionsTurnWithTheScreenOverTheCurrentViewport)
{
	struct Case
	{
		lumora::video::E_ORIENTATION code;
		TouchPoint expected;
	};
	// On the 480 x 320 screen the point (10, 20) becomes (y, 320 - x) = (20, 310) for EO_270, (480
	// - y, x) = (460, 10) for EO_90 and (480 - x, 320 - y) = (470, 300) for EO_180.
	const Case cases[] = {{lumora::video::EO_270, TouchPoint(20, 310)},
						  {lumora::video::EO_90, TouchPoint(460, 10)},
						  {lumora::video::EO_180, TouchPoint(470, 300)},
						  {lumora::video::EO_0, TouchPoint(10, 20)}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.code);
		// The device is upright 320 x 480 for the quarter turns, so the screen is 480 x 320.
		const bool quarter = (c.code & 1) != 0;
		RecordingDriver turned(quarter ? lumora::core::dimension2d<std::int32_t>(320, 480)
									   : lumora::core::dimension2d<std::int32_t>(480, 320));
		turned.setOrientation(c.code);
		ASSERT_EQ(turned.getCurrentRenderTarget()->getViewport().getWidth(), 480);
		handler.SetVideoDriver(&turned);
		EXPECT_EQ(handler.ToScreenOrientation(TouchPoint(10, 20)), c.expected);

		// A rectangle with both corners on the same point, so turning it cannot change which
		// corner is the upper left; driver and handler must agree on the result.
		lumora::core::rect<int> viaDriver(10, 20, 10, 20);
		turned.device2Screen(viaDriver);
		EXPECT_EQ(TouchPoint(static_cast<std::int16_t>(viaDriver.UpperLeftCorner.X),
							 static_cast<std::int16_t>(viaDriver.UpperLeftCorner.Y)),
				  c.expected);

		// Drawing into an off-screen target: positions stay as the pad gave them.
		turned.pushRenderTarget(new PlainTarget(&turned, lumora::core::dimension2d<std::int32_t>(64, 64)));
		EXPECT_EQ(handler.ToScreenOrientation(TouchPoint(10, 20)), TouchPoint(10, 20));
		// Also detaches the handler from the driver that is destroyed at the end of this pass.
		handler.SetVideoDriver(nullptr);
		EXPECT_EQ(handler.ToScreenOrientation(TouchPoint(10, 20)), TouchPoint(10, 20));
	}

	// Through the pads: the slot holds the turned position.
	RecordingDriver turned(lumora::core::dimension2d<std::int32_t>(320, 480));
	turned.setOrientation(lumora::video::EO_270);
	handler.SetVideoDriver(&turned);
	Began(0, 1, 10, 20);
	Frame();
	ASSERT_NE(handler.GetTouchPosition(0), nullptr);
	EXPECT_EQ(*handler.GetTouchPosition(0), TouchPoint(20, 310));
}

} // namespace

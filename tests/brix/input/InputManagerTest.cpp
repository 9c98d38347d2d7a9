/*
 * Drives the touch, accelerometer, mouse and keyboard input through a real set of globals. Tests
 * queue records in the global touch ring, directly or through a view's touch handlers, and the
 * pads change only when UpdateFrame applies them. The assertions then read the pads in activity
 * order, where the active ones come first. The globals, the host and the thread registry are
 * shared across the process, so each test has to leave them as the next one expects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../app/ConsoleCapture.h"
#include "brix/App.h"
#include "brix/EAGLView.h"
#include "brix/Globals.h"
#include "core/ThreadRegistry.h"
#include "brix/InputManager.h"
#include "host/Host.h"

using brix::TouchPad;

namespace
{

// Fresh globals and one input manager; touches go in through the ring as the view stores them.
class InputTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		host::Host::Get().Reset();
		brix::CreateGlobals();
		// TearDown keeps the globals, so a later test may meet ones that already exist; the main
		// thread is registered only when the registry does not hold it yet.
		if (!brix::ThreadRegistry::Get().Contains(&brix::gGlobals->mainThread))
			brix::ThreadRegistry::Get().Register(&brix::gGlobals->mainThread);
		// Made after the host reset, because a new manager already listens to the host's
		// accelerometer.
		input = new brix::InputManager();
	}
	void TearDown() override
	{
		delete input;
		// The globals live for the process, as in the program (destroying them stops every thread);
		// only the main thread's registration is undone, so other tests see an empty registry.
		brix::gGlobals->touchRing.Clear();
		brix::ThreadRegistry::Get().Unregister(&brix::gGlobals->mainThread);
		host::Host::Get().Reset();
	}
	// Queues one record under the mutex that guards the ring. In these tests type 0 begins a
	// touch, 1 moves it and 3 ends it; nothing reaches a pad before UpdateFrame.
	void Touch(int type, unsigned id, short x = 0, short y = 0)
	{
		brix::ScopedLock lock(brix::gGlobals->touchMutex);
		brix::gGlobals->touchRing.Push({type, id, 1, x, y});
	}
	// Entries below the active count are the live touches, so the result shows both which touches
	// are down and their order.
	std::vector<unsigned> ActiveIds()
	{
		std::vector<unsigned> ids;
		for (unsigned i = 0; i < input->GetActivePadCount(); ++i)
			ids.push_back(input->GetPadInActivityOrder(i)->Uid());
		return ids;
	}
	// Empties the pad's queue, oldest event first; a second call would return nothing.
	std::vector<TouchPad::TpEvent> Drain(TouchPad* pad)
	{
		std::vector<TouchPad::TpEvent> out;
		TouchPad::TpEvent e;
		while (pad->ConsumeEvent(e))
			out.push_back(e);
		return out;
	}

	brix::InputManager* input = nullptr;
};

} // namespace

TEST_F(InputTest, SecondFingerMovesToEntryZeroWhenTheFirstEnds)
{
	Touch(0, 100, 1, 2);
	Touch(0, 200, 3, 4);
	input->UpdateFrame();
	EXPECT_EQ(ActiveIds(), (std::vector<unsigned>{100, 200}));
	TouchPad* first = input->GetPadInActivityOrder(0);

	Touch(1, 200, 30, 40);
	Touch(3, 100, 5, 6);
	input->UpdateFrame();
	EXPECT_EQ(ActiveIds(), (std::vector<unsigned>{200}));
	// The pad that ended goes to the last entry, 7, and not to entry 1 just behind the remaining
	// touch.
	EXPECT_EQ(input->GetPadInActivityOrder(7), first);
	EXPECT_EQ(input->GetPadInActivityOrder(0)->CurrentX(), 30);
	// The start position stays at the began record's 3 while the current one follows the move to
	// 30.
	EXPECT_EQ(input->GetPadInActivityOrder(0)->StartX(), 3);

	// Every pad stays in the table exactly once.
	std::vector<TouchPad*> seen;
	for (unsigned i = 0; i < 8; ++i)
	{
		TouchPad* p = input->GetPadInActivityOrder(i);
		for (TouchPad* q : seen)
			EXPECT_NE(p, q);
		seen.push_back(p);
	}
}

TEST_F(InputTest, NinthTouchIsRefusedAndItsLaterRecordsAreUnknown)
{
	ConsoleCapture console;
	for (unsigned id = 1; id <= 9; ++id)
		Touch(0, id);
	// Ids 1 to 8 take all eight pads, so the move and the end of id 9 find no pad and print one
	// line each, hence the count of 2.
	Touch(1, 9);
	Touch(3, 9);
	input->UpdateFrame();
	EXPECT_EQ(input->GetActivePadCount(), 8u);
	EXPECT_EQ(console.Count("no more place for new touch"), 1u);
	EXPECT_EQ(console.Count("didnt find uid 9"), 2u);
}

TEST_F(InputTest, AnEndConsumedWithItsBeginLeavesBothEventsQueued)
{
	Touch(0, 5, 10, 20);
	Touch(3, 5, 11, 21);
	input->UpdateFrame();
	EXPECT_EQ(input->GetActivePadCount(), 0u);
	// The touch ended within the frame, so its pad is already at the back of the order. It keeps
	// its id and its queue, which lets a reader still see a tap shorter than one frame.
	TouchPad* pad = input->GetPadInActivityOrder(7);
	EXPECT_EQ(pad->Uid(), 5u);
	std::vector<TouchPad::TpEvent> events = Drain(pad);
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(events[0].type, TouchPad::EVT_BEGAN);
	EXPECT_EQ(events[0].x, 10);
	EXPECT_EQ(events[1].type, TouchPad::EVT_ENDED);
	EXPECT_EQ(events[1].y, 21);
}

// A second began with a live id is not merged with the first. The search by id stops at the first
// match, so the move to 9 changes entry 0 and entry 1 stays at 2.
TEST_F(InputTest, ADuplicateBeganStartsASecondPadAndMovesReachTheFirst)
{
	Touch(0, 7, 1, 1);
	Touch(0, 7, 2, 2);
	Touch(1, 7, 9, 9);
	input->UpdateFrame();
	EXPECT_EQ(ActiveIds(), (std::vector<unsigned>{7, 7}));
	EXPECT_EQ(input->GetPadInActivityOrder(0)->CurrentX(), 9);
	EXPECT_EQ(input->GetPadInActivityOrder(1)->CurrentX(), 2);
}

TEST_F(InputTest, FullRingsDropTheOldestAndSaySo)
{
	ConsoleCapture console;
	// The drop count runs on across tests because the globals do, so only the difference is
	// checked.
	const unsigned droppedBefore = brix::gGlobals->touchRing.Dropped();
	Touch(0, 1);
	// With the began this makes 33 records for 32 places, so the oldest one, the began itself, is
	// pushed out.
	for (int i = 0; i < 32; ++i)
		Touch(1, 1, short(i), 0);
	EXPECT_EQ(brix::gGlobals->touchRing.Size(), 32u);
	EXPECT_EQ(brix::gGlobals->touchRing.Dropped() - droppedBefore, 1u);
	EXPECT_TRUE(console.Contains("touch ring full, dropped touch 1 (type 0)"));
	input->UpdateFrame(); // the began was lost, so every move is unknown
	EXPECT_EQ(console.Count("didnt find uid 1"), 32u);

	TouchPad pad;
	pad.Start(3, 0, 0);
	// Start already queued a began, so 60 moves make 61 events for 60 places. The began is dropped
	// and the first event left is the move with x = 1.
	for (int i = 1; i <= 60; ++i)
		pad.UpdateFrame(TouchPad::EVT_MOVED, short(i), 0);
	EXPECT_EQ(pad.PendingEvents(), 60u);
	EXPECT_TRUE(console.Contains("touch pad 3 queue full"));
	TouchPad::TpEvent e;
	ASSERT_TRUE(pad.ConsumeEvent(e));
	EXPECT_EQ(e.type, TouchPad::EVT_MOVED);
	EXPECT_EQ(e.x, 1);
}

TEST_F(InputTest, TheViewScalesTouchesByTheScreenScale)
{
	struct ScaledApp : brix::App
	{
	} app;
	app.GetAppSettings().screenScale = 2.0f;
	brix::EAGLView view;
	view.InitWithFrame(0, 0, 320, 480);
	// At scale 2 the first touch lands at 10.75 * 2 = 21.5, cut to 21, and 20.5 * 2 = 41. The
	// second lies far outside the range of a short on both axes.
	const host::SHostTouch touches[] = {{11, 10.75f, 20.5f, 3}, {12, 1e9f, -1e9f, 1}};
	view.TouchesBegan(touches, 2);
	// A count of 1 cancels only the first touch, so the ring holds three records: two begans and
	// one end.
	view.TouchesCancelled(touches, 1);
	brix::TouchRecord r;
	brix::TouchRing& ring = brix::gGlobals->touchRing;
	ASSERT_TRUE(ring.Pop(r));
	EXPECT_EQ(r.type, 0);
	EXPECT_EQ(r.x, 21);
	EXPECT_EQ(r.y, 41);
	EXPECT_EQ(r.tapCount, 3);
	ASSERT_TRUE(ring.Pop(r));
	EXPECT_EQ(r.x, 32767); // clamped, never an out-of-range conversion
	EXPECT_EQ(r.y, -32768);
	ASSERT_TRUE(ring.Pop(r));
	EXPECT_EQ(r.type, 3); // a cancel is an end
}

TEST_F(InputTest, AccelerometerReadingsShiftOncePerFrame)
{
	EXPECT_TRUE(input->IsAccelerometerEnabled());
	host::HostAccelerometer& acc = host::Host::Get().Accelerometer();
	// The interval is a float widened to double; comparing with the double 0.1 would fail, as the
	// two differ by more than the macro tolerates.
	EXPECT_DOUBLE_EQ(acc.UpdateInterval(), double(0.1f));
	acc.Feed(0.5, -1.0, 0.25);
	input->UpdateFrame();
	acc.Feed(1.0, 0.0, 0.0);
	input->UpdateFrame();
	const brix::IPhoneController* pad = input->GetGamepad();
	// The second frame moved the first reading to the previous slot, so y = -1 is found there and
	// x = 1 in the current one.
	EXPECT_FLOAT_EQ(pad->GetPreviousAcceleration().y, -1.0f);
	EXPECT_FLOAT_EQ(pad->GetAcceleration().x, 1.0f);

	input->EnableAccelerometer(false, 0.0f);
	EXPECT_FALSE(acc.HasDelegate());
	// With the delegate gone this reading goes nowhere, and the next frame keeps x at 1.
	acc.Feed(9.0, 9.0, 9.0);
	input->UpdateFrame();
	EXPECT_FLOAT_EQ(pad->GetAcceleration().x, 1.0f);
}

TEST_F(InputTest, DevicesAnswerTheirTypesAndGuardTheirArrays)
{
	EXPECT_EQ(input->GetKeyboard()->GetButtonCount(), 96u);
	EXPECT_EQ(input->GetMouse()->GetButtonCount(), 9u);
	EXPECT_EQ(input->GetGamepad()->GetTouchPadCount(), 8u);
	EXPECT_TRUE(input->GetGamepad()->GetType().IsKindOf(brix::InputDevice::sType));
	EXPECT_FALSE(input->GetMouse()->GetType().IsKindOf(brix::Keyboard::sType));
	unsigned count = 0;
	brix::GetInputDeviceTypes(count);
	EXPECT_EQ(count, 15u);
	ASSERT_NE(brix::FindInputDeviceType("SdlController"), nullptr);
	EXPECT_EQ(brix::FindInputDeviceType("SdlController")->tag, 0x72747469u);

	ConsoleCapture console;
	// Index 8 is one past the eight pads; the call hands back a spare pad without a touch instead
	// of reading beyond the array.
	TouchPad& spare = input->GetGamepad()->GetTouchPad(8);
	EXPECT_EQ(spare.Uid(), TouchPad::kNoTouch);
	input->GetKeyboard()->GetTouchPad(0);
	// An earlier test in the same process may have used up the single message, so zero is accepted
	// as well as one.
	EXPECT_LE(console.Count("idx >= mNum"), 1u) << "printed once per process";
	const size_t printed = console.Count("idx >= mNum");
	input->GetMouse()->GetButton(9);
	EXPECT_EQ(console.Count("idx >= mNum"), printed);
}

TEST_F(InputTest, TheViewFeedsTheFrameworkMouseInPixelsAndKeysByTheirCodes)
{
	struct ScaledApp : brix::App
	{
	} app;
	app.GetAppSettings().screenScale = 2.0f;
	brix::EAGLView view;
	view.InitWithFrame(0, 0, 320, 480);
	ASSERT_EQ(view.GetUserApp(), &app);
	// The view feeds the app's manager, so the assertions read that one and not the fixture's.
	brix::InputManager& devices = app.GetInputMgr();

	view.MouseMoved(10.75f, 20.5f);
	view.MouseButtonChanged(3, true);
	view.MouseButtonChanged(9, true); // past the nine buttons: ignored
	view.MouseButtonChanged(-1, true);
	const brix::Mouse& mouse = *devices.GetMouse();
	EXPECT_EQ(mouse.GetCursor(0).x, 21);
	EXPECT_EQ(mouse.GetCursor(0).y, 41);
	EXPECT_EQ(mouse.GetButton(3).state, 1);
	EXPECT_EQ(mouse.GetButton(0).state, 0);

	view.KeyChanged(90, true); // Z
	// Button indices are key codes minus 32, so Z is 90 - 32 = 58, while 128 gives 96, one past
	// the last of the 96 buttons.
	view.KeyChanged(128, true);
	EXPECT_EQ(devices.GetKeyboard()->GetButton(90 - 32).state, 1);
	view.KeyChanged(90, false);
	EXPECT_EQ(devices.GetKeyboard()->GetButton(90 - 32).state, 0);
	EXPECT_EQ(devices.GetKeyboard()->GetButton(90 - 32).changed, 1);
}

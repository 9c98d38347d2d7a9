/*
 * Sends engine events into the application and checks three results: which receivers saw them,
 * which game events went out to listeners, and whether the application reported them consumed. A
 * second test drives the debug digits, which are not events but are polled from the keyboard's
 * state once a frame. Wanted level, input mode, keyboard and host options are shared by the whole
 * process, so the tests set them before use, and the debug test releases the keys and restores
 * default options when it is done.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/InputManager.h>
#include <brix/Keyboard.h>

#include "Game/AI/WantedLevelManager.h"
#include "Game/ControlHandlers/InputKeys.h"
#include "Game/ControlHandlers/InputModeManager.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Scripts/ScriptManager.h"
#include "game/startup/AppTestFixture.h"
#include "game/support/KeptStoryScripts.h"
#include "host/Host.h"
#include "game/support/RecordingListener.h"
#include "lumora/IEventReceiver.h"
#include "lumora/SEvent.h"
#include "lumora/video/IVideoDriver.h"

namespace
{

// Gives the same answer to each event and counts the calls, which separates "was asked" from
// "consumed it".
class FixedReceiver : public lumora::IEventReceiver
{
public:
	explicit FixedReceiver(bool answer) : answer(answer) {}
	bool onEvent(const lumora::SEvent&) override
	{
		++seen;
		return answer;
	}
	bool answer;
	int seen = 0;
};

lumora::SEvent mouse(int sub, int x, int y, float wheel = 0.0f)
{
	// Value-initialised, so the fields not set here are zero and not leftovers from the stack.
	lumora::SEvent e{};
	e.EventType = lumora::EET_MOUSE_INPUT_EVENT;
	e.MouseInput.Event = sub;
	e.MouseInput.X = x;
	e.MouseInput.Y = y;
	e.MouseInput.Wheel = wheel;
	return e;
}

lumora::SEvent key(int code, bool pressed)
{
	lumora::SEvent e{};
	e.EventType = lumora::EET_KEY_INPUT_EVENT;
	e.KeyInput.Key = code;
	e.KeyInput.PressedDown = pressed;
	return e;
}

TEST_F(AppTest, EngineEventsBecomeGameEventsAfterEveryReceiverHasSeenThem)
{
	// Just the refusing receiver is added for the table, so a true result there comes from the
	// application itself. The agreeing one joins further down.
	FixedReceiver no(false), yes(true);
	app->AddEventReceiver(&no);
	struct Case
	{
		lumora::SEvent event;
		bool consumed;
		std::vector<std::string> sent;
	};
	lumora::SEvent gui{};
	gui.EventType = lumora::EET_GUI_EVENT;
	const Case cases[] = {
		{mouse(2, 10, 20), true, {"pointer 1 10 20"}},
		{mouse(5, 11, 21), true, {"pointer 0 11 21"}},
		{mouse(7, 0, 0, -1.0f), true, {"wheel -1"}},
		{mouse(6, 1, 1), true, {}},          // moves are consumed and not sent
		{key(98, true), true, {"key 98 1"}},
		{gui, false, {}},                    // the receivers' answer
	};
	for (const Case& c : cases)
	{
		// Made anew for each row, so what it has seen belongs to that row's event alone.
		RecordingListener listener;
		EXPECT_EQ(app->onEvent(c.event), c.consumed);
		EXPECT_EQ(listener.seen, c.sent);
	}
	// One call per row: consumed mouse and key events reach the receivers too, as does the GUI
	// event.
	EXPECT_EQ(no.seen, 6);
	{
		// The input modes see a key before its game event goes out: F3's release has switched the
		// mode when a listener hears it.
		struct SModeAtKey : RecordingListener
		{
			// Notes the mode at the moment of delivery, then lets the base record the event as
			// usual. A mode still at -1 means that no key event arrived.
			bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override
			{
				if (event.getType() == EVENT_KEY)
					mode = InputModeManager::getInstance().getCurrentIndex();
				return RecordingListener::handleEvent(event, dispatcher);
			}
			int mode = -1;
		} heard;
		ASSERT_EQ(InputModeManager::getInstance().getCurrentIndex(), 0);
		app->onEvent(key(InputKeys::kF1 + 2, false));
		EXPECT_EQ(heard.mode, 2) << "the input modes see keys first";
		// Asking for the mode that is already current goes back to mode 0, which also leaves the
		// manager as the test found it.
		InputModeManager::getInstance().setMode(2);
		EXPECT_EQ(InputModeManager::getInstance().getCurrentIndex(), 0);
	}
	EXPECT_TRUE(device->Driver->getOption(lumora::video::EVDO_BATCHING)) << "key 98 toggles batching";
	// With one receiver refusing and one agreeing, the GUI event now counts as consumed: a single
	// yes is enough, even from the receiver added last.
	app->AddEventReceiver(&yes);
	EXPECT_TRUE(app->onEvent(gui));
	// Both receivers live on this test's stack, so the application must drop its pointers before
	// they go.
	app->RemoveEventReceiver(&no);
	app->RemoveEventReceiver(&yes);
}

} // namespace

namespace
{

TEST_F(AppTest, DebugKeysActOnlyForTheFirstKeyPressedThisFrame)
{
	// The digits are debug bindings: a run without --debug-input leaves them alone.
	host::SHostOptions options;
	host::Host::Get().Configure(options);
	brix::Keyboard* keys = app->GetInputMgr().GetKeyboard();
	// Keys are indexed by their character counted from the space: '5' is 53 - 32 = 21.
	keys->SetKey(static_cast<unsigned>('5' - ' '), true);
	WantedLevelManager::getInstance()->setLevel(0);
	app->ProcessDebugInput();
	EXPECT_EQ(WantedLevelManager::getInstance()->getLevel(), 0);
	// Released before debug input is switched on, so the press made without it cannot leak into
	// the table.
	keys->SetKey(static_cast<unsigned>('5' - ' '), false);
	options.debugInput = true;
	host::Host::Get().Configure(options);

	struct Case
	{
		std::vector<char> keys;
		int wantedBefore;
		int wantedAfter;
		bool stopsScripts = false;
	};
	// In the row with 6 and 5 the level goes from 3 to 4. Had 6 won it would be 2, and had both
	// acted it would still be 3, so the row shows both the order and the single action.
	const Case cases[] = {
		{{'5'}, 0, 1},
		{{'5'}, 5, 5},      // never above 5
		{{'6'}, 0, 0},      // never below 0
		{{'6', '5'}, 3, 4}, // 5 comes first in the order of the bindings
		{{'8'}, 2, 2, true},
		{{'1', '5'}, 0, 0}, // 1 acts (as nothing) and ends the test
	};
	for (const Case& c : cases)
	{
		brix::Keyboard* keyboard = app->GetInputMgr().GetKeyboard();
		// A digit acts on going down, not while held. Releasing the keys and running one frame
		// makes the row's keys count as new presses.
		for (unsigned k = 0; k < brix::Keyboard::kKeyCount; ++k)
			keyboard->SetKey(k, false);
		app->ProcessDebugInput(); // every key seen up
		for (char k : c.keys)
			keyboard->SetKey(static_cast<unsigned>(k - ' '), true);
		WantedLevelManager::getInstance()->setLevel(c.wantedBefore);
		// A running story script shows whether the key stopped every running script.
		KeptStoryScripts scripts{1};
		// The script must be running before the frame under test, or the stopped and running
		// outcomes could not be told apart.
		scripts[0].start();
		app->ProcessDebugInput();
		EXPECT_EQ(WantedLevelManager::getInstance()->getLevel(), c.wantedAfter) << c.keys[0];
		EXPECT_EQ(scripts[0].getState(), c.stopsScripts ? ESS_STOPPED : ESS_RUNNING) << c.keys[0];
	}
	// A held digit acts once, in the frame it went down.
	WantedLevelManager::getInstance()->setLevel(0);
	app->ProcessDebugInput();
	app->ProcessDebugInput();
	EXPECT_EQ(WantedLevelManager::getInstance()->getLevel(), 0) << "1 and 5 still held from the last case";
	// Both digits have to be seen up for a frame before 5 can act again. 1 stays up afterwards,
	// because it would come first and end the search.
	keys->SetKey(static_cast<unsigned>('1' - ' '), false);
	keys->SetKey(static_cast<unsigned>('5' - ' '), false);
	app->ProcessDebugInput();
	keys->SetKey(static_cast<unsigned>('5' - ' '), true);
	// Three frames with 5 held raise the level by one, not by three.
	for (int frame = 0; frame < 3; ++frame)
		app->ProcessDebugInput();
	EXPECT_EQ(WantedLevelManager::getInstance()->getLevel(), 1);
	// Leaves the keyboard with no key down, and the frame that follows lets the application notice
	// it.
	for (unsigned k = 0; k < brix::Keyboard::kKeyCount; ++k)
		app->GetInputMgr().GetKeyboard()->SetKey(k, false);
	app->ProcessDebugInput();
	host::Host::Get().Configure(host::SHostOptions());
}

} // namespace

/*
 * Feeds key presses and releases to the input mode registry and checks which mode is current,
 * which modes are active and what the keys do to the player, a car or the modes themselves. Mode 0
 * is the default; the others are toggled by the release of their key or by setMode. Most tests
 * call handleKey directly, while the last goes through keyboard and mouse objects and
 * translateDesktopInput, which passes on changes only. The registry, the current player and the
 * timer are shared between tests, so the fixture sets them up and puts them back around each one.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/InputManager.h>
#include <brix/Keyboard.h>
#include <brix/Mouse.h>

#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/BikeInputMode.h"
#include "Game/ControlHandlers/DefaultInputMode.h"
#include "Game/ControlHandlers/DrivingInputMode.h"
#include "Game/ControlHandlers/InputKeys.h"
#include "Game/ControlHandlers/InputModeManager.h"
#include "Game/ControlHandlers/TargetingInputMode.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "game/characters/CharacterRequestsTestSupport.h"
#include "game/support/RecordingListener.h"
#include "lumora/os/Timer.h"

namespace inputmodestest
{
using namespace InputKeys;
constexpr float kPi = 3.14159265f;

//! The registry from its start with a current player (no model, no camera) and the debug keys off.
class InputModes : public ::testing::Test
{
protected:
	// The clock is stopped at 1000, so no result depends on real time. The debug keys are switched
	// off after the reset, so the start state does not rest on what reset() does to them.
	void SetUp() override
	{
		CameraManager::destroyInstance();
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(1000);
		modes().reset();
		modes().setDebugKeys(false);
		player = std::make_unique<Player>();
		Player::currentPlayer = player.get();
	}
	// The shared pointer is cleared before the player is destroyed, so it does not dangle, and the
	// clock stopped in SetUp runs again for later tests.
	void TearDown() override
	{
		modes().reset();
		modes().setDebugKeys(false);
		Player::currentPlayer = nullptr;
		player.reset();
		lumora::os::Timer::startTimer();
		CameraManager::destroyInstance();
	}
	static InputModeManager& modes() { return InputModeManager::getInstance(); }
	//! A key pressed and let go.
	static void tap(int key)
	{
		// Both halves are needed: a mode switches on the release, while walking starts on the
		// press.
		modes().handleKey(key, true);
		modes().handleKey(key, false);
	}

	charrequests::Rig rig;
	std::unique_ptr<Player> player;
};

// Key kF1 + i names mode i for 0 to 4, so F4 is kF1 + 3 and stands for mode 3.
TEST_F(InputModes, FunctionKeysToggleTheModesAndF6AndAboveNameNone)
{
	ASSERT_EQ(modes().getCurrentIndex(), 0);
	const char* const names[] = {"Default", "Targeting", "Bike", "Driving", "Melee"};
	for (int i = 0; i < InputModeManager::kModeCount; ++i)
		EXPECT_EQ(modes().getMode(i)->getName(), names[i]);

	modes().handleKey(kF1 + 3, true);
	EXPECT_EQ(modes().getCurrentIndex(), 0) << "modes switch on release";
	modes().handleKey(kF1 + 3, false);
	EXPECT_EQ(modes().getCurrentIndex(), 3);
	EXPECT_TRUE(modes().getMode(3)->isActive());
	tap(kF1 + 3);
	EXPECT_EQ(modes().getCurrentIndex(), 0) << "F4 twice: Driving on and off";
	EXPECT_FALSE(modes().getMode(3)->isActive());

	// Another mode's key leaves the one current before it active; leaving it goes to the default.
	tap(kF2);
	tap(kF1 + 4);
	EXPECT_EQ(modes().getCurrentIndex(), 4);
	EXPECT_TRUE(modes().getMode(1)->isActive());
	tap(kF1 + 4);
	EXPECT_EQ(modes().getCurrentIndex(), 0);
	EXPECT_TRUE(modes().getMode(1)->isActive());
	// Mode 1 is still active here although mode 0 is current. After this tap and the keys below,
	// no mode but the default may be active.
	tap(kF2);

	for (int key = kF1 + 5; key <= kF12; ++key)
		tap(key);
	tap(kF1);
	EXPECT_EQ(modes().getCurrentIndex(), 0);
	for (int i = 1; i < InputModeManager::kModeCount; ++i)
		EXPECT_FALSE(modes().getMode(i)->isActive()) << i;

	// The vehicle controls toggle the mode when shown and hidden, without a keyboard.
	modes().setMode(3);
	EXPECT_EQ(modes().getCurrentIndex(), 3);
	modes().setMode(3);
	EXPECT_EQ(modes().getCurrentIndex(), 0);
	// The default mode cannot be toggled off, and 5 is one past the last of the five names; after
	// both calls the index must still be 0.
	modes().setMode(0);
	modes().setMode(5);
	EXPECT_EQ(modes().getCurrentIndex(), 0);
}

// Angles start at 0 for W and grow towards A at +π/2, with D at -π/2. Two held keys give the angle
// midway: S with A is (π + π/2) / 2 = 3π/4.
TEST_F(InputModes, WASDWalkTheHeldKeysDirectionAndStopOnlyWhenNoneIsHeld)
{
	struct Case
	{
		std::vector<char> held;
		float angle;
	};
	const Case cases[] = {
		{{'W'}, 0.0f},		  {{'A'}, kPi / 2},			{{'S'}, kPi},			   {{'D'}, -kPi / 2},
		{{'W', 'A'}, kPi / 4}, {{'W', 'D'}, -kPi / 4}, {{'S', 'A'}, 3 * kPi / 4}, {{'S', 'D'}, -3 * kPi / 4},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(std::string(c.held.begin(), c.held.end()));
		for (char k : c.held)
			modes().handleKey(letter(k), true);
		EXPECT_NEAR(player->getStickAngle(), c.angle, 1e-5f);
		EXPECT_FLOAT_EQ(player->getStickMagnitude(), DefaultInputMode::kWalkMagnitude);
		// The keys go up one after the other; the magnitude has to be 0 once the last is up.
		for (char k : c.held)
			modes().handleKey(letter(k), false);
		EXPECT_FLOAT_EQ(player->getStickMagnitude(), 0.0f);
	}
	modes().handleKey(letter('W'), true);
	modes().handleKey(letter('D'), true);
	// Letting go of one key works the direction out again from those still held: W with D is -π/4,
	// W alone 0.
	modes().handleKey(letter('D'), false);
	EXPECT_FLOAT_EQ(player->getStickMagnitude(), DefaultInputMode::kWalkMagnitude) << "W still walks";
	EXPECT_NEAR(player->getStickAngle(), 0.0f, 1e-6f);
	modes().handleKey(letter('W'), false);
	EXPECT_FLOAT_EQ(player->getStickMagnitude(), 0.0f);
}

TEST_F(InputModes, WithTargetingCurrentEveryKeyReachesItAndTheDefaultMode)
{
	modes().setDebugKeys(true);
	tap(kF2);
	auto* targeting = static_cast<TargetingInputMode*>(modes().getMode(1));
	// One press moves the blend by one step. The same key pressed later in the default mode must
	// leave it at that one step, which shows that the targeting mode no longer receives it.
	modes().handleKey(pad(6), true);
	EXPECT_FLOAT_EQ(targeting->getFirstBlend(), TargetingInputMode::kBlendStep);
	modes().handleKey(letter('W'), true);
	EXPECT_FLOAT_EQ(player->getStickMagnitude(), DefaultInputMode::kWalkMagnitude);
	const int money = player->getMoney();
	tap(letter('M'));
	EXPECT_EQ(player->getMoney(), money + 5000);
	// Back in the default mode the targeting keys are its alone.
	tap(kF2);
	modes().handleKey(pad(6), true);
	EXPECT_FLOAT_EQ(targeting->getFirstBlend(), TargetingInputMode::kBlendStep);
}

// Every row runs once without and once with the debug keys, and its check must equal the debug
// flag. A new row therefore needs a check that is false on a freshly made registry and player.
TEST_F(InputModes, CheatSpawnAndTuningKeysActOnlyWithDebugKeys)
{
	// The checks below capture these pointers by reference. The loop fetches them again after each
	// reset, because the modes are made anew and the old pointers would dangle.
	auto* defaults = static_cast<DefaultInputMode*>(modes().getMode(0));
	auto* targeting = static_cast<TargetingInputMode*>(modes().getMode(1));
	auto* bike = static_cast<BikeInputMode*>(modes().getMode(2));
	auto* driving = static_cast<DrivingInputMode*>(modes().getMode(3));
	Car car;
	struct Case
	{
		const char* name;
		int mode; // made current first (0: the default mode)
		int key;
		std::function<bool()> acted;
	};
	// The mode made current asked for the metatype (the modes are made again for each case).
	const auto spawned = [&](int mode, int metatype) {
		// The mode is looked up when the check runs, not when the table is built, so it is the one
		// made for that case. The two numbers are captured by value, as the parameters are gone by
		// then.
		return [mode, metatype] { return modes().getMode(mode)->getLastSpawnRequest() == metatype; };
	};
	const std::vector<Case> cases = {
		{"G", 0, letter('G'), [&] { return player->isMoneyUnlimited(); }},
		{"M", 0, letter('M'), [&] { return player->getMoney() != Player::kStartMoney; }},
		{"L", 0, letter('L'), spawned(0, 66)},
		{"T", 0, letter('T'), spawned(0, 242)},
		{"U", 0, letter('U'), spawned(0, 74)},
		{"Y", 0, letter('Y'), spawned(0, 5)},
		{"keypad 0", 0, pad(0), [&] { return player->gravityEnabled == 0; }},
		{"animation tuning", 0, kPadMultiply, [&] { return player->animation.speedFactor != 1.0f; }},
		{"targeting blend", 1, pad(8), [&] { return targeting->getSecondBlend() != 0.0f; }},
		{"targeting spawn", 1, letter('V'), spawned(1, 92)},
		{"bike throttle", 2, pad(8), [&] { return bike->getThrottle() != 0.0f; }},
		{"bike spawn", 2, digit(2), spawned(2, 137)},
		{"driving tuning", 3, kPadMultiply, [&] { return driving->getTuningIndex() != -1; }},
		{"melee spawn", 4, digit(1), spawned(4, 2)},
	};
	for (bool debug : {false, true})
		for (const Case& c : cases)
		{
			SCOPED_TRACE(std::string(c.name) + (debug ? " with debug keys" : " without"));
			modes().reset();
			modes().setDebugKeys(debug);
			player = std::make_unique<Player>();
			Player::currentPlayer = player.get();
			defaults = static_cast<DefaultInputMode*>(modes().getMode(0));
			targeting = static_cast<TargetingInputMode*>(modes().getMode(1));
			bike = static_cast<BikeInputMode*>(modes().getMode(2));
			driving = static_cast<DrivingInputMode*>(modes().getMode(3));
			// The row for L expects a request for 66, the value stored here.
			defaults->setLastSpawnedMetatype(66);
			if (c.mode > 0)
				modes().setMode(c.mode);
			// Entering the mode binds no vehicle here, so the car is set by hand, after setMode.
			if (c.mode == 3)
				driving->setVehicle(&car);
			tap(c.key);
			EXPECT_EQ(c.acted(), debug);
		}
	modes().reset();
}

TEST_F(InputModes, DrivingKeysSteerAndWorkTheThrottleOfTheBoundVehicleWhileHeld)
{
	Car car;
	modes().setMode(3);
	auto* driving = static_cast<DrivingInputMode*>(modes().getMode(3));
	EXPECT_EQ(driving->getVehicle(), nullptr) << "no control manager: nothing to bind";
	modes().handleKey(letter('W'), true); // ignored without a vehicle
	driving->setVehicle(&car);
	// Each letter is paired with an arrow key of the same effect. Forward and right are +1, back
	// and left -1, and a release must bring both inputs back to 0.
	const struct
	{
		int key;
		float throttle, steer;
	} cases[] = {{letter('W'), 1.0f, 0.0f}, {kUp, 1.0f, 0.0f},	   {letter('S'), -1.0f, 0.0f}, {kDown, -1.0f, 0.0f},
				 {letter('A'), 0.0f, -1.0f}, {kLeft, 0.0f, -1.0f}, {letter('D'), 0.0f, 1.0f},  {kRight, 0.0f, 1.0f}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.key);
		modes().handleKey(c.key, true);
		EXPECT_FLOAT_EQ(car.getThrottleInput(), c.throttle);
		EXPECT_FLOAT_EQ(car.steerInput, c.steer);
		modes().handleKey(c.key, false);
		EXPECT_FLOAT_EQ(car.getThrottleInput(), 0.0f);
		EXPECT_FLOAT_EQ(car.steerInput, 0.0f);
	}
	modes().setMode(3);
	EXPECT_EQ(driving->getVehicle(), nullptr) << "leaving the mode unbinds the vehicle";
}

TEST_F(InputModes, TheDesktopsChangedKeysReachTheModesOnceAndTheMouseSendsItsEvents)
{
	brix::InputManager input;
	std::vector<std::pair<int, bool>> keys;
	modes().setHandledKeyLog(&keys);
	RecordingListener listener;
	EventDispatcher& dispatcher = *EventDispatcher::getInstance();
	brix::Keyboard& keyboard = *input.GetKeyboard();
	brix::Mouse& mouse = *input.GetMouse();
	// The keyboard counts its keys 32 below the codes the modes use, hence the subtraction; the
	// log shows the modes' codes, 87 for W and 115 for F4.
	keyboard.SetKey(letter('W') - 32, true);
	keyboard.SetKey(letter('Z') - 32, true); // not one the modes take
	mouse.SetCursor(48, 360);
	mouse.SetButton(0, true);
	mouse.SetButton(4, true);
	modes().translateDesktopInput(dispatcher, input);
	// Nothing has changed since the first call, so this one must add neither a key nor an event.
	modes().translateDesktopInput(dispatcher, input);
	EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{87, true}}));
	EXPECT_EQ(listener.seen, (std::vector<std::string>{"wheel -1", "pointer 1 48 360"})) << "once per press";
	EXPECT_FLOAT_EQ(player->getStickMagnitude(), DefaultInputMode::kWalkMagnitude);

	keys.clear();
	keyboard.SetKey(letter('W') - 32, false);
	// W goes up in the same pass as F4 goes down. F4 switches only on its release in the next
	// pass, so the default mode is still current when W's release arrives, and the walk stops.
	keyboard.SetKey(kF1 + 3 - 32, true);
	modes().translateDesktopInput(dispatcher, input);
	keyboard.SetKey(kF1 + 3 - 32, false);
	modes().translateDesktopInput(dispatcher, input);
	EXPECT_EQ(keys, (std::vector<std::pair<int, bool>>{{115, true}, {87, false}, {115, false}}))
		<< "the function keys come first";
	EXPECT_EQ(modes().getCurrentIndex(), 3);
	EXPECT_FLOAT_EQ(player->getStickMagnitude(), 0.0f);
	keyboard.SetKey(letter('Z') - 32, false);
	// The registry outlives this test, so it must let go of the local vector before that is
	// destroyed.
	modes().setHandledKeyLog(nullptr);
}

} // namespace inputmodestest

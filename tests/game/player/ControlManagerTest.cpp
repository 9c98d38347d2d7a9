/*
 * Steps the control manager through its handler switches frame by frame and checks the state, the
 * active handler, the camera mode and the event listeners. A request queues the next handler type,
 * and the following frames hide the old handler, switch, activate the new one with its camera and
 * settle in idle. Listener changes are queued as well, so flushPending has to come before any
 * question about listeners. Cut-scenes, input locks, reset and released handlers are tried against
 * that same sequence.
 */
#include "game/player/ControlTestSupport.h"

#include <string>

#include "Game/ControlHandlers/CCarControlHandler.h"
#include "Game/ControlHandlers/CHelicopterControlHandler.h"
#include "Game/World/LevelObject.h"

namespace controlmanagertest
{
using controltest::ControlFixture;

class ControlManagerTest : public ControlFixture
{
protected:
	ControlManagerTest()
	{
		// The category decides which handler enterVehicle selects: this one leads to the car
		// handler, the helicopter category to the helicopter handler.
		car.setCategory(2);
		helicopter.setCategory(CControlManager::kHelicopterCategory);
	}

	//! The states one frame at a time until idle (at most the limit).
	std::vector<int> statesToIdle(int limit = 200)
	{
		// The state before the first frame goes into the list too, so it has one entry more than
		// the frames run. The limit keeps a switch that never settles from looping forever.
		std::vector<int> states{manager.getState()};
		for (int i = 0; i < limit && manager.getState() != CControlManager::ETS_IDLE; ++i)
		{
			frame();
			states.push_back(manager.getState());
		}
		return states;
	}

	LevelObject car;
	LevelObject helicopter;
};

TEST_F(ControlManagerTest, StartsOnFootAndFirstUpdateActivatesItWithACut)
{
	EXPECT_EQ(manager.getCurrentHandler(), manager.getFootHandler());
	EXPECT_EQ(manager.getState(), CControlManager::ETS_START);
	// The foot handler is already the current one, but no type is set until it has been activated.
	EXPECT_EQ(manager.getType(), -1);
	EXPECT_TRUE(manager.isReady()) << "nothing is switching yet";
	frame();
	EXPECT_TRUE(manager.isBusy());
	EXPECT_FALSE(manager.isReady());
	EXPECT_EQ(CameraManager::getInstance()->getMode(), CameraManager::EM_ON_FOOT);
	EXPECT_EQ(CameraManager::getInstance()->getPositionBlend().duration, CControlManager::kCut)
		<< "the first activation cuts";
	ASSERT_TRUE(runToIdle());
	EXPECT_EQ(manager.getCurrentHandlerType(), CControlManager::EHT_ON_FOOT);
	EventDispatcher::getInstance()->flushPending();
	EXPECT_TRUE(EventDispatcher::getInstance()->hasListeners(EVENT_BUTTON));
	EXPECT_TRUE(manager.isReady());
}

TEST_F(ControlManagerTest, AVehicleRequestHidesAtOnceAndShowsTheCarHandlerAfterTheSwitch)
{
	ASSERT_TRUE(runToIdle());
	// Set so that the deactivation of the foot handler can be seen clearing it.
	character.fireHeld = 1;
	calls.clear();
	manager.enterVehicle(&character, &car, true);
	EXPECT_EQ(manager.getState(), CControlManager::ETS_LEAVING);
	EXPECT_EQ(manager.getNextType(), CControlManager::EHT_CAR);
	EXPECT_EQ(manager.getCarHandler()->getTarget(), &car);

	frame();
	EventDispatcher::getInstance()->flushPending();
	EXPECT_FALSE(EventDispatcher::getInstance()->hasListeners(EVENT_BUTTON)) << "hidden in the first frame";
	EXPECT_EQ(character.fireHeld, 0) << "deactivated in the first frame";

	// Meanwhile a targeting request is dropped.
	manager.requestTargeting(true);
	// Once the switch has begun to run, further requests do not replace its goal. Before its first
	// frame they still can, as the cut-scene case below shows.
	EXPECT_EQ(manager.getNextType(), CControlManager::EHT_CAR);

	const std::vector<int> states = statesToIdle();
	// The list starts with the state left by the frame above and ends with 3, the idle state that
	// stops the loop. No number repeats, so each step took a single frame.
	const std::vector<int> expected{5, 6, 0, 1, 2, 3};
	EXPECT_EQ(states, expected);
	EXPECT_EQ(manager.getCurrentHandler(), manager.getCarHandler());
	EventDispatcher::getInstance()->flushPending();
	EXPECT_TRUE(EventDispatcher::getInstance()->hasListeners(EVENT_TILT)) << "the car handler is shown";
	EXPECT_EQ(CameraManager::getInstance()->getMode(), CameraManager::EM_VEHICLE);
	EXPECT_FLOAT_EQ(CameraManager::getInstance()->getPositionBlend().duration, CControlManager::kBlendSeconds);
}

TEST_F(ControlManagerTest, ActivatingRepeatsUntilTheCameraIsReady)
{
	ASSERT_TRUE(runToIdle());
	manager.enterVehicle(&character, &helicopter, true);
	ASSERT_TRUE(runToIdle());
	EXPECT_EQ(manager.getCurrentHandler(), manager.getHelicopterHandler());
	EXPECT_EQ(CameraManager::getInstance()->getMode(), CameraManager::EM_FOLLOW);

	// Back on foot with the blend that entering set: the on-foot camera blends 0.3 s first.
	manager.switchToPlayer(true);
	std::vector<int> states = statesToIdle();
	int activating = 0;
	for (int s : states)
		activating += s == CControlManager::ETS_ACTIVATING ? 1 : 0;
	// 0.3 s at 16 ms a frame is roughly 19 frames. The bound of 5 leaves room for rounding while
	// still ruling out activation in a single step.
	EXPECT_GT(activating, 5) << "0.3 s of 16 ms frames";
	EXPECT_EQ(states.back(), CControlManager::ETS_IDLE);
	EXPECT_TRUE(CameraManager::getInstance()->isCurrentCameraReady());
	EXPECT_EQ(manager.getCurrentHandler(), manager.getFootHandler());
}

TEST_F(ControlManagerTest, InACutSceneRequestsOverwriteTheQueuedTypeAndRunAfterIt)
{
	ASSERT_TRUE(runToIdle());
	ScriptManager::getInstance()->inCinematic = true;
	manager.enterVehicle(&character, &car, true);
	manager.requestTargeting(true);
	// No frame of the switch has run yet, so the later request replaces the car. Only the
	// targeting handler is activated once the cut-scene ends.
	EXPECT_EQ(manager.getNextType(), CControlManager::EHT_TARGETING);
	for (int i = 0; i < 10; ++i)
		frame();
	EXPECT_EQ(manager.getState(), CControlManager::ETS_LEAVING) << "nothing runs during the cut-scene";
	ScriptManager::getInstance()->inCinematic = false;
	ASSERT_TRUE(runToIdle());
	EXPECT_EQ(manager.getCurrentHandler(), manager.getTargetingHandler());
	EXPECT_EQ(CameraManager::getInstance()->getMode(), CameraManager::EM_AIM);
}

TEST_F(ControlManagerTest, AfterResetTheNextSwitchCutsWithTheCameraSwitched)
{
	ASSERT_TRUE(runToIdle());
	manager.enterVehicle(&character, &car, true);
	ASSERT_TRUE(runToIdle());
	// Leaves both switch settings away from their starting values, with the camera not following
	// the handler and blending on, so that reset has something to undo.
	manager.switchToPlayer(false);
	EXPECT_FALSE(manager.isCameraWithHandler());
	EXPECT_TRUE(manager.isBlendCamera());
	calls.clear();
	manager.reset();
	EventDispatcher::getInstance()->flushPending();
	// Listening for tilt marks the car handler as shown, so the missing listener proves that reset
	// hid it.
	EXPECT_FALSE(EventDispatcher::getInstance()->hasListeners(EVENT_TILT)) << "the car handler is hidden";
	EXPECT_EQ(manager.getState(), CControlManager::ETS_START);
	EXPECT_FALSE(manager.isBlendCamera());
	frame();
	EXPECT_TRUE(manager.isCameraWithHandler());
	EXPECT_EQ(manager.getCurrentHandler(), manager.getFootHandler());
	EXPECT_EQ(CameraManager::getInstance()->getMode(), CameraManager::EM_ON_FOOT);
	EXPECT_EQ(CameraManager::getInstance()->getPositionBlend().duration, CControlManager::kCut) << "a cut, not a blend";
}

TEST_F(ControlManagerTest, AnImmediateSwitchOnFootShowsAtOnceWithoutChangingTheState)
{
	ASSERT_TRUE(runToIdle());
	manager.enterVehicle(&character, &car, true);
	ASSERT_TRUE(runToIdle());
	manager.switchToOnFoot(true, true);
	// No frame runs between the call and these checks: handler and type have changed while the
	// state stays idle. Only the listeners still need the flush.
	EXPECT_EQ(manager.getCurrentHandler(), manager.getFootHandler());
	EXPECT_EQ(manager.getType(), CControlManager::EHT_ON_FOOT);
	EXPECT_EQ(manager.getState(), CControlManager::ETS_IDLE);
	EventDispatcher::getInstance()->flushPending();
	EXPECT_TRUE(EventDispatcher::getInstance()->hasListeners(EVENT_STICK_MOVE));
}

TEST_F(ControlManagerTest, WithInputLockedTheHandlersActOnNothing)
{
	ASSERT_TRUE(runToIdle());
	manager.lockInput();
	EXPECT_TRUE(manager.isInputLocked());
	send(StickEvent(0.5f, 1.0f));
	send(StickReleaseEvent(0.0f, 0.0f));
	button(CFootControlHandler::kSprintButton, BUTTON_PRESSED);
	EXPECT_TRUE(character.moves.empty());
	EXPECT_EQ(character.runVariant, 0);
	// A running switch lifts the lock's effect.
	manager.enterVehicle(&character, &car, true);
	// Nothing has unlocked the input here; the running switch alone makes the query answer false.
	// The lock is still taken back afterwards to match lockInput.
	EXPECT_FALSE(manager.isInputLocked());
	manager.unlockInput();
}

TEST_F(ControlManagerTest, DisablingOnlyMakesItUnreadyTheControlsKeepWorking)
{
	ASSERT_TRUE(runToIdle());
	// Disabling changes what isReady answers and nothing else, so a stick event still moves the
	// character and a vehicle request still starts a switch.
	manager.disable();
	EXPECT_FALSE(manager.isReady());
	send(StickEvent(0.5f, 1.0f));
	ASSERT_EQ(character.moves.size(), 1u);
	manager.enterVehicle(&character, &car, true);
	EXPECT_EQ(manager.getState(), CControlManager::ETS_LEAVING) << "requests still run";
}

TEST_F(ControlManagerTest, TargetsAndPressTimeComeFromTheHandlers)
{
	EXPECT_EQ(manager.getCurrentTarget(), &character);
	// The target goes to the current handler, which is the foot handler at the start. The others
	// keep theirs.
	manager.setCurrentTarget(&car);
	EXPECT_EQ(manager.getFootHandler()->getTarget(), &car);
	manager.getFootHandler()->setFirePressTime(1234);
	EXPECT_EQ(manager.getFirePressTime(), 1234);
	EXPECT_EQ(manager.getHandler(4), nullptr);
	EXPECT_EQ(manager.getHandler(-1), nullptr);
	manager.getCarHandler()->setTarget(&car);
	// Every handler that points at the object loses it, here the foot and car handlers. The
	// targeting handler aims at the character and is left as it was.
	manager.forgetObject(&car);
	EXPECT_EQ(manager.getFootHandler()->getTarget(), nullptr);
	EXPECT_EQ(manager.getCarHandler()->getTarget(), nullptr);
	EXPECT_EQ(manager.getTargetingHandler()->getTarget(), &character);
	manager.releaseHandlers();
	EXPECT_EQ(manager.getCurrentTarget(), nullptr);
	EXPECT_EQ(manager.getFirePressTime(), 0);
	// With the handlers gone, updating and resetting must still return normally. Reaching the end
	// of the test is the whole check.
	manager.update();
	manager.reset();
}

} // namespace controlmanagertest

#ifndef TESTS_GAME_VEHICLES_CARCONTROLSFIXTURE_H
#define TESTS_GAME_VEHICLES_CARCONTROLSFIXTURE_H

#include <memory>

#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlHandler.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ToggleButton.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "game/support/RecordedCalls.h"
#include "game/vehicles/VehicleDriveFixture.h"

namespace carcontrolstest
{

//! A test vehicle whose doors the test blocks or clears.
class DoorTestVehicle : public DriveTestVehicle
{
public:
	bool isDoorPathClear(bool left, physics::b2Body* other) override
	{
		return realDoors ? Vehicle::isDoorPathClear(left, other) : left ? leftClear : rightClear;
	}
	bool leftClear = true;
	bool rightClear = true;
	//! The vehicle's own door test, over the door nodes it has (none).
	bool realDoors = false;
};

//! The current player at the wheel of an enabled test vehicle at (1000, 1000), a HUD with its
//! widgets in tilt steering, a landscape screen the other way up from orientation 1, and the
//! control manager whose vehicle handlers the tests show.
class VehicleControlsTest : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		loadWorld();
		ScriptManager::getInstance()->inCinematic = false;
		gMainMenuActive = false;
		gScreenOrientation = kScreenTurned270;
		CHudManager::create()->init();
		CHudManager::getInstance()->setControlMode(0x800000);
		player = std::make_unique<Player>();
		manager = std::make_unique<CControlManager>();
		vehicle.setFlags(LevelObject::kFlagEnabled);
		vehicle.LevelObject::setPosition(lumora::core::vector3df(1000.0f, 1000.0f, 0.0f));
		vehicle.setCategory(3);
		vehicle.setDriver(player.get());
		player->setVehicle(&vehicle);
		player->flags |= Character::kDriverFlag;
	}
	void TearDown() override
	{
		if (shownHandler != nullptr)
			shownHandler->hide();
		manager->releaseHandlers();
		EventDispatcher::getInstance()->flushPending();
		vehicle.setDriver(nullptr);
		player->setVehicle(nullptr);
		player.reset();
		manager.reset();
		CameraManager::destroyInstance();
		CHudManager::destroy();
		gScreenOrientation = kScreenTurned270;
		VehicleDriveTest::TearDown();
	}

	//! Where a test loads its own level: before the player's body is made in the world.
	virtual void loadWorld() {}
	//! Binds the handler to the test vehicle and shows it, its subscriptions made.
	void showHandler(CControlHandler* handler)
	{
		shownHandler = handler;
		handler->setTarget(&vehicle);
		handler->show();
		EventDispatcher::getInstance()->flushPending();
	}
	//! Hides and shows the shown handler again: its tilt filter starts from nothing.
	void reshow()
	{
		shownHandler->hide();
		EventDispatcher::getInstance()->flushPending();
		showHandler(shownHandler);
	}
	static void send(const GameEvent& event) { EventDispatcher::getInstance()->sendEvent(event); }
	static void button(std::int32_t id, std::int32_t action) { send(ButtonEvent(action, id)); }
	//! One tap on the radio toggle as the widget makes it: the press, its flag's flip, the release.
	static void tapRadio()
	{
		ToggleButton* toggle = CHudManager::getInstance()->getRadioToggle();
		button(10, BUTTON_PRESSED);
		toggle->setOn(!toggle->isOn());
		button(10, BUTTON_RELEASED);
	}

	RecordedCalls calls;
	std::unique_ptr<Player> player;
	std::unique_ptr<CControlManager> manager;
	DoorTestVehicle vehicle;
	CControlHandler* shownHandler = nullptr;
};

} // namespace carcontrolstest

#endif

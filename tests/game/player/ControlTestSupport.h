#ifndef TESTS_GAME_PLAYER_CONTROLTESTSUPPORT_H
#define TESTS_GAME_PLAYER_CONTROLTESTSUPPORT_H

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/CFootControlHandler.h"
#include "Game/ControlHandlers/CTargetingControlHandler.h"
#include "Game/Characters/Character.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "game/support/RecordedCalls.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace controltest
{

//! A character that writes down the stick calls the handlers make instead of walking. Its model is
//! an empty node on screen, so an attack waits for the aim pose as a seen character's does.
class StickCharacter : public Character
{
public:
	StickCharacter()
	{
		auto* model = new lumora::scene::CEmptySceneNode();
		setSceneNode(model);
		model->drop();
	}
	float moveByStick(float angle, float magnitude) override
	{
		moves.emplace_back(angle, magnitude);
		return 0.0f;
	}
	std::vector<std::pair<float, float>> moves;
};

//! A control manager whose on-foot and targeting handlers drive a test character holding a
//! stand-in weapon, with no current player, no cut-scene and a fresh camera manager.
class ControlFixture : public ::testing::Test
{
protected:
	ControlFixture()
	{
		// An earlier test's camera manager may still follow a character gone with that test.
		CameraManager::destroyInstance();
		Player::currentPlayer = nullptr;
		ScriptManager::getInstance()->inCinematic = false;
		lumora::os::Timer::setTime(1000);
		character.weapon = &weapon;
		manager.getFootHandler()->setTarget(&character);
		manager.getTargetingHandler()->setTarget(&character);
	}
	~ControlFixture() override
	{
		character.weapon = nullptr;
		ScriptManager::getInstance()->inCinematic = false;
		manager.releaseHandlers();
		EventDispatcher::getInstance()->flushPending();
		CameraManager::destroyInstance();
	}

	//! One frame: the camera's step, then the manager's.
	void frame()
	{
		CameraManager::getInstance()->update(16);
		manager.update();
	}
	//! Frames until the switch is idle; false when it never gets there.
	bool runToIdle(int limit = 200)
	{
		for (int i = 0; i < limit && manager.getState() != CControlManager::ETS_IDLE; ++i)
			frame();
		return manager.getState() == CControlManager::ETS_IDLE;
	}
	//! Sends the event through the game's dispatcher, as the HUD does.
	static void send(const GameEvent& event) { EventDispatcher::getInstance()->sendEvent(event); }
	static void button(std::int32_t id, std::int32_t action) { send(ButtonEvent(action, id)); }

	RecordedCalls calls;
	Weapon weapon;
	StickCharacter character;
	CControlManager manager;
};

} // namespace controltest

#endif

#include "Game/States/GSCarRepair.h"

#include <cmath>

#include "Core/BlackOverlay.h"
#include "Core/Application.h"
#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/PlayFreeze.h"
#include "Game/World/ObjectTypes.h"
#include "StateMachine/StateMachine.h"
#include "lumora/IDevice.h"
#include "lumora/video/C2DDriver.h"

namespace gscarrepair
{
Vehicle* currentVehicle()
{
	const Player* player = Player::currentPlayer;
	LevelObject* object = player != nullptr ? player->getCurrentVehicle() : nullptr;
	return object != nullptr && isVehicle(object) ? static_cast<Vehicle*>(object) : nullptr;
}

//! The frame time in whole ms; a time that is not a number counts as none.
std::int32_t frameMs(const StateMachine& machine)
{
	const double dt = machine.GetDeltaTime();
	if (!std::isfinite(dt) || dt < 0.0 || dt > 1.0e6)
		return 0;
	return static_cast<std::int32_t>(dt);
}
} // namespace gscarrepair

Vehicle* GSCarRepair::liveVehicle()
{
	// A vehicle that was destroyed or left while the dialog stood is no longer the player's.
	if (vehicle != nullptr && gscarrepair::currentVehicle() != vehicle)
		vehicle = nullptr;
	return vehicle;
}

void GSCarRepair::Enter(StateMachine&)
{
	PlayFreeze::freeze();
	MenuManager& menus = MenuManager::getInstance();
	menuDepthAtEnter = menus.getMenuDepth();
	menus.hideHudTexts();
	question.ask(kQuestionText, menus.getServicePrice());
	vehicle = gscarrepair::currentVehicle();
	if (vehicle != nullptr)
	{
		vehicle->onEvent(0);
	}
}

void GSCarRepair::Exit(StateMachine&)
{
	PlayFreeze::giveBack();
}

void GSCarRepair::mend(Vehicle& mended)
{
	auto* driver = dynamic_cast<Character*>(mended.getDriver());
	lumora::scene::ISceneNode* model = driver != nullptr ? driver->getSceneNode() : nullptr;
	if (driver != nullptr)
	{
		driver->attachNode(mended.seatNode0, model);
		driver->resetModelPose();
	}
	mended.restore(false);
	if (driver != nullptr)
	{
		driver->attachNode(mended.seatNode1, model);
	}
}

void GSCarRepair::Update(StateMachine& machine)
{
	const std::int32_t dt = gscarrepair::frameMs(machine);
	if (Vehicle* refreshed = liveVehicle())
	{
		refreshed->updateFrame(dt);
	}
	if (MenuManager::getInstance().getMenuDepth() > menuDepthAtEnter)
		return;
	timeLeft -= dt;
	switch (phase)
	{
	case 0:
	{
		// An answer that never came (no dialog in the menus) counts as no.
		bool yes = false;
		if (!question.takeAnswer(yes))
			yes = false;
		if (!yes || liveVehicle() == nullptr)
		{
			PlayFreeze::playSound(kSoundNo);
			// The pop deletes this state: nothing may follow it.
			machine.PopState();
			return;
		}
		PlayFreeze::playSound(kSoundYes);
		const int price = MenuManager::getInstance().getServicePrice();
		if (Player* player = Player::currentPlayer)
			player->spendMoney(price);
		Achievements::onRepairBought(price);
		phase = 1;
		fadeLength = kFadeMs;
		timeLeft = kFadeMs;
		break;
	}
	case 1:
		if (timeLeft >= 0)
			break;
		phase = 2;
		timeLeft = kBlackMs;
		PlayFreeze::playSound(kSoundRepaired);
		if (Vehicle* mended = liveVehicle())
			mend(*mended);
		break;
	case 2:
		if (timeLeft >= 0)
			break;
		phase = 3;
		fadeLength = kFadeMs;
		timeLeft = kFadeMs;
		break;
	default:
		if (timeLeft >= 0)
			break;
		machine.PopState();
		return;
	}
}

int GSCarRepair::getFadeAlpha() const
{
	int alpha = 0;
	if (phase == 2)
		alpha = 255;
	else if ((phase == 1 || phase == 3) && fadeLength > 0)
	{
		const int faded = static_cast<int>(static_cast<std::int64_t>(timeLeft) * 255 / fadeLength);
		alpha = phase == 1 ? 255 - faded : faded;
	}
	// A frame time past the end of a phase leaves time left below 0: never a wrapped alpha.
	return alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
}

void GSCarRepair::RenderOverlay(StateMachine&)
{
	DrawBlackOverlay(getFadeAlpha());
}

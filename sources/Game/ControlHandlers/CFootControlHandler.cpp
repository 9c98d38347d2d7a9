/*
 * Turns stick and button events into actions of the character on foot while the handler is
 * subscribed. handleEvent tries the stick first and passes buttons to onButton, which acts on the
 * press, the hold or the release depending on the button. Firing is the one action that spans
 * several events: a press starts it, holds continue it, and a release or cancel ends it.
 * firePressTime carries the state between them, as a clock value while a thrown weapon is held and
 * as a duration after its release.
 */
#include "Game/ControlHandlers/CFootControlHandler.h"

#include <iterator>

#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/ControlActions.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/States/GSMap.h"
#include "Game/States/GSMinisave.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/World/ServicePoint.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"

namespace foothandler
{
constexpr GameEventType kFootEvents[] = {EVENT_STICK_MOVE, EVENT_STICK_RELEASE, EVENT_BUTTON};

constexpr int kGrenadeType = 12;
constexpr int kOtherThrownType = 13;
constexpr int kContinuousFireType = 10;

bool isThrownKind(const Weapon& weapon)
{
	return weapon.getType() == kGrenadeType || weapon.getType() == kOtherThrownType;
}

std::int32_t now()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

void throwChargeBlink(bool blink)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setThrowChargeBlink(blink);
}
} // namespace foothandler

CFootControlHandler::~CFootControlHandler()
{
	// A handler deleted while shown would otherwise leave the dispatcher with a pointer to a
	// destroyed listener.
	unsubscribe(foothandler::kFootEvents, std::size(foothandler::kFootEvents));
}

bool CFootControlHandler::handleEvent(const GameEvent& event, EventDispatcher&)
{
	Character* character = getCharacter();
	if (character == nullptr || !acceptsEvents())
		return false;
	if (steerByStick(event, *character))
		return true;
	switch (event.getType())
	{
	case EVENT_BUTTON:
		onButton(static_cast<const ButtonEvent&>(event));
		break;
	default:
		break;
	}
	// Accepted events count as handled even when no button case matched.
	return true;
}

void CFootControlHandler::activate(float blend)
{
	Character* character = getCharacter();
	if (manager.isCameraWithHandler())
		CameraManager::getInstance()->setMode(CameraManager::EM_ON_FOOT, target, blend, 0);
	else if (character != nullptr)
	{
		const lumora::scene::ISceneNode* model = character->getSceneNode();
		if ((model == nullptr || !model->isVisible()) && Player::currentPlayer != nullptr)
			Player::currentPlayer->show(false);
	}
	if (CHudManager* hud = CHudManager::getInstance())
		hud->useFootLayout();
}

void CFootControlHandler::deactivate()
{
	// The handler is hidden before this runs, so the release of a fire button still held will not
	// arrive here to clear the flag.
	if (Character* character = getCharacter())
		character->fireHeld = 0;
}

bool CFootControlHandler::isActivationDone()
{
	return CameraManager::getInstance()->isCurrentCameraReady();
}

void CFootControlHandler::show()
{
	subscribe(foothandler::kFootEvents, std::size(foothandler::kFootEvents));
}

void CFootControlHandler::hide()
{
	unsubscribe(foothandler::kFootEvents, std::size(foothandler::kFootEvents));
}

void CFootControlHandler::onButton(const ButtonEvent& event)
{
	Character* character = getCharacter();
	if (character == nullptr)
		return;
	Player* player = Player::currentPlayer;
	const std::int32_t action = event.action;
	switch (event.buttonId)
	{
	case kFireButton:
		onFireButton(action);
		break;
	case kEnterVehicleButton:
		if (action == BUTTON_PRESSED && player != nullptr)
			ControlActions::toggleVehicleEntry(*player, true);
		break;
	case kContextButton:
		if (action == BUTTON_PRESSED)
			character->runVariant = 0;
		else if (action == BUTTON_RELEASED && player != nullptr)
		{
			if (ServicePoint* point = player->getNearbyServicePoint())
				point->setActive(true);
		}
		break;
	case kNextWeaponButton:
	case kPreviousWeaponButton:
		if (action == BUTTON_RELEASED && player != nullptr)
			player->selectNextWeapon(event.buttonId == kNextWeaponButton ? 1 : -1, true);
		break;
	case kMapButton:
		if (action == BUTTON_RELEASED)
			onPauseButton();
		break;
	case kCoverButton:
		if (action == BUTTON_RELEASED && player != nullptr)
			ControlActions::updateCoverStep(*player);
		break;
	case kSprintButton:
		// Rewritten on each event of this button: pressed or held gives 1, released or cancelled
		// gives 0.
		character->runVariant = action == BUTTON_PRESSED || action == BUTTON_HELD ? 1 : 0;
		break;
	case kCheckpointButton:
		if (action == BUTTON_RELEASED)
			onCheckpointButton();
		break;
	default:
		break;
	}
}

void CFootControlHandler::onFireButton(std::int32_t action)
{
	Character* character = getCharacter();
	Weapon* weapon = character != nullptr ? character->getWeapon() : nullptr;
	if (weapon == nullptr)
		return;
	const bool thrown = foothandler::isThrownKind(*weapon);
	if (thrown && weapon->getRoundsInClip() < 1)
		return;
	const int weaponType = weapon->getType();
	if (action == BUTTON_PRESSED)
	{
		pressDryFire(*character, *weapon);
		if (character->runVariant != 0)
			character->playLocomotion(0.0f, false);
		if (thrown)
		{
			firePressTime = foothandler::now();
			if (SoundManager* sounds = SoundManager::getInstance())
				sounds->play(weaponType == foothandler::kGrenadeType ? kGrenadePressSound : kThrowPressSound);
			if (weaponType == foothandler::kGrenadeType)
				weapon->releaseThrownObject();
			foothandler::throwChargeBlink(false);
		}
		if (weapon->isMelee())
		{
			// Melee strikes once per press. Later held events skip the attack below and only set
			// fireHeld.
			ControlActions::updateMeleeAttack(*character);
			return;
		}
		if (weaponType == foothandler::kContinuousFireType)
			character->fireLoopFlag = 1;
	}
	// A press falls through to here, so the first shot does not wait for a held event.
	if (action == BUTTON_PRESSED || action == BUTTON_HELD)
	{
		if (weaponType == foothandler::kGrenadeType)
		{
			// Unsigned, as the clock wraps.
			const std::uint32_t elapsed = static_cast<std::uint32_t>(foothandler::now()) - static_cast<std::uint32_t>(firePressTime);
			// With a lifetime of 3000, blinking starts at an elapsed 1501 and lasts through 3000;
			// at 3001 the grenade is fired although the button is still down. The unsigned
			// difference stays right across a clock wrap: pressed at 0xFFFFFFF0 and read at 0x10
			// gives 32.
			const std::uint32_t lifetime = weapon->getProjectileLifetime();
			if (lifetime < elapsed)
			{
				ControlActions::fireWeapon(*character, 1);
				// Restarts the count, otherwise the next held event would find the lifetime
				// exceeded again and fire at once.
				firePressTime = foothandler::now();
			}
			else
				foothandler::throwChargeBlink(lifetime / 2 < elapsed);
		}
		else if (weaponType == foothandler::kOtherThrownType)
			foothandler::throwChargeBlink(false);
		if (!weapon->isMelee())
			ControlActions::attack(*character, 0);
		character->fireHeld = 1;
		return;
	}
	// A cancelled press ends like a release, so neither the firing loop nor fireHeld outlives it.
	if (action != BUTTON_RELEASED && action != BUTTON_CANCELLED)
		return;
	if (weaponType == foothandler::kContinuousFireType)
	{
		ControlActions::stopFiringLoop(*character);
		character->fireLoopFlag = 0;
	}
	if (thrown)
	{
		// The field changes meaning here from press time to hold duration: pressed at 10000 and
		// released at 11200 leaves 1200, which is also stored as targetDistance before attack is
		// called.
		firePressTime = foothandler::now() - firePressTime;
		character->targetDistance = firePressTime;
		ControlActions::attack(*character, 1);
		foothandler::throwChargeBlink(false);
	}
	character->fireHeld = 0;
}

void CFootControlHandler::pressDryFire(Character& character, Weapon& weapon)
{
	// The sound needs both an empty clip and no matching ammo in the inventory. Otherwise the
	// weapon is only marked as pending.
	if (!weapon.isMelee() && weapon.getRoundsInClip() < 1 && !hasAmmoFor(character, weapon))
		weapon.playDryFireSound(&character);
	else
		weapon.setDryFirePending(true);
}

bool CFootControlHandler::hasAmmoFor(const Character& character, const Weapon& weapon)
{
	// Only a Player has an inventory, so for another character this is false and an empty clip
	// alone counts as out of ammo.
	const Player* player = dynamic_cast<const Player*>(&character);
	const WeaponInventory* inventory = player != nullptr ? player->getInventory() : nullptr;
	return inventory != nullptr && weapon.hasAmmoFor(inventory);
}

void CFootControlHandler::onPauseButton()
{
	if (Character* character = getCharacter())
	{
		// The attack is ended and the sounds paused before the map state goes on the stack, so
		// neither runs on beneath it.
		character->onEvent(0);
		character->stopAttack(true);
	}
	if (SoundManager* sounds = SoundManager::getInstance())
		sounds->pauseAll();
	GSMap::SetSkipFade(false);
	StateMachine::GetInstance().PushState(new GSMap());
}

void CFootControlHandler::onCheckpointButton()
{
	StateMachine::GetInstance().PushState(new GSMinisave());
}

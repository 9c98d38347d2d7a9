/*
 * Lets the player move and shoot while the aim camera is on the character. handleEvent offers each
 * accepted event to the stick steering first and handles only what is left, the cover, leave and
 * fire buttons. show and hide bracket the event subscriptions, while activate and deactivate deal
 * with the walk, the camera and the aim pose.
 */
#include "Game/ControlHandlers/CTargetingControlHandler.h"

#include <iterator>

#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/CFootControlHandler.h"
#include "Game/ControlHandlers/ControlActions.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Characters/Character.h"
#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"

namespace targetinghandler
{
constexpr GameEventType kTargetingEvents[] = {EVENT_STICK_MOVE, EVENT_STICK_RELEASE, EVENT_BUTTON};
} // namespace targetinghandler

CTargetingControlHandler::~CTargetingControlHandler()
{
	unsubscribe(targetinghandler::kTargetingEvents, std::size(targetinghandler::kTargetingEvents));
}

// Returns false without a character or while events are not accepted. Otherwise the result is
// true, also for buttons that have no action here.
bool CTargetingControlHandler::handleEvent(const GameEvent& event, EventDispatcher&)
{
	Character* character = getCharacter();
	if (character == nullptr || !acceptsEvents())
		return false;
	if (steerByStick(event, *character))
		return true;
	switch (event.getType())
	{
	case EVENT_BUTTON:
	{
		const auto& button = static_cast<const ButtonEvent&>(event);
		if (button.buttonId == kCoverButton && button.action == BUTTON_RELEASED)
		{
			if (Player::currentPlayer != nullptr)
				ControlActions::updateCoverStep(*Player::currentPlayer);
		}
		else if (button.buttonId == kLeaveButton && button.action == BUTTON_RELEASED)
			manager.switchToOnFoot(true, false);
		else if (button.buttonId == kFireButton)
			onFireButton(button.action);
		break;
	}
	default:
		break;
	}
	return true;
}

// The walk is stopped first, so a stick held during the switch does not leave the character
// walking on its old input.
void CTargetingControlHandler::activate(float blend)
{
	if (Character* character = getCharacter())
		character->moveByStick(0.0f, 0.0f);
	if (manager.isCameraWithHandler())
		CameraManager::getInstance()->setMode(CameraManager::EM_AIM, target, blend, 0);
}

// The blend runs only while the character still aims; an aim that has already ended is left alone.
void CTargetingControlHandler::deactivate()
{
	Character* character = getCharacter();
	if (character != nullptr && character->isAiming())
		ControlActions::applyAimBlend(*character, 0.0f, 0.0f);
}

bool CTargetingControlHandler::isActivationDone()
{
	return CameraManager::getInstance()->isCurrentCameraReady();
}

void CTargetingControlHandler::show()
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->useTargetingLayout();
	subscribe(targetinghandler::kTargetingEvents, std::size(targetinghandler::kTargetingEvents));
}

void CTargetingControlHandler::hide()
{
	unsubscribe(targetinghandler::kTargetingEvents, std::size(targetinghandler::kTargetingEvents));
}

// For ordinary weapons the press and every held event ask for an attack, and the release does
// nothing. For the camera weapon it is the other way round. Without a character or a weapon the
// button has no effect.
void CTargetingControlHandler::onFireButton(std::int32_t action)
{
	Character* character = getCharacter();
	Weapon* weapon = character != nullptr ? character->getWeapon() : nullptr;
	if (weapon == nullptr)
		return;
	const bool camera = weapon->getType() == kCameraWeaponType;
	switch (action)
	{
	case BUTTON_PRESSED:
		// Comes before the attack because it may mark the dry click as pending, and that mark has
		// to be in place when the shot is refused.
		CFootControlHandler::pressDryFire(*character, *weapon);
		if (!camera)
			ControlActions::attack(*character, 0);
		break;
	case BUTTON_HELD:
		if (!camera)
			ControlActions::attack(*character, 0);
		break;
	case BUTTON_RELEASED:
		// The camera takes its picture on release only.
		if (camera)
			ControlActions::attack(*character, 0);
		break;
	default:
		break;
	}
}

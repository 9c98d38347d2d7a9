/*
 * Supplies what the concrete handlers share: the test whether an event may act, listener
 * registration for a list of event types, and walking by stick. Registration keeps no record, so
 * show and hide must pass the same list.
 */
#include "Game/ControlHandlers/CControlHandler.h"

#include "Core/AppGlobals.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Characters/Character.h"
#include "Game/Scripts/ScriptManager.h"

bool CControlHandler::acceptsEvents() const
{
	if (target == nullptr || manager.isInputLocked() || gMainMenuActive)
		return false;
	const ScriptManager* scripts = ScriptManager::getInstance();
	// Without a script manager no cut-scene can be running, so events are accepted.
	return scripts == nullptr || !scripts->isInCinematic();
}

void CControlHandler::subscribe(const GameEventType* types, std::size_t count)
{
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	for (std::size_t i = 0; i < count; ++i)
		dispatcher->addListener(types[i], this);
}

void CControlHandler::unsubscribe(const GameEventType* types, std::size_t count)
{
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	for (std::size_t i = 0; i < count; ++i)
		dispatcher->removeListener(types[i], this);
}

Character* CControlHandler::getCharacter() const
{
	return dynamic_cast<Character*>(target);
}

bool CControlHandler::steerByStick(const GameEvent& event, Character& character)
{
	switch (event.getType())
	{
	case EVENT_STICK_MOVE:
	{
		const auto& stick = static_cast<const AngleMagnitudeEvent&>(event);
		// A zero magnitude is still reported as handled, but the character keeps its last movement
		// until the release event sends 0, 0.
		if (stick.magnitude > 0.0f)
			character.moveByStick(stick.angle, stick.magnitude);
		return true;
	}
	case EVENT_STICK_RELEASE:
		character.moveByStick(0.0f, 0.0f);
		return true;
	default:
		return false;
	}
}

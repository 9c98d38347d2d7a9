/*
 * Keeps the single HUD manager and writes sent game events down as text. The manager exists only
 * between create and destroy, while the dispatcher is made on first use.
 */
#include "Standins/HudStandin.h"

namespace
{
CHudManager* gHud = nullptr;
}

Player* Player::currentPlayer = nullptr;

CHudManager* CHudManager::getInstance()
{
	return gHud;
}

CHudManager* CHudManager::create()
{
	if (gHud == nullptr)
		gHud = new CHudManager();
	return gHud;
}

void CHudManager::destroy()
{
	delete gHud;
	gHud = nullptr;
}

EventDispatcher* EventDispatcher::getInstance()
{
	static EventDispatcher instance;
	return &instance;
}

void EventDispatcher::sendEvent(const GameEvent& event)
{
	// The type number alone picks the cast, so an event must carry its own class's number: a plain
	// GameEvent(0) would be read as a KeyGameEvent.
	switch (event.getType())
	{
	case 0:
	{
		const KeyGameEvent& key = static_cast<const KeyGameEvent&>(event);
		sent.push_back("key " + std::to_string(key.key) + " " + std::to_string(key.pressed ? 1 : 0));
		break;
	}
	case 2:
	{
		const TouchGameEvent& touch = static_cast<const TouchGameEvent&>(event);
		sent.push_back("touch " + std::to_string(touch.pressed ? 1 : 0) + " " + std::to_string(touch.x) + " " +
					   std::to_string(touch.y));
		break;
	}
	case 3:
		sent.push_back("wheel " + std::to_string(static_cast<const WheelGameEvent&>(event).wheel));
		break;
	default:
		sent.push_back("event " + std::to_string(event.getType()));
	}
}

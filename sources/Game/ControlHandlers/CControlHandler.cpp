#include "Game/ControlHandlers/CControlHandler.h"

#include "Core/AppGlobals.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Scripts/ScriptManager.h"

bool CControlHandler::acceptsEvents() const
{
	if (target == nullptr || manager.isInputLocked() || gMainMenuActive)
		return false;
	const ScriptManager* scripts = ScriptManager::getInstance();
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

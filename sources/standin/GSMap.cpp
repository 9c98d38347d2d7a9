#include "Game/States/GSMap.h"

#include "Game/Menus/MenuManager.h"
#include "StateMachine/StateMachine.h"
#include "standin/CallRecorder.h"

bool GSMap::skipFade = false;

GSMap::GSMap()
{
	CallRecorder::Record("GSMap::GSMap");
}

void GSMap::Enter(StateMachine& machine)
{
	(void)machine;
	MenuManager::getInstance().pushMenu("Map", false);
}

void GSMap::Update(StateMachine& machine)
{
	// The pop deletes this state, so nothing may follow it.
	if (MenuManager::getInstance().getMapMenuDepth() == 0)
		machine.PopState();
}

/*
 * Writes the input mode manager's current index as a row among the player's;
 * PlayerTrace::tracePlayer calls it last.
 */
#include "Game/Dev/InputTrace.h"

#include <string>

#include "Game/ControlHandlers/InputModeManager.h"
#include "Game/Dev/WorldTrace.h"

void InputTrace::tracePlayerInput(WorldTrace& trace)
{
	trace.report("player", "input", std::to_string(InputModeManager::getInstance().getCurrentIndex()));
}

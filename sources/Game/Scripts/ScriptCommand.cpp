/*
 * Gives script commands their default behaviour: operations do nothing and poll answers true, so a
 * command overrides just what it needs.
 */
#include "Game/Scripts/ScriptCommand.h"

ScriptCommand::ScriptCommand(Script* owner) : script(owner) {}

ScriptCommand::~ScriptCommand() = default;

void ScriptCommand::enter() {}

void ScriptCommand::skip() {}

bool ScriptCommand::poll(int elapsedMs)
{
	(void)elapsedMs;
	return true;
}

void ScriptCommand::leave() {}

void ScriptCommand::abort() {}

void ScriptCommand::suspend() {}

void ScriptCommand::resume() {}

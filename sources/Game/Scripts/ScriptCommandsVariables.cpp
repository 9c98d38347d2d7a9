/*
 * Stores script variables and waits on them, sharing two parallel lists of indices and values kept
 * by Persistence. A set writes to the script manager first and then appends the pair; the wait
 * command puts the whole list back into the manager before it compares anything.
 */
#include "Game/Scripts/ScriptCommandsVariables.h"

#include <cstddef>

#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/ScriptManager.h"
#include "lumora/os/Printer.h"

void SetScriptVariableCommand::enter()
{
	ScriptManager* manager = ScriptManager::getInstance();
	if (manager == nullptr || !manager->setVariable(m_field1, m_field2))
		return;
	// Reached only when the manager took the value, so a refused index never enters the replay
	// list. Both lists grow together: entry i of one belongs to entry i of the other.
	Persistence::recordedVariableIndices().push_back(m_field1);
	Persistence::recordedVariableValues().push_back(m_field2);
}

void WaitScriptVariableCommand::enter()
{
	ScriptManager* manager = ScriptManager::getInstance();
	if (manager == nullptr)
		return;
	const auto& indices = Persistence::recordedVariableIndices();
	const auto& values = Persistence::recordedVariableValues();
	// Oldest first, so the later of two assignments stands: pairs (3, 1) and (3, 5) leave 5 in
	// variable 3.
	for (std::size_t i = 0; i < indices.size() && i < values.size(); i++)
		manager->setVariable(indices[i], values[i]);
	if (m_field1 < 0 || m_field1 >= ScriptManager::kVariableCount)
		lumora::os::Printer::logf(lumora::ELL_ERROR, "script variable %d is outside the %d variables", m_field1,
								  ScriptManager::kVariableCount);
}

bool WaitScriptVariableCommand::poll(int)
{
	ScriptManager* manager = ScriptManager::getInstance();
	// A bad index is ignored: the script goes on rather than waiting forever.
	if (manager == nullptr || m_field1 < 0 || m_field1 >= ScriptManager::kVariableCount)
		return true;
	// Only an exact match ends the wait; waiting for 2 does not end at 3.
	return manager->getVariable(m_field1) == m_field2;
}

bool WaitScriptVariableCommand::apply(std::int32_t* variables, int count) const
{
	if (variables && m_field1 >= 0 && m_field1 < count)
	{
		variables[m_field1] = m_field2;
		return true;
	}
	lumora::os::Printer::logf(lumora::ELL_ERROR, "script variable %d is outside the %d variables", m_field1, count);
	return false;
}

void fillVariablesCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetScriptVariableCommand::kOpcode] = &createScriptCommand<SetScriptVariableCommand>;
	table[WaitScriptVariableCommand::kOpcode] = &createScriptCommand<WaitScriptVariableCommand>;
}

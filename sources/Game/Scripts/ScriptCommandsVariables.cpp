#include "Game/Scripts/ScriptCommandsVariables.h"

#include "lumora/os/Printer.h"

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

#include "Game/Scripts/ScriptCommandsWanted.h"

#include "Game/AI/WantedLevelManager.h"

void SetWantedLevelCommand::enter()
{
	WantedLevelManager::getInstance()->setLevel(m_field1);
}

void RaiseWantedLevelCommand::enter()
{
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	if (wanted->getLevel() < m_field1)
		wanted->setLevel(m_field1);
}

void LowerWantedLevelCommand::enter()
{
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	if (m_field1 < wanted->getLevel())
		wanted->setLevel(m_field1);
}

bool WaitWantedLevelCommand::poll(int)
{
	const int level = WantedLevelManager::getInstance()->getLevel();
	return m_field1 != 0 ? level >= m_field2 : level <= m_field2;
}

void fillWantedCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetWantedLevelCommand::kOpcode] = &createScriptCommand<SetWantedLevelCommand>;
	table[RaiseWantedLevelCommand::kOpcode] = &createScriptCommand<RaiseWantedLevelCommand>;
	table[LowerWantedLevelCommand::kOpcode] = &createScriptCommand<LowerWantedLevelCommand>;
	table[WaitWantedLevelCommand::kOpcode] = &createScriptCommand<WaitWantedLevelCommand>;
	table[RequireWantedLevelCommand::kOpcode] = &createScriptCommand<RequireWantedLevelCommand>;
	table[StartRaceCountdownCommand::kOpcode] = &createScriptCommand<StartRaceCountdownCommand>;
	table[AddRaceOpponentCommand::kOpcode] = &createScriptCommand<AddRaceOpponentCommand>;
	table[WaitRaceEndCommand::kOpcode] = &createScriptCommand<WaitRaceEndCommand>;
}

#include "Game/Scripts/ScriptCommandsWanted.h"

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

#include "Game/Scripts/ScriptCommandsSubject.h"

void fillSubjectCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetAttackTargetCommand::kOpcode] = &createScriptCommand<SetAttackTargetCommand>;
	table[EnableCatchUpCommand::kOpcode] = &createScriptCommand<EnableCatchUpCommand>;
	table[SelectSubjectCommand::kOpcode] = &createScriptCommand<SelectSubjectCommand>;
	table[SetDestinationMode3Command::kOpcode] = &createScriptCommand<SetDestinationMode3Command>;
	table[AssignFollowTargetCommand::kOpcode] = &createScriptCommand<AssignFollowTargetCommand>;
	table[SetDestinationMode2Command::kOpcode] = &createScriptCommand<SetDestinationMode2Command>;
	table[CountdownEventCommand::kOpcode] = &createScriptCommand<CountdownEventCommand>;
	table[SendEventIfIdleCommand::kOpcode] = &createScriptCommand<SendEventIfIdleCommand>;
	table[SetDestinationMode1Command::kOpcode] = &createScriptCommand<SetDestinationMode1Command>;
	table[ArrestPlayerCommand::kOpcode] = &createScriptCommand<ArrestPlayerCommand>;
	table[SetDestinationToAttackTargetCommand::kOpcode] = &createScriptCommand<SetDestinationToAttackTargetCommand>;
	table[ChooseAttackTargetCommand::kOpcode] = &createScriptCommand<ChooseAttackTargetCommand>;
	table[SendEvent3IfNoTargetCommand::kOpcode] = &createScriptCommand<SendEvent3IfNoTargetCommand>;
	table[SpotPlayerCommand::kOpcode] = &createScriptCommand<SpotPlayerCommand>;
	table[SetScriptFlagsCommand::kOpcode] = &createScriptCommand<SetScriptFlagsCommand>;
	table[SpawnDriverCommand::kOpcode] = &createScriptCommand<SpawnDriverCommand>;
}

#include "Game/Scripts/ScriptCommandsMissionFlow.h"

void fillMissionFlowCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SaveCheckpointCommand::kOpcode] = &createScriptCommand<SaveCheckpointCommand>;
	table[MissionStartCommand::kOpcode] = &createScriptCommand<MissionStartCommand>;
	table[MissionCompleteCommand::kOpcode] = &createScriptCommand<MissionCompleteCommand>;
	table[SetObjectiveTextCommand::kOpcode] = &createScriptCommand<SetObjectiveTextCommand>;
	table[AchievementEventCommand::kOpcode] = &createScriptCommand<AchievementEventCommand>;
	table[MissionIdMarkerCommand::kOpcode] = &createScriptCommand<MissionIdMarkerCommand>;
	table[ResetScriptCommand::kOpcode] = &createScriptCommand<ResetScriptCommand>;
	table[CallScriptCommand::kOpcode] = &createScriptCommand<CallScriptCommand>;
	table[RestoreCheckpointIfFailedCommand::kOpcode] = &createScriptCommand<RestoreCheckpointIfFailedCommand>;
	table[RunScriptCommand::kOpcode] = &createScriptCommand<RunScriptCommand>;
	table[ClearMissionObjectivesCommand::kOpcode] = &createScriptCommand<ClearMissionObjectivesCommand>;
	table[AddTimerObjectiveCommand::kOpcode] = &createScriptCommand<AddTimerObjectiveCommand>;
	table[MissionStartPointCommand::kOpcode] = &createScriptCommand<MissionStartPointCommand>;
	table[VehicleStartPointCommand::kOpcode] = &createScriptCommand<VehicleStartPointCommand>;
	table[LabelCommand::kOpcode] = &createScriptCommand<LabelCommand>;
}

#include "Game/Scripts/ScriptCommandsDialogue.h"

void fillDialogueCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[SetHudWidgetVisibleCommand::kOpcode] = &createScriptCommand<SetHudWidgetVisibleCommand>;
	table[ExplodeAtObjectCommand::kOpcode] = &createScriptCommand<ExplodeAtObjectCommand>;
	table[DialogCommand::kOpcode] = &createScriptCommand<DialogCommand>;
	table[HighlightHudWidgetsCommand::kOpcode] = &createScriptCommand<HighlightHudWidgetsCommand>;
	table[PlayObjectSoundCommand::kOpcode] = &createScriptCommand<PlayObjectSoundCommand>;
	table[PlayVoiceCommand::kOpcode] = &createScriptCommand<PlayVoiceCommand>;
	table[PlayMusicCommand::kOpcode] = &createScriptCommand<PlayMusicCommand>;
	table[PlayJingleCommand::kOpcode] = &createScriptCommand<PlayJingleCommand>;
	table[StopMusicCommand::kOpcode] = &createScriptCommand<StopMusicCommand>;
	table[StopJingleCommand::kOpcode] = &createScriptCommand<StopJingleCommand>;
	table[SetTimeOfDayCommand::kOpcode] = &createScriptCommand<SetTimeOfDayCommand>;
	table[CloseTutorialCommand::kOpcode] = &createScriptCommand<CloseTutorialCommand>;
	table[ShowBlockingTutorialCommand::kOpcode] = &createScriptCommand<ShowBlockingTutorialCommand>;
	table[ShowTutorialCommand::kOpcode] = &createScriptCommand<ShowTutorialCommand>;
}

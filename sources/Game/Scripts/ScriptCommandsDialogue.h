#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSDIALOGUE_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSDIALOGUE_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The dialogue, HUD, tutorial and sound commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 86: shows or hides a HUD widget.
class SetHudWidgetVisibleCommand : public RecordScriptCommand<SSetHudWidgetVisibleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 92: shows an explosion at a named object and plays sound 286.
class ExplodeAtObjectCommand : public RecordScriptCommand<SExplodeAtObjectRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 93: shows one dialogue line with speaker, voice and animations; waits for tap or timeout.
class DialogCommand : public RecordScriptCommand<SDialogRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	//! Sound id of the line's voice, -1 none.
	std::int32_t m_voiceSound = -1;
	std::int32_t m_displayTimer = 0;
	std::int32_t m_readTimer = 0;
	//! Emitter slot of the voice, -1 none.
	std::int32_t m_voiceSlot = -1;
	std::int32_t m_pauseTimer = 0;
	std::uint8_t m_voiceDone = 1;
	std::uint8_t m_secondAnimationDone = 0;
};

//! Opcode 95: highlights a HUD widget group when tutorials are enabled.
class HighlightHudWidgetsCommand : public RecordScriptCommand<SHighlightHudWidgetsRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 120: plays a sound effect of a named object.
class PlayObjectSoundCommand : public RecordScriptCommand<SPlayObjectSoundRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 121: plays a voice line on a named character with the voice cooldown.
class PlayVoiceCommand : public RecordScriptCommand<SPlayVoiceRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 149: plays music; abort stops it.
class PlayMusicCommand : public RecordScriptCommand<SPlayMusicRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 150: plays a jingle once; abort stops it.
class PlayJingleCommand : public RecordScriptCommand<SPlayJingleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 155: stops music with a 1000 ms fade.
class StopMusicCommand : public RecordScriptCommand<SStopMusicRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 156: stops a jingle with a 500 ms fade.
class StopJingleCommand : public RecordScriptCommand<SStopJingleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 162: sets the time of day.
class SetTimeOfDayCommand : public RecordScriptCommand<SSetTimeOfDayRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 163: closes the tutorial menu.
class CloseTutorialCommand : public RecordScriptCommand<SCloseTutorialRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 164: shows a blocking tutorial when tutorials are enabled.
class ShowBlockingTutorialCommand : public RecordScriptCommand<SShowBlockingTutorialRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 165: opens a tutorial when tutorials are enabled.
class ShowTutorialCommand : public RecordScriptCommand<SShowTutorialRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Sets the factories of these commands in the table.
void fillDialogueCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSDIALOGUE_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSDIALOGUE_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"
#include "Game/Scripts/ScriptActorCommand.h"

class Character;

// The dialogue, HUD, tutorial and sound commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 86: shows or hides a HUD widget.
class SetHudWidgetVisibleCommand : public RecordScriptCommand<SSetHudWidgetVisibleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
};

//! Opcode 92: shows an explosion at a named object and plays sound 286.
class ExplodeAtObjectCommand : public ScriptActorCommand<SExplodeAtObjectRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 93: shows one dialogue line with speaker, voice and animations; waits for tap or timeout.
//! The line's voice is its one managed sound: ending the line detaches the voice's done callback,
//! so a voice that ends late never reaches a later line.
class DialogCommand : public ScriptActorCommand<SDialogRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;
	~DialogCommand() override;

	void enter() override;
	bool poll(int elapsedMs) override;
	void skip() override;

	//! The done callback of a line's voice: the running line's pause becomes a tenth of the voice's
	//! length and its voice is done. Only a line still waiting for its voice takes it.
	static void onVoiceFinished();
	//! The speaker's name slot of the running line: 20, or 21 when its text was too tall.
	int getNameSlot() const { return m_nameSlot; }

	//! Sound id of the line's voice, -1 none.
	std::int32_t m_voiceSound = -1;
	std::int32_t m_displayTimer = 0;
	std::int32_t m_readTimer = 0;
	//! Emitter slot of the voice, -1 none.
	std::int32_t m_voiceSlot = -1;
	std::int32_t m_pauseTimer = 0;
	std::uint8_t m_voiceDone = 1;
	std::uint8_t m_secondAnimationDone = 0;
	//! The first animation plays once (its count was 0) and has been seen finished; kept apart
	//! from the record so the command plays the same way when the script comes back to it.
	std::uint8_t m_firstAnimationFixed = 0;
	std::uint8_t m_firstAnimationDone = 0;

private:
	//! Stops the voice when it still plays, clears the timers and hides the name slots.
	void endLine();
	//! The voice's emitter no longer calls back into this command.
	void detachVoice();
	void startSecondAnimation(Character* speaker);
	//! The speaker as it resolves now (null for none).
	Character* speaker();
	int m_nameSlot = 20;
};

//! Opcode 95: highlights a HUD widget group when tutorials are enabled.
class HighlightHudWidgetsCommand : public RecordScriptCommand<SHighlightHudWidgetsRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	bool poll(int elapsedMs) override;
};

//! Opcode 120: plays a sound effect of a named object.
class PlayObjectSoundCommand : public ScriptActorCommand<SPlayObjectSoundRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 121: plays a voice line on a named character with the voice cooldown.
class PlayVoiceCommand : public ScriptActorCommand<SPlayVoiceRecord>
{
public:
	using ScriptActorCommand::ScriptActorCommand;

	void enter() override;
};

//! Opcode 149: plays music; abort stops it.
class PlayMusicCommand : public RecordScriptCommand<SPlayMusicRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	bool poll(int elapsedMs) override;
	void abort() override;
};

//! Opcode 150: plays a jingle once; abort stops it.
class PlayJingleCommand : public RecordScriptCommand<SPlayJingleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	bool poll(int elapsedMs) override;
	void abort() override;
};

//! Opcode 155: stops music with a 1000 ms fade.
class StopMusicCommand : public RecordScriptCommand<SStopMusicRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	bool poll(int elapsedMs) override;
};

//! Opcode 156: stops a jingle with a 500 ms fade.
class StopJingleCommand : public RecordScriptCommand<SStopJingleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	bool poll(int elapsedMs) override;
};

//! Opcode 162: sets the time of day.
class SetTimeOfDayCommand : public RecordScriptCommand<SSetTimeOfDayRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
};

//! Opcode 163: closes the tutorial menu.
class CloseTutorialCommand : public RecordScriptCommand<SCloseTutorialRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
};

//! Opcode 164: shows a blocking tutorial when tutorials are enabled.
class ShowBlockingTutorialCommand : public RecordScriptCommand<SShowBlockingTutorialRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
};

//! Opcode 165: opens a tutorial when tutorials are enabled.
class ShowTutorialCommand : public RecordScriptCommand<SShowTutorialRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
};

//! Sets the factories of these commands in the table.
void fillDialogueCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

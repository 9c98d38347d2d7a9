#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSCAMERA_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSCAMERA_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The camera, cinematic, fade and streaming-wait commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 84: returns the camera from the scripted camera to the player (vehicle or on-foot camera).
class RestorePlayerCameraCommand : public RecordScriptCommand<SRestorePlayerCameraRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 85: makes a named camera object the scripted camera aimed at a second object.
class SetScriptedCameraCommand : public RecordScriptCommand<SSetScriptedCameraRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 87: sets or clears the control manager's input lock.
class SetInputLockedCommand : public RecordScriptCommand<SSetInputLockedRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 88: begins a cinematic once the player is free; makes the script skippable.
class BeginCinematicCommand : public RecordScriptCommand<SBeginCinematicRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 89: finishes the cinematic and waits until cinematic mode is over.
class FinishCinematicCommand : public RecordScriptCommand<SFinishCinematicRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 90: fades the screen in from black over a time.
class FadeInCommand : public RecordScriptCommand<SFadeInRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 91: hides the HUD and fades the screen out to black over a time.
class FadeOutCommand : public RecordScriptCommand<SFadeOutRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
};

//! Opcode 157: waits until world streaming is idle.
class WaitStreamingCommand : public RecordScriptCommand<SWaitStreamingRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	std::uint8_t m_firstPoll = 0;
};

//! Sets the factories of these commands in the table.
void fillCameraCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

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

	void enter() override;
	void skip() override;
};

//! Opcode 85: makes a named camera object the scripted camera aimed at a second object.
class SetScriptedCameraCommand : public RecordScriptCommand<SSetScriptedCameraRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	void skip() override;

	bool m_missLogged = false;
};

//! Opcode 87: sets or clears the control manager's input lock.
class SetInputLockedCommand : public RecordScriptCommand<SSetInputLockedRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
};

//! Opcode 88: begins a cinematic once the player is free; makes the script skippable.
class BeginCinematicCommand : public RecordScriptCommand<SBeginCinematicRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
};

//! Opcode 89: finishes the cinematic and waits until cinematic mode is over.
class FinishCinematicCommand : public RecordScriptCommand<SFinishCinematicRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
	void skip() override;

	//! Entered while the bars were still coming in: the bars leave once they are in.
	std::uint8_t m_finishPending = 0;
};

//! Opcode 90: fades the screen in from black over a time.
class FadeInCommand : public RecordScriptCommand<SFadeInRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	bool poll(int elapsedMs) override;
	void skip() override;
};

//! Opcode 91: hides the HUD and fades the screen out to black over a time.
class FadeOutCommand : public RecordScriptCommand<SFadeOutRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
	void skip() override;
};

//! Opcode 157: waits until world streaming is idle.
class WaitStreamingCommand : public RecordScriptCommand<SWaitStreamingRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
	void skip() override;
	//! An unwound wait gives the worker's limit and yield back too.
	void abort() override;

	std::uint8_t m_firstPoll = 0;
};

//! Milliseconds the current streaming wait has lasted.
extern std::int32_t streamWaitTotal;
//! The batch limit a streaming wait raised, to give back; 0 when nothing is saved.
extern std::int32_t savedStreamBatchLimit;
//! How the streaming wait sleeps the game thread (brix::Thread::Sleep); tests count through it.
extern void (*streamWaitSleep)(unsigned milliseconds);

//! Sets the factories of these commands in the table.
void fillCameraCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

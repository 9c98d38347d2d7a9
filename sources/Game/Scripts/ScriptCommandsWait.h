#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSWAIT_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSWAIT_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

class LevelObject;

// The wait, target and AI-event commands. Operations not declared here keep the defaults of ScriptCommand.

//! Opcode 109: sends an AI event to the subject.
class SendEventCommand : public RecordScriptCommand<SSendEventRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
};

//! Opcode 123: marks a named object and waits until the player aims a given weapon at it.
class WaitTargetInViewCommand : public RecordScriptCommand<SWaitTargetInViewRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
	void abort() override;

	LevelObject* m_viewTarget = nullptr;

	//! A name that gave nothing was logged already.
	bool m_missLogged = false;
};

//! Opcode 139: waits until every object of the story manager's escape list is dead or out of range.
class WaitTrackedObjectsLostCommand : public RecordScriptCommand<SWaitTrackedObjectsLostRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	bool poll(int elapsedMs) override;
};

//! Opcode 140: waits a time in milliseconds.
class WaitCommand : public RecordScriptCommand<SWaitRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;

	//! Milliseconds left; -1 until started.
	std::int32_t m_remaining = -1;
};

//! Opcode 141: marks up to five targets and waits until all are down.
class WaitTargetsDownCommand : public RecordScriptCommand<SWaitTargetsDownRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;

	//! A name that gave nothing was logged already.
	bool m_missLogged = false;
};

//! Opcode 144: marks up to five targets and waits until all are dead.
class WaitTargetsDeadCommand : public RecordScriptCommand<SWaitTargetsDeadRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
	void abort() override;

	//! A name that gave nothing was logged already.
	bool m_missLogged = false;
};

//! Opcode 145: marks a target and waits until it is captured with a weapon.
class CaptureTargetCommand : public RecordScriptCommand<SCaptureTargetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
	void abort() override;

	std::int32_t m_timer = 0;
	std::int32_t m_clipCountSeen = 0;
	std::uint8_t m_captured = 0;

	//! A name that gave nothing was logged already.
	bool m_missLogged = false;
};

//! Opcode 146: makes a named vehicle the subject and waits until the player sits in it.
class WaitEnterMarkedVehicleCommand : public RecordScriptCommand<SWaitEnterMarkedVehicleRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
	bool poll(int elapsedMs) override;
	void skip() override;
	void abort() override;

	//! A name that gave nothing was logged already.
	bool m_missLogged = false;
};

//! Opcode 151: sends an AI event with a random value to the subject.
class SendRandomEventCommand : public RecordScriptCommand<SSendRandomEventRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	void enter() override;
};

//! Opcode 152: sends AI event 12 with a random value at intervals.
class RepeatRandomEventCommand : public RecordScriptCommand<SRepeatRandomEventRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;

	bool poll(int elapsedMs) override;

	//! Kept across runs; 0 sends the event at the first pass.
	std::int32_t m_countdown = 0;
};

//! A value in [low, high) from a non-negative random number; low when the range is empty.
std::int32_t randomEventValue(std::int32_t high, std::int32_t low, int random);

//! Sets the factories of these commands in the table.
void fillWaitCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

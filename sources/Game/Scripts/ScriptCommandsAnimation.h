#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSANIMATION_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSANIMATION_H

#include <cstdint>

#include "Game/Scripts/RecordScriptCommand.h"

// The character animation commands. Operations not declared here keep the defaults of ScriptCommand.
// A name that gives no character makes a command do nothing and finish (one log line per command).

//! The parameters an animation command plays with unless it says otherwise; the loop and the layer
//! only matter for negative ids, whose descriptions give none.
struct SScriptAnimationPlay
{
	static constexpr float kRate = 1.0f;
	static constexpr int kLoop = 0;
	static constexpr int kLayer = 6;
	static constexpr int kBlendMs = 125;
	//! The layer of the cinematic and paired animations.
	static constexpr int kScriptLayer = 7;
};

//! Opcode 19: disables collision and plays animation 82.
class PlayAnimation82Command : public RecordScriptCommand<SPlayAnimation82Record>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 20: after the base layer ends, restores collision and plays idle animation 83.
class PlayAnimation83Command : public RecordScriptCommand<SPlayAnimation83Record>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 21: disables collision and plays reaction animation 34, 35 or 36.
class PlayAnimation34to36Command : public RecordScriptCommand<SPlayAnimation34to36Record>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 22: restores collision and the standing pose, plays animations 83 and 91.
class RestoreCollisionAndPoseCommand : public RecordScriptCommand<SRestoreCollisionAndPoseRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 28: plays an animation on a character, in cinematics with a talking variant first.
class PlayCinematicAnimationCommand : public RecordScriptCommand<SPlayCinematicAnimationRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 29: plays two animations on a character on layer 7.
class PlayAnimationPairCommand : public RecordScriptCommand<SPlayAnimationPairRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;
	void skip() override;

private:
	bool warned = false;
};

//! Opcode 30: gives a character an animation set.
class LoadAnimationSetCommand : public RecordScriptCommand<SLoadAnimationSetRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 42: plays the subject's scripted animation 75 after a delay.
class PlayScriptedAnimation75Command : public RecordScriptCommand<SPlayScriptedAnimation75Record>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 43: clears the subject's scripted-action end time 2000 ms after it.
class ClearActionAfterDelayCommand : public RecordScriptCommand<SClearActionAfterDelayRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 50: makes a character choose its fitting animation again.
class RefreshAnimationStateCommand : public RecordScriptCommand<SRefreshAnimationStateRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 58: plays run animation 123 or 3.
class PlayRunAnimationCommand : public RecordScriptCommand<SPlayRunAnimationRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 59: plays walk animation 164 or 5.
class PlayWalkAnimationCommand : public RecordScriptCommand<SPlayWalkAnimationRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 60: plays idle animation 83 unless the character is in a vehicle.
class PlayIdleAnimationCommand : public RecordScriptCommand<SPlayIdleAnimationRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Opcode 65: plays a character's queued animation.
class ApplyQueuedAnimationCommand : public RecordScriptCommand<SApplyQueuedAnimationRecord>
{
public:
	using RecordScriptCommand::RecordScriptCommand;
	void enter() override;

private:
	bool warned = false;
};

//! Sets the factories of these commands in the table.
void fillAnimationCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount]);

#endif

#ifndef GAME_SCRIPTS_SCRIPT_H
#define GAME_SCRIPTS_SCRIPT_H

#include <cstdint>

class LevelObject;
class ScriptCommand;

//! States of a script.
enum E_SCRIPT_STATE
{
	ESS_STOPPED = 0, //!< not running; pc -1 unless a checkpoint set it
	ESS_WAITING = 1, //!< suspended until the player's outfit is its owner again
	ESS_RUNNING = 2, //!< `run` drives it
	ESS_CALLING = 3, //!< waiting for the sub-script it called
	ESS_PAUSED = 4,  //!< its current command got `suspend`
	ESS_COUNT
};

//! Names of the states, indexed by E_SCRIPT_STATE.
extern const char* const ScriptStateNames[ESS_COUNT];

//! One sequence of script commands with a program counter: a mission step, a cinematic or an AI
//! routine. It owns its commands. The run loop drives the current command through enter, poll (or
//! skip) and leave and moves on while commands complete; the unwinding operations walk back over
//! the executed commands, aborting them. Main thread only; nothing allocates while it runs.
class Script
{
public:
	static constexpr int kStoryBank = 0;
	static constexpr int kAiBank = 1;

	//! An empty story script.
	Script();
	//! Room for `capacity` commands (none for 0 or less) of `bank`.
	Script(int capacity, int bank);
	~Script();
	Script(const Script&) = delete;
	Script& operator=(const Script&) = delete;

	//! Takes the command; when the script is full (or the command is null) the command is
	//! destroyed, one line is logged and the answer is false.
	bool addCommand(ScriptCommand* command);
	int getCommandCount() const { return m_count; }
	int getCapacity() const { return m_capacity; }
	//! The command at pc + relative, the index clamped at 0 from below; null at the end or past it.
	ScriptCommand* getCommand(int relative) const;
	//! The command at an absolute index; null outside the stored ones.
	ScriptCommand* getCommandAt(int index) const;

	int getState() const { return m_state; }
	//! Running: the state the game's callers test.
	bool isStarted() const { return m_state == ESS_RUNNING; }
	Script* getChainedScript() const { return m_chainedScript; }
	int getPc() const { return m_pc; }
	//! Places the program counter (a checkpoint restore): -1 up to the command count, else refused.
	bool setPc(int pc);
	int getBank() const { return m_bank; }
	int getOwnerOutfit() const { return m_ownerOutfit; }
	LevelObject* getSubject() const { return m_subject; }
	void setSubject(LevelObject* subject) { m_subject = subject; }
	bool isSkippable() const { return m_skippable != 0; }
	void setSkippable(bool skippable) { m_skippable = skippable ? 1 : 0; }
	//! The mission id of the first opcode-99 command, else of the first opcode-103 one, else -1.
	int findMissionId() const;

	//! Running, owned by the current outfit; the program counter stays where it is.
	void start();
	//! Stores the state; for running, an owner other than the current outfit makes it waiting
	//! instead (-1 is the current outfit). A state outside 0-4 is refused with a log line.
	void setState(int state, int owner);
	//! pc -1 and the state, without calling any command.
	void reset(int state);
	//! The current command gets suspend; paused.
	void pause();
	//! Only while paused: the current command gets resume; running under the current outfit.
	void resume();
	//! The next command becomes current and gets enter (true); false at the end. No leave.
	bool advance();
	//! Script `index` of this bank runs as a sub-script; this one waits for it.
	void callScript(int index);
	//! Aborts back to and including the last command of that opcode (pc before it); stopped at
	//! pc -1 when there is none.
	void unwindTo(int opcode);
	//! Aborts every executed command, newest first; stopped at pc -1.
	void rewind();
	//! As unwindTo, then waiting.
	void suspendTo(int opcode);
	//! Aborts back to the last command of that opcode, which stays current and is not aborted.
	void skipBackTo(int opcode);
	//! Every opcode-167 command writes its assignment into the script variables.
	void applyVariableCommands();
	//! The run loop: one update of the commands with the elapsed game time.
	void run(int elapsedMs);
	//! The end of the script: stopped, its caller woken, the autosave written when it is due.
	void finish();

private:
	//! The walk of unwindTo: true when a command of the opcode was found (and aborted).
	bool unwindBack(int opcode);
	static int currentOutfit();

	std::int32_t m_capacity = 0;
	std::int32_t m_count = 0;
	std::int32_t m_pc = -1;
	std::int32_t m_bank = kStoryBank;
	ScriptCommand** m_commands = nullptr;
	LevelObject* m_subject = nullptr;
	std::int32_t m_state = ESS_STOPPED;
	Script* m_chainedScript = nullptr;
	std::int32_t m_ownerOutfit = -1;
	std::uint8_t m_skippable = 0;
};

#endif

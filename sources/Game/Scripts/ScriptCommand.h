#ifndef GAME_SCRIPTS_SCRIPTCOMMAND_H
#define GAME_SCRIPTS_SCRIPTCOMMAND_H

class Script;
class CRecordReader;

//! One command of a script: the run loop drives it through the behaviour operations, the bank loader
//! fills its record once through `read`. Every operation but the last two does nothing by default;
//! `poll` reports done at once, so a run of default commands finishes in one update.
class ScriptCommand
{
public:
	//! The owner is kept for the command's life; names are resolved through it at each use.
	explicit ScriptCommand(Script* owner);
	virtual ~ScriptCommand();

	//! Once, when the command becomes the current command of a running script.
	virtual void enter();
	//! In place of `poll` while a skip is requested and the script is skippable; the command is done.
	virtual void skip();
	//! Every update while current, with the update's elapsed game time; true when done.
	virtual bool poll(int elapsedMs);
	//! Once, after `poll` answered true or after `skip`, before the script moves on.
	virtual void leave();
	//! The script unwinds past the command: undo what it left behind.
	virtual void abort();
	virtual void suspend();
	virtual void resume();
	//! Field 0 of the command's record.
	virtual int getOpcode() const = 0;
	//! Reads the whole record, opcode first; false (record cleared) when the reader failed in it.
	virtual bool read(CRecordReader& in) = 0;

	Script* getScript() const { return script; }

	ScriptCommand(const ScriptCommand&) = delete;
	ScriptCommand& operator=(const ScriptCommand&) = delete;

protected:
	Script* script;
};

#endif

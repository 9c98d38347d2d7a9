/*
 * Defines an abstract script command whose operations do nothing by default and whose poll reports
 * done at once. A concrete command must supply getOpcode and read.
 */
#ifndef GAME_SCRIPTS_SCRIPTCOMMANDSCRATCH_H
#define GAME_SCRIPTS_SCRIPTCOMMANDSCRATCH_H

// Temporary: the command base until the command layer lands.
class Script;
class CRecordReader;
class ScriptCommand
{
public:
	explicit ScriptCommand(Script* owner) : script(owner) {}
	virtual ~ScriptCommand() = default;
	virtual void enter() {}
	virtual void skip() {}
	virtual bool poll(int /*elapsedMs*/) { return true; }
	virtual void leave() {}
	virtual void abort() {}
	virtual void suspend() {}
	virtual void resume() {}
	virtual int getOpcode() const = 0;
	virtual bool read(CRecordReader& in) = 0;
	Script* getScript() const { return script; }

protected:
	// A plain pointer that the destructor does not free.
	Script* script;
};
void destroyScriptCommand(ScriptCommand* command);

#endif

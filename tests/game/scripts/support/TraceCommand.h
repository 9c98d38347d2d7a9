#ifndef TESTS_GAME_SCRIPTS_SUPPORT_TRACECOMMAND_H
#define TESTS_GAME_SCRIPTS_SUPPORT_TRACECOMMAND_H

#include <deque>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "memory/TrackedAllocator.h"

//! A command that writes each operation it gets into a shared trace ("enter 2", "poll 2 16",
//! "leave 2", "skip 2", "abort 2", "suspend 2", "resume 2"), answers the opcode it was given and
//! polls done unless queued answers say otherwise. A hook may act on enter (a call, a listener).
class TraceCommand : public ScriptCommand
{
public:
	TraceCommand(Script* owner, int inOpcode, int inIndex, std::vector<std::string>& inTrace)
		: ScriptCommand(owner), opcode(inOpcode), index(inIndex), trace(inTrace)
	{
	}

	//! Made as the game makes commands (kind 1), so that the script's destroy frees it.
	static TraceCommand* create(Script* owner, int opcode, int index, std::vector<std::string>& trace)
	{
		void* block = MemAlloc(sizeof(TraceCommand), kScriptCommandsTag, __LINE__, EMK_OBJECT);
		return new (block) TraceCommand(owner, opcode, index, trace);
	}

	void enter() override
	{
		note("enter");
		if (onEnter)
			onEnter();
	}
	void skip() override { note("skip"); }
	bool poll(int elapsedMs) override
	{
		note("poll", " " + std::to_string(elapsedMs));
		if (pollAnswers.empty())
			return true;
		const bool answer = pollAnswers.front();
		pollAnswers.pop_front();
		return answer;
	}
	void leave() override { note("leave"); }
	void abort() override { note("abort"); }
	void suspend() override { note("suspend"); }
	void resume() override { note("resume"); }
	int getOpcode() const override { return opcode; }
	bool read(CRecordReader&) override { return false; }

	//! Answers of the next polls, oldest first; done once they run out.
	std::deque<bool> pollAnswers;
	std::function<void()> onEnter;

private:
	void note(const char* what, const std::string& extra = "")
	{
		trace.push_back(std::string(what) + " " + std::to_string(index) + extra);
	}

	int opcode;
	int index;
	std::vector<std::string>& trace;
};

#endif

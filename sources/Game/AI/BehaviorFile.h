#ifndef GAME_AI_BEHAVIORFILE_H
#define GAME_AI_BEHAVIORFILE_H

#include <cstdint>
#include <string>
#include <vector>

//! One guarded transition as the behaviour file stores it.
struct SBehaviorTransitionRecord
{
	std::int32_t targetId = -1;
	std::vector<std::int32_t> condition;
	std::int32_t scriptId = -1;
	std::int32_t list = 0;
};

//! One behaviour as the behaviour file stores it.
struct SBehaviorRecord
{
	std::int32_t parentId = -1;
	std::string name;
	std::vector<SBehaviorTransitionRecord> transitions;
	std::vector<std::int32_t> enterCondition;
	std::vector<std::int32_t> interruptCondition;
	std::int32_t enterScriptId = -1;
	std::int32_t exitScriptId = -1;
	std::int32_t updateScriptId = -1;
};

//! Reads the behaviour file: an int32 count, then per behaviour an int32 parent index, a string name,
//! an int32 transition count with per transition (int32 target, int32 word count and the words,
//! int32 script id, int32 list), an int32 nothing uses, the entry and the interrupt condition (each an
//! int32 word count and the words) and the enter, exit and update script ids.
class BehaviorFile
{
public:
	static constexpr const char* kFileName = "./Behaviors_pyarray.bin";

	//! The complete behaviours of the file in file order: a count or a length past the bytes left ends
	//! the reading there with a log line naming the file, keeping the behaviours before it. False when
	//! the file is missing (one line) or a behaviour was refused.
	static bool read(const char* fileName, std::vector<SBehaviorRecord>& out);
};

#endif

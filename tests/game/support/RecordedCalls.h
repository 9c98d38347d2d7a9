#ifndef TESTS_GAME_SUPPORT_RECORDEDCALLS_H
#define TESTS_GAME_SUPPORT_RECORDEDCALLS_H

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/support/CallSink.h"

//! Keeps every step reported to it, in order: a test's journal of what its objects and observers saw.
class RecordedCalls : public ICallSink
{
public:
	RecordedCalls() = default;
	RecordedCalls(const RecordedCalls&) = delete;
	RecordedCalls& operator=(const RecordedCalls&) = delete;

	void called(const std::string& call) override
	{
		calls.push_back(call);
		if (forward)
			forward(call);
	}

	//! How many calls were exactly this one.
	int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
	//! The calls that begin with the prefix, in order ("MenuManager::SetVisible").
	std::vector<std::string> starting(const std::string& prefix) const
	{
		std::vector<std::string> found;
		for (const std::string& c : calls)
			if (c.compare(0, prefix.size(), prefix) == 0)
				found.push_back(c);
		return found;
	}
	void clear() { calls.clear(); }

	std::vector<std::string> calls;
	//! Also hears every call when set (a test that wants the calls in another journal).
	std::function<void(const std::string&)> forward;
};

#endif

#ifndef TESTS_GAME_SUPPORT_CALLSINK_H
#define TESTS_GAME_SUPPORT_CALLSINK_H

#include <string>

//! Hears the steps a test's own objects and observers report, as text ("MenuManager::Draw").
class ICallSink
{
public:
	virtual ~ICallSink() = default;
	//! One step ran: its name, then its arguments when they matter.
	virtual void called(const std::string& call) = 0;
};

#endif

#ifndef STANDIN_CALLRECORDER_H
#define STANDIN_CALLRECORDER_H

#include <string>

//! Receives the calls the stand-ins report.
class ICallSink
{
public:
	virtual ~ICallSink() = default;
	//! One operation ran: its name ("MenuManager::Draw"), then its arguments when they matter.
	virtual void called(const std::string& call) = 0;
};

//! Where the stand-ins say which of their operations ran, so that tests can check the calls the
//! game makes while the real classes are missing. It keeps nothing itself: a test installs a sink.
class CallRecorder
{
public:
	//! The sink that hears every call from now on; null stops listening.
	static void SetSink(ICallSink* sink);
	//! Whether a sink listens (callers skip formatting arguments otherwise).
	static bool Listening();
	static void Record(const char* call);
	static void Record(const char* call, const std::string& arguments);
};

#endif

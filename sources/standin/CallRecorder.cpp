/*
 * Forwards recorded calls to the installed sink, or drops them when there is none.
 */
#include "standin/CallRecorder.h"

namespace
{
ICallSink* gSink = nullptr;
}

void CallRecorder::SetSink(ICallSink* sink)
{
	// The sink is not owned, so it must outlive its installation.
	gSink = sink;
}

bool CallRecorder::Listening()
{
	return gSink != nullptr;
}

void CallRecorder::Record(const char* call)
{
	if (gSink != nullptr)
		gSink->called(call);
}

void CallRecorder::Record(const char* call, const std::string& arguments)
{
	if (gSink != nullptr)
		gSink->called(std::string(call) + " " + arguments);
}

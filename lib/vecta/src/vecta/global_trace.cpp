/*
 * Sends a script's text to one process-wide sink, or to the log while the slot is empty.
 */
#include "vecta/global_trace.h"

#include "vecta/as_value.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"

namespace vecta
{

namespace
{
trace_sink s_trace_sink = nullptr;
} // namespace

void register_trace_sink(trace_sink sink)
{
	s_trace_sink = sink;
}

trace_sink get_trace_sink()
{
	return s_trace_sink;
}

void as_global_trace(const fn_call& fn)
{
	qs_string buffer;
	const qs_string& text = fn.arg(0).to_string(buffer);
	// The log gets the text as an argument, never as the format, so percent signs in it print as
	// they are.
	if (s_trace_sink)
		s_trace_sink(text.c_str(), text.length());
	else
		log_msg("%s\n", text.c_str());
}

} // namespace vecta

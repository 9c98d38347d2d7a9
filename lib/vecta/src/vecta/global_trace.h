#ifndef VECTA_GLOBAL_TRACE_H
#define VECTA_GLOBAL_TRACE_H

//! The global function trace, through which scripts report what they do: without a sink its text
//! goes to the player's message log (cut to the log's buffer like any message); a program that
//! shows a movie's traces registers a sink, which receives every text whole instead.

namespace vecta
{

struct fn_call;

//! Receives one traced text (length bytes, zero-terminated), without a line end.
typedef void (*trace_sink)(const char* text, int length);

//! Fills the process-wide slot; null empties it (trace logs again).
void register_trace_sink(trace_sink sink);
trace_sink get_trace_sink();

//! trace(value): argument 0 as a string ("undefined" when missing) to the sink, or else to
//! log_msg with "%s\n". The result stays undefined.
void as_global_trace(const fn_call& fn);

} // namespace vecta

#endif

#ifndef TANDRY_CLIENT_KYDEBUGOUT_H
#define TANDRY_CLIENT_KYDEBUGOUT_H

//! The online client's log: a message of at most 1023 characters built from the format, where
//! "%d" takes the next int argument (decimal), "%s" the next text (nothing for null), and a '%'
//! before any other character is dropped. Messages go to standard output unchanged, or to the
//! installed sink. Callers never pass a uid, a password or a request or answer body.
void KY_DEBUG_OUT(const char* format, ...) __attribute__((format(printf, 1, 2)));

//! Receives each finished message (any thread).
typedef void (*KYDebugSink)(const char* message);

//! Sends the messages to sink instead of standard output (null restores standard output);
//! answers the sink installed before.
KYDebugSink KY_DEBUG_SetSink(KYDebugSink sink);

#endif

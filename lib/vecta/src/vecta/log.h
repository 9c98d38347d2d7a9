#ifndef VECTA_LOG_H
#define VECTA_LOG_H

//! The player's diagnostics: texts are formatted into one 500-byte buffer and handed to the
//! callback that the embedding program registers. Without a callback nothing is formatted.
//! Player thread only (the buffer is shared).

namespace vecta
{

//! Receives every diagnostic: error tells errors from other messages.
typedef void (*log_callback)(bool error, const char* message);

//! Stores the callback; a later call replaces it, null turns logging off.
void register_log_callback(log_callback callback);

//! Formats with vsnprintf (cut to 499 characters) and hands the text to the callback as an error.
void log_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
//! The same as a plain message.
void log_msg(const char* format, ...) __attribute__((format(printf, 1, 2)));

//! A ready-made callback: errors to standard error, messages to standard output, unchanged.
void standard_logger(bool error, const char* message);

//! Whether the embedder asked for verbose parsing; false unless set_verbose_parse turned it on.
bool get_verbose_parse();
void set_verbose_parse(bool verbose);

} // namespace vecta

#endif

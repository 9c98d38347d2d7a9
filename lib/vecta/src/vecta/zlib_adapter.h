#ifndef VECTA_ZLIB_ADAPTER_H
#define VECTA_ZLIB_ADAPTER_H

//! The inflating view of a qs_file: the zlib-inflated bytes of a source from its current
//! position (the body of a compressed movie). Forward seeks inflate and discard; backward seeks
//! restart inflation from the start. A corrupt or truncated stream sets the file's error state
//! with a log line: reads then give 0 bytes and seeks answer the position reached, so readers see
//! a short file.

namespace vecta
{

class qs_file;

namespace zlib_adapter
{

//! A new file inflating source; writing is not supported. Closing it leaves the source just after
//! the compressed bytes consumed and keeps it open (it belongs to the caller); close answers 0,
//! or 5 when zlib reports an error at the end. Null source: null.
qs_file* make_inflater(qs_file* source);

} // namespace zlib_adapter
} // namespace vecta

#endif

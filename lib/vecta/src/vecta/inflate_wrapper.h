#ifndef VECTA_INFLATE_WRAPPER_H
#define VECTA_INFLATE_WRAPPER_H

//! Inflates one zlib stream read from a file into a buffer of known size, as the bitmap tags
//! store their pixels. The file is left just after the compressed data. It stops at the end of
//! the stream, at its first error, when the buffer is full and the stream wants to write more,
//! or when inputLimit compressed bytes are used up (a tag's end): what was inflated stays in the
//! buffer, and anything but the end of the stream is logged.

namespace vecta
{

class qs_file;

//! The bytes inflated into buffer. inputLimit < 0: no limit but the end of the file.
int inflate_wrapper(qs_file* in, void* buffer, int bufferBytes, int inputLimit = -1);

//! The most bytes a zlib stream of compressedBytes can inflate to (deflate's best ratio is
//! about 1032 to 1), for refusing sizes that the data could never fill.
long long max_inflated_size(int compressedBytes);

} // namespace vecta

#endif

#ifndef BRIX_READASYNC_H
#define BRIX_READASYNC_H

#include "brix/Stream.h"

namespace brix
{

//! One queued asynchronous read.
struct FileStreamCallback
{
	Stream* stream;
	ReadASyncCallback callback;
	void* buffer;
	unsigned long offset;
	unsigned long count;
	void* user;
};

//! Piece size of the read thread: it yields between pieces.
static constexpr unsigned long kReadASyncPieceSize = 16384;

//! Appends a request to the process-wide queue; the read thread starts on the first request.
//! Any thread. Answers 1.
int QueueReadASync(Stream& stream, void* buffer, unsigned long n, unsigned long offset, ReadASyncCallback callback, void* user);

//! Whether some queued request refers to stream (on the read thread, the one being completed is
//! not counted).
bool HasQueuedReads(const Stream* stream);

//! Fails every queued request of stream that is not being served yet: removed from the queue,
//! callbacks called with -1 on the calling thread. Used when a stream is closed from its own
//! completion, where waiting for them could never end. Answers the number cancelled.
int CancelQueuedReads(Stream* stream);

//! True on the framework's read thread.
bool IsReadASyncThread();

//! No request is queued or being served (its completion included). Any thread.
bool IsReadASyncIdle();

} // namespace brix

#endif

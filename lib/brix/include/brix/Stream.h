#ifndef BRIX_STREAM_H
#define BRIX_STREAM_H

namespace brix
{

class Stream;

//! Completion of an asynchronous read: the byte count (or -1), the stream and the requester's
//! pointer. Runs on the framework's read thread; it may close or destroy its own stream.
typedef void (*ReadASyncCallback)(int result, Stream& stream, void* user);

//! A byte stream of the framework. The base answers 0 to every transfer it does not implement.
class Stream
{
public:
	Stream() = default;
	virtual ~Stream() = default;

	Stream(const Stream&) = delete;
	Stream& operator=(const Stream&) = delete;

	virtual void Close() = 0;
	//! Bytes read, 0 at the end, negative on failure.
	virtual long Read(void* buffer, unsigned long n);
	//! Bytes read at offset without moving the position.
	virtual long ReadWithOffset(void* buffer, unsigned long n, unsigned long offset);
	//! Bytes written.
	virtual long Write(const void* buffer, unsigned long n);
	//! Queues a read of n bytes at offset; the callback reports the result. Answers 1 when queued.
	virtual int ReadASync(void* buffer, unsigned long n, unsigned long offset, ReadASyncCallback callback, void* user);
	virtual unsigned long GetOffsetAlign() const { return 1; }
	virtual unsigned long GetSizeAlign() const { return 1; }
	virtual unsigned long GetBufferAlign() const { return 1; }
	virtual bool CanWrite() const = 0;
	virtual bool CanRead() const = 0;

	//! The result of the last open.
	bool IsOpened() const { return mOpened; }
	//! 0 after every operation.
	int GetLastError() const { return mLastError; }

protected:
	int mLastError = 0;
	bool mOpened = false;
};

} // namespace brix

#endif

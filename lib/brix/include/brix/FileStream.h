#ifndef BRIX_FILESTREAM_H
#define BRIX_FILESTREAM_H

#include <memory>

#include "brix/Fs.h"
#include "brix/IOStream.h"

namespace brix
{

//! One file through the system's file calls, opened by path and open flags under the
//! application's roots. Asynchronous reads are served by the framework's read thread (ReadASync.h); closing or
//! destroying the stream waits until none of them refers to it.
class FileStream : public IOStream
{
public:
	//! The POSIX half: the file descriptor.
	class Impl;

	//! Not open.
	FileStream();
	//! Constructs, then Open(path, flags).
	FileStream(const char* path, ios::openflag flags);
	//! Waits for the stream's queued reads, then closes.
	~FileStream() override;

	//! Closes first; resolves the path; with the data root tries the alternate data folders, then
	//! the resolved path. Without read and write nothing is opened. Create makes a missing file and
	//! leaves an existing one as it is; write with truncate empties the file, write alone keeps its
	//! contents.
	//! Read with truncate but without write is refused (an assertion). A folder, a pipe or a
	//! socket is never opened (and a pipe never waits for its other end). True when open.
	bool Open(const char* path, ios::openflag flags);
	//! Waits until no queued read refers to the stream, then closes the file.
	void Close() override;

	//! At most size − position bytes.
	long Read(void* buffer, unsigned long n) override;
	//! At most size − offset bytes at offset, position unchanged; on failure prints
	//! "ReadWithOffset error: %d\n" and answers the negative result.
	long ReadWithOffset(void* buffer, unsigned long n, unsigned long offset) override;
	//! Bytes the C library accepted (fewer on a full disk or a read-only stream).
	long Write(const void* buffer, unsigned long n) override;
	//! Queues the read on the read thread; answers 1.
	int ReadASync(void* buffer, unsigned long n, unsigned long offset, ReadASyncCallback callback, void* user) override;
	//! Whether the system seek succeeded; origin end, start or current, then the offset.
	bool Seek(int offset, ios::seek origin) override;
	//! The system position, or -1 when not open.
	long Tell() override;
	bool CanSeek() const override { return true; }
	bool CanRead() const override { return (mFlags & ios::in) != 0; }
	bool CanWrite() const override { return (mFlags & ios::out) != 0; }
	//! Read, then back to the previous position.
	long Peek(void* buffer, unsigned long n) override;
	//! Pushes buffered writes to the system; false when that fails.
	bool Flush();

	//! The path as resolved; writes the open flags' root field to flags.
	const char* GetPath(ios::openflag& flags) const;
	const char* GetPath() const { return mPath; }
	ios::openflag GetFlags() const { return mFlags; }

	//! Nothing to do: completions run on the read thread.
	static void DispatchDoneReads() {}

private:
	bool OpenResolved(const char* path, ios::openflag flags);

	char mPath[Fs::kPathSize];
	ios::openflag mFlags;
	std::unique_ptr<Impl> mImpl;
};

//! True once no queued asynchronous read refers to stream; polls every 5 ms. With ms ≥ 0,
//! false once ms milliseconds have passed since the first look; negative ms waits without limit.
//! On the read thread the request being completed does not count, so a completion may close
//! its own stream.
bool WaitAllDone(const FileStream* stream, int ms);

} // namespace brix

#endif

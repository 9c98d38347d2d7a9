#include "brix/FileStream.h"

#include <cerrno>

#include "brix/Console.h"
#include "brix/ReadASync.h"
#include "io/FileStreamImpl.h"

namespace brix
{

FileStream::FileStream()
	: mFlags(ios::none), mImpl(std::make_unique<Impl>())
{
	mPath[0] = 0;
}

FileStream::FileStream(const char* path, ios::openflag flags)
	: FileStream()
{
	Open(path, flags);
}

FileStream::~FileStream()
{
	Close();
}

bool FileStream::Open(const char* path, ios::openflag flags)
{
	Close();
	mFlags = fs::ResolvePath(path, flags, mPath, sizeof(mPath));
	mLastError = 0;

	if ((mFlags & ios::trunc) && !(mFlags & ios::out))
	{
		Console::Print("FileStream: truncate without write refused for %s\n", mPath);
		mOpened = false;
		return false;
	}

	// Alternate data folders are searched only for plain opens under the data root: a create
	// probe there would leave empty files in folders the program never meant to write.
	if ((mFlags & ios::rootMask) == ios::rootData && !(mFlags & ios::create))
	{
		for (unsigned long i = 0; i < fs::GetAlternateDataDirCount(); ++i)
		{
			char candidate[Fs::kPathSize];
			VJoinPath(candidate, sizeof(candidate), 2, fs::GetAlternateDataDir(i), mPath);
			if (OpenResolved(candidate, mFlags))
			{
				mOpened = true;
				return true;
			}
		}
	}

	mOpened = OpenResolved(mPath, mFlags);
	return mOpened;
}

bool FileStream::OpenResolved(const char* path, ios::openflag flags)
{
	if (!mImpl->Open(path, flags))
		return false;
	long size = mImpl->SystemSize();
	mFilePosition.size = size > 0 ? (unsigned long)size : 0;
	mFilePosition.position = 0;
	if (flags & ios::ate)
		mFilePosition.position = mFilePosition.size;
	mImpl->Seek(mFilePosition.position);
	return true;
}

void FileStream::Close()
{
	if (IsReadASyncThread())
	{
		// Closed from a completion: the request being completed no longer counts, and the
		// others could never be served while this thread waits, so they fail now.
		CancelQueuedReads(this);
	}
	else
		WaitAllDone(this, -1);
	mImpl->Close();
	mOpened = false;
	mFilePosition = FilePosition();
	mLastError = 0;
}

long FileStream::Read(void* buffer, unsigned long n)
{
	mLastError = 0;
	if (!mImpl->IsOpen() || !buffer)
		return 0;
	unsigned long left = mFilePosition.size - mFilePosition.position;
	if (n > left)
		n = left;
	long got = mImpl->Read(buffer, n);
	mFilePosition.position += (unsigned long)got;
	if (mFilePosition.position > mFilePosition.size)
		mFilePosition.position = mFilePosition.size;
	return got;
}

// Runs on the read thread while the owner may work with the stream: touches no member but the
// descriptor and the tracked size.
long FileStream::ReadWithOffset(void* buffer, unsigned long n, unsigned long offset)
{
	if (!mImpl->IsOpen() || !buffer)
		return 0;
	if (offset >= mFilePosition.size)
		return 0;
	unsigned long left = mFilePosition.size - offset;
	if (n > left)
		n = left;
	long got = mImpl->ReadAt(buffer, n, offset);
	if (got < 0)
		Console::Print("ReadWithOffset error: %d\n", int(-got));
	return got;
}

long FileStream::Write(const void* buffer, unsigned long n)
{
	mLastError = 0;
	if (!mImpl->IsOpen() || !CanWrite() || !buffer)
		return 0;
	long put = mImpl->Write(buffer, n);
	mFilePosition.position += (unsigned long)put;
	if (mFilePosition.position > mFilePosition.size)
		mFilePosition.size = mFilePosition.position;
	return put;
}

int FileStream::ReadASync(void* buffer, unsigned long n, unsigned long offset, ReadASyncCallback callback, void* user)
{
	return QueueReadASync(*this, buffer, n, offset, callback, user);
}

bool FileStream::Seek(int offset, ios::seek origin)
{
	mLastError = 0;
	if (!mImpl->IsOpen())
		return false;
	long target = long(mFilePosition.position);
	if (origin == ios::end)
		target = long(mFilePosition.size);
	else if (origin == ios::beg)
		target = 0;
	target += offset;
	if (target < 0)
		return false;
	if ((unsigned long)target > mFilePosition.size)
		target = long(mFilePosition.size);
	if (!mImpl->Seek((unsigned long)target))
		return false;
	mFilePosition.position = (unsigned long)target;
	return true;
}

long FileStream::Tell()
{
	mLastError = 0;
	return mImpl->Tell();
}

long FileStream::Peek(void* buffer, unsigned long n)
{
	unsigned long before = mFilePosition.position;
	long got = Read(buffer, n);
	mFilePosition.position = before;
	mImpl->Seek(before);
	return got;
}

bool FileStream::Flush()
{
	return mImpl->IsOpen() && mImpl->Sync();
}

const char* FileStream::GetPath(ios::openflag& flags) const
{
	flags = mFlags & ios::rootMask;
	return mPath;
}

} // namespace brix

/*
 * Reads disk files through a framework stream and undoes the head scrambling of files found
 * through the name map. The constructor opens the stream and records whether the map was used; the
 * blocking and the queued path both consult that flag before handing bytes out. A queued read
 * travels in a pooled descriptor, which passes from the requesting call to the completion and then
 * back to the pool. Without a stream, reads and seeks answer 0 or false.
 */
#include "lumora/io/CBrixReadFile.h"

#include <new>

#include <boost/pool/pool.hpp>

#include "brix/FileStream.h"
#include "brix/Mutex.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/CObfuscationRule.h"
#include "lumora/io/OpenedFile.h"

namespace lumora
{
namespace io
{

namespace
{

//! One asynchronous read in flight.
struct SAsyncReadDescriptor
{
	CBrixReadFile* file;
	ReadAsyncCallback callback;
	void* user;
	int offset;
	unsigned int size;
	void* buffer;
};

// Descriptors are shared by every file and recycled, so a read allocates only when the pool grows.
brix::Mutex& descriptorMutex()
{
	static brix::Mutex mutex;
	return mutex;
}

boost::pool<>& descriptorPool()
{
	static boost::pool<> pool(sizeof(SAsyncReadDescriptor));
	return pool;
}

// The pool does no locking of its own, so it is touched only under the mutex. Null means the pool
// could not grow, and the caller then refuses the read.
SAsyncReadDescriptor* takeDescriptor()
{
	brix::ScopedLock lock(descriptorMutex());
	void* block = descriptorPool().malloc();
	return block ? new (block) SAsyncReadDescriptor() : nullptr;
}

void giveBackDescriptor(SAsyncReadDescriptor* descriptor)
{
	brix::ScopedLock lock(descriptorMutex());
	descriptorPool().ordered_free(descriptor);
}

} // namespace

CBrixReadFile::CBrixReadFile(const char* fileName)
	: Pending(0), Stream(nullptr), FileName(fileName ? fileName : ""), Mapped(0)
{
	if (FileName.empty())
		return;
	bool mapped = false;
	Stream = CBrixFileSystem::open(FileName.c_str(), brix::ios::in | brix::ios::rootData, &mapped);
	Mapped = mapped ? 1 : 0;
}

CBrixReadFile::~CBrixReadFile()
{
	if (!Stream)
		return;
	// A completion reaches this object through its descriptor, so the stream has to be closed
	// while the members still exist.
	Stream->Close();
	delete Stream;
}

int CBrixReadFile::read(void* buffer, unsigned int size)
{
	if (!Stream || !buffer)
		return 0;
	// Taken before Read moves the position, because the unscrambling depends on where the bytes
	// came from: of 10 bytes read at position 2, just the first two change.
	const long position = Stream->Tell();
	const long count = Stream->Read(buffer, size);
	if (count <= 0)
		return 0;
	if (Mapped && position >= 0 && position < CObfuscationRule::HeadSize)
		CObfuscationRule::unscrambleHead(static_cast<unsigned char*>(buffer), count, position);
	return int(count);
}

bool CBrixReadFile::readAsync(void* buffer, unsigned int size, ReadAsyncCallback callback, void* user)
{
	return readAsync(buffer, size, getPos(), callback, user);
}

bool CBrixReadFile::readAsync(void* buffer, unsigned int size, int offset, ReadAsyncCallback callback, void* user)
{
	if (!Stream || offset < 0)
		return false;
	SAsyncReadDescriptor* descriptor = takeDescriptor();
	if (!descriptor)
		return false;
	*descriptor = SAsyncReadDescriptor{this, callback, user, offset, size, buffer};
	// Set before queueing: the completion runs on another thread and may clear the flag before
	// ReadASync returns, so setting it afterwards could leave it stuck at 1.
	Pending = 1;
	const int queued = Stream->ReadASync(buffer, size, (unsigned long)offset, &CBrixReadFile::onReadDone, descriptor);
	if (queued)
		return true;
	// A refused request gets no completion, so the flag and the descriptor are restored here.
	// After a successful one the descriptor belongs to onReadDone.
	Pending = 0;
	giveBackDescriptor(descriptor);
	return false;
}

void CBrixReadFile::onReadDone(int result, brix::Stream&, void* user)
{
	SAsyncReadDescriptor* descriptor = static_cast<SAsyncReadDescriptor*>(user);
	CBrixReadFile* file = descriptor->file;
	// Cleared ahead of the callback, so a new read queued from inside the callback keeps its own
	// mark.
	file->Pending = 0;
	// Asynchronous reads see the same bytes as synchronous ones.
	if (file->Mapped && result > 0 && descriptor->offset < CObfuscationRule::HeadSize)
		CObfuscationRule::unscrambleHead(static_cast<unsigned char*>(descriptor->buffer), result, descriptor->offset);
	// A short read is flagged as an error: 60 bytes of 100 passes true. Negative results are
	// tested first because -1 as unsigned would equal a size of 0xFFFFFFFF.
	if (descriptor->callback)
		descriptor->callback(result, result < 0 || unsigned(result) != descriptor->size, file, descriptor->user);
	giveBackDescriptor(descriptor);
}

bool CBrixReadFile::seek(int offset, bool relative)
{
	if (!Stream)
		return false;
	return Stream->Seek(offset, relative ? brix::ios::cur : brix::ios::beg);
}

IReadFile* CBrixReadFile::clone() const
{
	CBrixReadFile* copy = new CBrixReadFile(FileName.c_str());
	if (!copy->isOpen())
	{
		copy->drop();
		return nullptr;
	}
	copy->seek(getPos(), false);
	return copy;
}

int CBrixReadFile::getSize() const { return Stream ? int(Stream->GetSize()) : 0; }

int CBrixReadFile::getPos() const { return Stream ? int(Stream->Tell()) : 0; }

const char* CBrixReadFile::getFullPath() const { return Stream ? Stream->GetPath() : FileName.c_str(); }

IReadFile* createReadFile(const char* fileName)
{
	return openedOrNull(new CBrixReadFile(fileName));
}

} // namespace io
} // namespace lumora

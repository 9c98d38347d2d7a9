/*
 * Keeps a byte buffer with a length, a capacity and a position, over either its own memory or a
 * caller's block. Open chooses the kind, and Write, Seek and CopyFrom ask Reserve for room, which
 * grows owned memory only. Owned memory starts as the inline array and moves to the heap once that
 * is too small. Only heap blocks may go to MemFree, so the buffer is compared with the inline
 * array before it is freed.
 */
#include "IO/DataStream/BufferStream.h"

#include <cstring>

#include "memory/TrackedAllocator.h"
#include "lumora/os/Printer.h"

BufferStream::BufferStream()
	: mMode(0), mBuffer(nullptr), mLength(0), mCapacity(0), mPosition(0), mOwned(false), mHoldsFile(false)
{
}

BufferStream::BufferStream(int mode, int size, void* data)
	: BufferStream()
{
	Open(mode, size, data);
}

BufferStream::~BufferStream()
{
	ResetOwned();
}

void BufferStream::ResetOwned()
{
	if (!mOwned)
		return;
	if (mBuffer && mBuffer != mInline)
		MemFree(mBuffer, EMK_ARRAY);
	mBuffer = mInline;
	mLength = 0;
	mCapacity = kInlineSize;
	mPosition = 0;
}

void BufferStream::Open(int mode, int size, void* data)
{
	Close();
	if (size < 0)
		size = 0;
	mMode = mode;
	mPosition = 0;
	if (data)
	{
		mOwned = false;
		mBuffer = static_cast<unsigned char*>(data);
		mLength = size;
		mCapacity = size;
	}
	else
	{
		mOwned = true;
		mBuffer = mInline;
		mCapacity = kInlineSize;
		mLength = 0;
		// Grow runs while mLength is still 0, so it copies nothing. If it fails, the stream still
		// opens, with length 0.
		if (size > kInlineSize && !Grow(size))
			size = 0;
		mLength = size;
	}
	mOpen = true;
}

int BufferStream::Close()
{
	ResetOwned();
	return DataStream::Close();
}

bool BufferStream::Grow(std::int64_t n)
{
	// Doubling spares a run of small writes from reallocating each time: a need of 1025 bytes
	// gives 2050. Lengths and positions are int, so a doubled size above INT32_MAX is held at that
	// limit.
	std::int64_t capacity = n * 2 < kInlineSize ? kInlineSize : n * 2;
	if (capacity > INT32_MAX)
		capacity = n <= INT32_MAX ? INT32_MAX : 0;
	unsigned char* block = capacity ? static_cast<unsigned char*>(MemAlloc(std::uint32_t(capacity), "BufferStream", __LINE__, EMK_ARRAY)) : nullptr;
	if (!block)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "BufferStream: cannot grow to %lld bytes", (long long)n);
		return false;
	}
	// The old block must be copied before it is freed. A failed allocation has already returned,
	// leaving the old contents usable.
	if (mBuffer && mLength > 0)
		std::memcpy(block, mBuffer, size_t(mLength));
	if (mBuffer && mBuffer != mInline)
		MemFree(mBuffer, EMK_ARRAY);
	mBuffer = block;
	mCapacity = int(capacity);
	return true;
}

bool BufferStream::Reserve(std::int64_t end)
{
	if (end <= mCapacity)
		return true;
	if (!mOwned)
		return false;
	return Grow(end);
}

int BufferStream::Read(void* dst, int n)
{
	if (n <= 0 || !mBuffer || !dst)
		return 0;
	int left = mLength - mPosition;
	int count = n < left ? n : left;
	if (count <= 0)
		return 0;
	std::memcpy(dst, mBuffer + mPosition, size_t(count));
	mPosition += count;
	return count;
}

int BufferStream::Write(const void* src, int n)
{
	if (n <= 0 || !src)
		return 0;
	// Summed in 64 bits, because position plus n can pass the int range.
	std::int64_t end = std::int64_t(mPosition) + n;
	if (end > INT32_MAX)
		return 0;
	if (!Reserve(end))
	{
		if (mOwned)
			return 0;
		// A caller's buffer never grows: keep what fits.
		lumora::os::Printer::logf(lumora::ELL_WARNING, "BufferStream: a write of %d bytes was cut to the buffer's %d", n, mCapacity);
		// With capacity 100, position 90 and n 20, end becomes 100 and n becomes 10.
		end = mCapacity;
		n = int(end - mPosition);
		if (n <= 0)
			return 0;
	}
	if (!mBuffer)
		return 0;
	std::memcpy(mBuffer + mPosition, src, size_t(n));
	if (end > mLength)
		mLength = int(end);
	mPosition = int(end);
	return n;
}

int BufferStream::Seek(int offset, int origin)
{
	std::int64_t target;
	if (origin == 1)
		target = std::int64_t(offset) + mPosition;
	else if (origin == 2)
		target = std::int64_t(offset) + mLength;
	else if (origin == 0)
		target = offset;
	else
		target = mPosition;

	if (target < 0)
	{
		mPosition = 0;
		return 0;
	}
	if (target <= mLength)
		mPosition = int(target);
	else if (mOwned && (mMode & kModeWrite) && target <= INT32_MAX && Reserve(target))
		mPosition = mLength;
	return mLength;
}

int BufferStream::CopyFrom(DataStream& src, int n)
{
	if (n <= 0)
		return mPosition;
	std::int64_t end = std::int64_t(mPosition) + n;
	if (end > INT32_MAX)
		return mPosition;
	if (!Reserve(end))
	{
		if (mOwned)
			return mPosition;
		n = mCapacity - mPosition;
		if (n <= 0)
			return mPosition;
	}
	// Room was reserved for n bytes, but the position and length follow what actually arrived.
	int got = src.Read(mBuffer + mPosition, n);
	if (got <= 0)
		return mPosition;
	mPosition += got;
	if (mPosition > mLength)
		mLength = mPosition;
	return mPosition;
}

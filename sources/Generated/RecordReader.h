#ifndef GENERATED_RECORDREADER_H
#define GENERATED_RECORDREADER_H

#include <cstdint>

#include "IO/FileSystem/FileSystemBase.h"

//! A string field of a generated record: the length and a block of length + 1 bytes (text, NUL).
struct SRecordString
{
	std::int32_t length = 0;
	char* text = nullptr;
};

//! Frees the block (MemFree, kind 2) and zeroes the field; null-safe.
void releaseRecordString(SRecordString& s);

//! Reads generated records (little-endian int32, uint32 and float of 4 bytes, uint8 of 1 byte,
//! strings as an int32 length and that many bytes) from a FileSystemBase::File, bounded by the
//! bytes left in the file. The first short read, negative length, non-finite float or count past
//! the bytes left fails the reader with one log line naming the file and what was read; every
//! later read fails too and answers 0 or empty, so a record is read in one go and checked once.
class CRecordReader
{
public:
	//! Neither argument is owned; fileName only names the file in log lines (may be null).
	CRecordReader(FileSystemBase::File& file, const char* fileName);

	bool readInt32(std::int32_t& out);
	bool readUInt32(std::uint32_t& out);
	//! Refuses NaN and infinities.
	bool readFloat(float& out);
	bool readUInt8(std::uint8_t& out);
	//! Frees s's old block, checks the length against the bytes left, then MemAlloc(length + 1,
	//! tag, line, 2), reads the text and stores the NUL. Length 0 gives a one-byte block. On
	//! failure s is left empty (length 0, null text).
	bool readString(SRecordString& s, const char* tag, int line);
	//! A uint32 array count; 0 and 0xFFFFFFFF mean "no block" and both answer 0. A count whose
	//! elements of minElementBytes each cannot fit in the bytes left fails the reader.
	bool readCount(std::uint32_t& count, int minElementBytes);

	bool failed() const { return hasFailed; }
	//! Fails the reader with the reason (one log line, only for the first failure).
	void fail(const char* what);
	//! Bytes between the file's position and its end, never negative.
	std::int64_t bytesLeft();
	FileSystemBase::File& getFile() { return *file; }
	const char* getFileName() const { return fileName; }

private:
	bool take(void* out, std::int64_t count, const char* what);

	FileSystemBase::File* file;
	const char* fileName;
	bool hasFailed = false;
};

#endif

#ifndef GENERATED_ENDIANRECORDREADER_H
#define GENERATED_ENDIANRECORDREADER_H

#include <cstdint>

class EndianStream;

//! The checked reads of the generated read functions: the encoding of CRecordReader over an
//! EndianStream, each 4-byte value in the stream's byte order (text bytes never swapped). A
//! short read, a negative length or count, a length or count past the bytes left or a
//! non-finite float fails the reader with one log line naming the file; every later read fails
//! too and answers 0 or empty. The stream's own reads stay as they were for existing callers.
class CEndianRecordReader
{
public:
	//! Neither argument is owned; fileName only names the file in log lines (may be null).
	CEndianRecordReader(EndianStream& stream, const char* fileName);

	bool readInt32(std::int32_t& out);
	bool readUInt32(std::uint32_t& out);
	//! Refuses NaN and infinities.
	bool readFloat(float& out);
	bool readUInt8(std::uint8_t& out);
	//! One byte, true when nonzero.
	bool readBool(bool& out);
	//! Frees out's old text (EndianStream::FreeString), then reads an int32 length and the text:
	//! length 0 answers the shared empty text, anything else a block of length + 1 bytes from
	//! MemAlloc("ReadAndAllocateString", 183, kind 2). On failure out is the shared empty text.
	bool readString(char*& out);
	//! An int32 element count; 0xFFFFFFFF (-1) means none and answers 0; any other negative
	//! count, or too many elements of minElementBytes each for the bytes left, fails the reader
	//! and answers 0.
	bool readCount(std::int32_t& count, int minElementBytes);

	bool failed() const { return hasFailed; }
	//! Fails the reader with the reason (one log line, only for the first failure).
	void fail(const char* what);
	//! Bytes left in the stream, or -1 when it cannot tell.
	std::int64_t bytesLeft();
	EndianStream& getStream() { return *stream; }
	const char* getFileName() const { return fileName; }

private:
	bool take(void* out, std::int64_t count, const char* what);
	bool take32(std::uint32_t& out, const char* what);
	bool fits(std::int64_t count);

	EndianStream* stream;
	const char* fileName;
	bool hasFailed = false;
};

#endif

#ifndef GAME_WORLD_OBJECTRECORDREADER_H
#define GAME_WORLD_OBJECTRECORDREADER_H

#include <cstdint>
#include <string>
#include <vector>

//! Reads one object record (the generated record format: little-endian int32 and float of 4
//! bytes, bool of 1 byte, string as int32 length and bytes) out of the bytes of its entry, and
//! never past them. The first read that would pass the entry's end, a negative length or count,
//! or a non-finite float fails the reader with one log line naming the file and the entry; every
//! later read fails too and leaves its output zeroed or empty, so a record is read in one go and
//! checked once at the end.
class ObjectRecordReader
{
public:
	//! Over size bytes (not copied, not owned); file and entry only name the record in log lines.
	ObjectRecordReader(const unsigned char* bytes, int size, const char* file, int entry);

	bool readInt32(std::int32_t& out);
	//! Refuses NaN and infinities.
	bool readFloat(float& out);
	bool readBool(bool& out);
	//! A length checked against the bytes left before anything is copied.
	bool readString(std::string& out);
	//! An int32 count, checked against the bytes left (4 per value), then the values.
	bool readInt32Array(std::vector<std::int32_t>& out);
	//! The next int32 without consuming it; 0 and false when not there (does not fail the reader).
	bool peekInt32(std::int32_t& out) const;

	bool failed() const { return hasFailed; }
	int bytesLeft() const { return size - position; }
	int getPosition() const { return position; }
	const char* getFile() const { return file; }
	int getEntry() const { return entry; }
	//! Fails the reader with the reason (one log line, only for the first failure).
	void fail(const char* reason);

private:
	bool take(void* out, int count);

	const unsigned char* bytes;
	int size;
	int position = 0;
	const char* file;
	int entry;
	bool hasFailed = false;
};

#endif

/*
 * Reads counted arrays of scalars from either kind of reader into an SRecordArray. The public
 * overloads go by reader type to one of two templates, which free the old block, read the checked
 * count and pass it to one shared fill step. The small element overloads at the top let that fill
 * step serve each reader and element type.
 */
#include "Generated/RecordArray.h"

namespace
{
bool readRecordArrayElement(CRecordReader& in, std::int32_t& out) { return in.readInt32(out); }
bool readRecordArrayElement(CRecordReader& in, float& out) { return in.readFloat(out); }
bool readRecordArrayElement(CRecordReader& in, std::uint8_t& out) { return in.readUInt8(out); }
bool readRecordArrayElement(CEndianRecordReader& in, std::int32_t& out) { return in.readInt32(out); }
bool readRecordArrayElement(CEndianRecordReader& in, float& out) { return in.readFloat(out); }

// Allocates only once the count is known to fit in what is left, then reads element by element.
template <class Reader, class T>
bool fillRecordArray(Reader& in, SRecordArray<T>& a, std::uint32_t count, const char* tag, int line)
{
	if (count == 0)
		return true;
	T* items = static_cast<T*>(MemAlloc(std::uint32_t(count * sizeof(T)), tag, line, EMK_ARRAY));
	if (!items)
	{
		in.fail("no memory for an array");
		return false;
	}
	// Zeroes the block first, so a read that fails midway leaves zeros behind it and not raw
	// memory.
	for (std::uint32_t i = 0; i < count; ++i)
		items[i] = T();
	// The field takes the block before the first element is read, so after a failure
	// releaseRecordArray still finds and frees it. The count is then the full one, not the number
	// of elements read.
	a.items = items;
	a.count = count;
	for (std::uint32_t i = 0; i < count; ++i)
		if (!readRecordArrayElement(in, items[i]))
			return false;
	return true;
}

template <class T>
bool readRecordArrayStyleOne(CRecordReader& in, SRecordArray<T>& a, const char* tag, int line)
{
	releaseRecordArray(a);
	std::uint32_t count = 0;
	// sizeof(T) doubles as the stored size of one element: 4 for int32 and float, 1 for uint8.
	if (!in.readCount(count, int(sizeof(T))))
		return false;
	return fillRecordArray(in, a, count, tag, line);
}

template <class T>
bool readRecordArrayStyleTwo(CEndianRecordReader& in, SRecordArray<T>& a, const char* tag, int line)
{
	releaseRecordArray(a);
	std::int32_t count = 0;
	if (!in.readCount(count, int(sizeof(T))))
		return false;
	// A successful readCount answers 0 or more, so the cast keeps the value.
	return fillRecordArray(in, a, std::uint32_t(count), tag, line);
}
}

bool readRecordArray(CRecordReader& in, SRecordArray<std::int32_t>& a, const char* tag, int line)
{
	return readRecordArrayStyleOne(in, a, tag, line);
}

bool readRecordArray(CRecordReader& in, SRecordArray<float>& a, const char* tag, int line)
{
	return readRecordArrayStyleOne(in, a, tag, line);
}

bool readRecordArray(CRecordReader& in, SRecordArray<std::uint8_t>& a, const char* tag, int line)
{
	return readRecordArrayStyleOne(in, a, tag, line);
}

bool readRecordArray(CEndianRecordReader& in, SRecordArray<std::int32_t>& a, const char* tag, int line)
{
	return readRecordArrayStyleTwo(in, a, tag, line);
}

bool readRecordArray(CEndianRecordReader& in, SRecordArray<float>& a, const char* tag, int line)
{
	return readRecordArrayStyleTwo(in, a, tag, line);
}

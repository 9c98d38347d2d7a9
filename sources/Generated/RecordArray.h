#ifndef GENERATED_RECORDARRAY_H
#define GENERATED_RECORDARRAY_H

#include <cstdint>
#include <new>

#include "Generated/EndianRecordReader.h"
#include "Generated/RecordReader.h"
#include "memory/TrackedAllocator.h"

//! An array field of a generated record: the count and a block of exactly count elements (null
//! when the count is 0).
template <class T>
struct SRecordArray
{
	std::uint32_t count = 0;
	T* items = nullptr;
};

//! Frees the block (kind 2) and zeroes the field.
template <class T>
void releaseRecordArray(SRecordArray<T>& a)
{
	if (a.items)
		MemFree(a.items, EMK_ARRAY);
	a.items = nullptr;
	a.count = 0;
}

//! Arrays of scalars read through a game file: frees the old block, reads the uint32 count (0 and
//! 0xFFFFFFFF leave no block), checks it against the bytes left, then reads each element.
bool readRecordArray(CRecordReader& in, SRecordArray<std::int32_t>& a, const char* tag, int line);
bool readRecordArray(CRecordReader& in, SRecordArray<float>& a, const char* tag, int line);
bool readRecordArray(CRecordReader& in, SRecordArray<std::uint8_t>& a, const char* tag, int line);

//! The same through an EndianStream: an int32 count (negative fails), then the elements.
bool readRecordArray(CEndianRecordReader& in, SRecordArray<std::int32_t>& a, const char* tag, int line);
bool readRecordArray(CEndianRecordReader& in, SRecordArray<float>& a, const char* tag, int line);

//! An array of records: the count and a block of count constructed records.
template <class R>
struct SRecordList
{
	std::uint32_t count = 0;
	R* items = nullptr;
};

//! Destroys the records from the last to the first, frees the block and zeroes the field.
template <class R>
void releaseRecordList(SRecordList<R>& list)
{
	for (std::uint32_t i = list.count; i > 0; --i)
		list.items[i - 1].~R();
	if (list.items)
		MemFree(list.items, EMK_ARRAY);
	list.items = nullptr;
	list.count = 0;
}

//! Releases the old records, reads the uint32 count (checked against the bytes left at
//! minRecordBytes, at least 1, a record), constructs every record, then reads each in order
//! with R::read(CRecordReader&). False when the reader failed; the records read so far stay
//! owned by the list.
template <class R>
bool readRecordList(CRecordReader& in, SRecordList<R>& list, const char* tag, int line, int minRecordBytes)
{
	releaseRecordList(list);
	std::uint32_t count = 0;
	if (!in.readCount(count, minRecordBytes > 0 ? minRecordBytes : 1))
		return false;
	if (count == 0)
		return true;
	if (std::uint64_t(count) * sizeof(R) > 0xFFFFFFFFu)
	{
		in.fail("an array of records is too large");
		return false;
	}
	void* block = MemAlloc(std::uint32_t(count * sizeof(R)), tag, line, EMK_ARRAY);
	if (!block)
	{
		in.fail("no memory for an array of records");
		return false;
	}
	R* items = static_cast<R*>(block);
	for (std::uint32_t i = 0; i < count; ++i)
		new (items + i) R();
	list.items = items;
	list.count = count;
	for (std::uint32_t i = 0; i < count; ++i)
		if (!items[i].read(in))
			return false;
	return true;
}

#endif

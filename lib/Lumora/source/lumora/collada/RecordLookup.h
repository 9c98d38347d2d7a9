#ifndef LUMORA_COLLADA_RECORDLOOKUP_H
#define LUMORA_COLLADA_RECORDLOOKUP_H
// Finding records of a loaded container by id or index, as every reader of the records does: ids
// compare byte for byte, and a table or string outside the container reads as absent.

#include <cstring>

#include "resFile.h"

namespace lumora
{
namespace collada
{

//! True when the string field reads as the id; false for a null id or an unreadable field.
inline bool hasId(const res::String& field, const char* id)
{
	const char* text = res::File::string(field);
	return text != nullptr && id != nullptr && std::strcmp(text, id) == 0;
}

//! The first record of the table whose Id field is the id, or null.
template <class T>
T* findRecordById(const res::vector<T>& table, const char* id)
{
	T* records = res::File::table(table);
	for (std::int32_t i = 0; records != nullptr && id != nullptr && i < table.Count; ++i)
		if (hasId(records[i].Id, id))
			return &records[i];
	return nullptr;
}

//! The record at the index of the table, or null for an index outside it.
template <class T>
T* recordAt(const res::vector<T>& table, std::int32_t index)
{
	T* records = res::File::table(table);
	return records != nullptr && index >= 0 && index < table.Count ? &records[index] : nullptr;
}

//! The count records a pointer with a separate count reaches, as res::File::table does for a
//! table: null for a count of 0 or less.
template <class T>
T* countedRecords(const res::Ptr32<T>& pointer, std::int32_t count)
{
	return count > 0 ? res::File::record(pointer, static_cast<std::uint32_t>(count)) : nullptr;
}

//! The id a URL names ("#" and the id), or null.
inline const char* urlId(const res::String& url)
{
	const char* text = res::File::string(url);
	return text != nullptr && text[0] != 0 ? text + 1 : nullptr;
}

} // namespace collada
} // namespace lumora

#endif

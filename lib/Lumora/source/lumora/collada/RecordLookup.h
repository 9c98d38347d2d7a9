#ifndef LUMORA_COLLADA_RECORDLOOKUP_H
#define LUMORA_COLLADA_RECORDLOOKUP_H
// Finding records of a loaded container by id, as every reader of the records does: ids compare
// byte for byte, and a table or string outside the container reads as absent.

#include <cstring>

#include "resFile.h"

namespace lumora
{
namespace collada
{

//! The first record of the table whose Id field is the id, or null.
template <class T>
T* findRecordById(const res::vector<T>& table, const char* id)
{
	T* records = res::File::table(table);
	for (std::int32_t i = 0; records != nullptr && id != nullptr && i < table.Count; ++i)
	{
		const char* text = res::File::string(records[i].Id);
		if (text != nullptr && std::strcmp(text, id) == 0)
			return &records[i];
	}
	return nullptr;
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

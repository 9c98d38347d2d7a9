#ifndef VECTA_PERMANENT_STRING_CACHE_H
#define VECTA_PERMANENT_STRING_CACHE_H

//! Interns texts as permanent strings that live until the cache is cleared, so names from movie
//! files, constant pools and built-in tables are shared by pointer instead of copied.

#include "vecta/array.h"
#include "vecta/hash.h"
#include "vecta/qs_string.h"

namespace vecta
{

class permanent_string_cache
{
public:
	permanent_string_cache() = default;
	permanent_string_cache(const permanent_string_cache&) = delete;
	permanent_string_cache& operator=(const permanent_string_cache&) = delete;
	~permanent_string_cache() { clear(); }

	//! The cached permanent string equal to text (case-sensitive), made on first demand.
	const qs_string* get(const qs_string& text);
	const qs_string* get(const char* text) { return get(qs_string(text)); }
	//! The same for the one-character text c, from a table, with no look-up after the first.
	const qs_string* get_char(unsigned char c)
	{
		if (!SingleCharacters[c])
			SingleCharacters[c] = getSingle(c);
		return SingleCharacters[c];
	}

	//! Frees every cached string; whatever still points at one must be gone before.
	void clear();
	//! Takes over every string of other, which is left empty: the strings live on here (a text
	//! this cache already has is kept aside), so pointers into other stay valid.
	void adopt(permanent_string_cache& other);

	int size() const { return Strings.size(); }

private:
	const qs_string* getSingle(unsigned char c);

	hash<qs_string, qs_string*, string_hash_functor> Strings;
	// One-character names ("i", "x") are pushed as literals on every use, since the push cannot be
	// rewritten into a dictionary record for them.
	const qs_string* SingleCharacters[256] = {};
	array<qs_string*> Duplicates; // adopted texts already cached; freed by clear()
};

} // namespace vecta

#endif

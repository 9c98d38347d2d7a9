/*
 * Keeps one owned string per distinct text and hands out pointers to it, which last until clear()
 * or move on to another cache through adopt().
 */
#include "vecta/permanent_string_cache.h"

namespace vecta
{

const qs_string* permanent_string_cache::get(const qs_string& text)
{
	qs_string* cached = nullptr;
	if (Strings.get(text, &cached))
		return cached;
	cached = new (swf::MEMHINT_NONE) qs_string(text);
	cached->set_permanent(true);
	Strings.add(text, cached);
	return cached;
}

const qs_string* permanent_string_cache::getSingle(unsigned char c)
{
	const char text[2] = {static_cast<char>(c), 0};
	return get(qs_string(text));
}

namespace
{
void freeString(qs_string* cached)
{
	// Destroyed by hand because the memory goes back through free_internal, not delete.
	cached->~qs_string();
	free_internal(cached);
}
} // namespace

void permanent_string_cache::clear()
{
	for (auto it = Strings.begin(); it != Strings.end(); ++it)
		freeString(it->second);
	Strings.clear();
	for (int i = 0; i < Duplicates.size(); ++i)
		freeString(Duplicates[i]);
	Duplicates.resize(0);
	// These pointed at strings just freed; left in place, get_char() would return them.
	for (const qs_string*& single : SingleCharacters)
		single = nullptr;
}

void permanent_string_cache::adopt(permanent_string_cache& other)
{
	if (&other == this)
		return;
	for (auto it = other.Strings.begin(); it != other.Strings.end(); ++it)
	{
		// Both copies stay alive, since callers may hold a pointer to either one.
		if (Strings.find_index(it->first) >= 0)
			Duplicates.push_back(it->second);
		else
			Strings.add(it->first, it->second);
	}
	for (int i = 0; i < other.Duplicates.size(); ++i)
		Duplicates.push_back(other.Duplicates[i]);
	other.Strings.clear();
	other.Duplicates.resize(0);
	for (const qs_string*& single : other.SingleCharacters)
		single = nullptr;
}

} // namespace vecta

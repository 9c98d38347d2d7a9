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

void permanent_string_cache::clear()
{
	for (auto it = Strings.begin(); it != Strings.end(); ++it)
	{
		qs_string* cached = it->second;
		cached->~qs_string();
		free_internal(cached);
	}
	Strings.clear();
}

} // namespace vecta

/*
 * Builds the names an archive member is kept under and the keys that requests are turned into, so
 * that both can be compared under the same case and path flags.
 */
#include "lumora/io/ArchiveNames.h"

#include <cstring>

namespace lumora
{
namespace io
{

namespace
{
void lowerAsciiInPlace(core::stringc& text)
{
	for (char& c : text)
		if (c >= 'A' && c <= 'Z')
			c = char(c - 'A' + 'a');
}
} // namespace

SArchiveNames makeArchiveNames(const char* name, std::size_t length, bool ignoreCase, bool ignorePaths)
{
	SArchiveNames names;
	if (!name || length == 0)
		return names;
	names.stored.assign(name, length);
	if (ignoreCase)
		lowerAsciiInPlace(names.stored);
	const std::size_t slash = names.stored.rfind('/');
	if (slash != core::stringc::npos)
		names.path = names.stored.substr(0, slash + 1);
	// With both flags set, "Data/Maps/A.bsp" is stored as "data/maps/a.bsp", with path
	// "data/maps/" and lookup "a.bsp".
	names.lookup = (ignorePaths && slash != core::stringc::npos) ? names.stored.substr(slash + 1) : names.stored;
	return names;
}

core::stringc makeLookupKey(const char* name, bool ignoreCase, bool ignorePaths)
{
	core::stringc key(name ? name : "");
	if (ignoreCase)
		lowerAsciiInPlace(key);
	if (ignorePaths)
	{
		// Requests may use either separator, unlike stored names.
		const std::size_t separator = key.find_last_of("/\\");
		if (separator != core::stringc::npos)
			key.erase(0, separator + 1);
	}
	return key;
}

} // namespace io
} // namespace lumora

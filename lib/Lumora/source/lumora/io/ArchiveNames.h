#ifndef LUMORA_IO_ARCHIVENAMES_H
#define LUMORA_IO_ARCHIVENAMES_H

#include <cstdint>

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace io
{

//! The names an archive member is kept under.
struct SArchiveNames
{
	core::stringc stored;  // as in the archive, lower-cased when case is ignored
	core::stringc lookup;  // what look-ups compare with
	core::stringc path;    // stored name up to and including its last '/'; empty without one
};

//! Builds a member's names from its name in the archive (split at the last '/' only).
SArchiveNames makeArchiveNames(const char* name, std::size_t length, bool ignoreCase, bool ignorePaths);

//! Turns a requested name into a lookup name: A to Z lowered when ignoring case, cut after the
//! last '/' or '\\' when ignoring paths.
core::stringc makeLookupKey(const char* name, bool ignoreCase, bool ignorePaths);

//! Little-endian fields of archive headers.
inline std::uint16_t readLE16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t readLE32(const unsigned char* p)
{
	return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

//! First index whose lookup name equals key in entries sorted by lookup name, or -1.
template <typename Container>
int findSortedEntry(const Container& entries, const core::stringc& key)
{
	int low = 0;
	int high = int(entries.size());
	while (low < high)
	{
		const int middle = low + (high - low) / 2;
		if (entries[middle].names.lookup < key)
			low = middle + 1;
		else
			high = middle;
	}
	if (low < int(entries.size()) && entries[low].names.lookup == key)
		return low;
	return -1;
}

} // namespace io
} // namespace lumora

#endif

/*
 * Folds each file of the pack, in collector order, into one running hash, so reordering the files
 * changes the stamp as well.
 */
#include "PackStamp.h"

#include <cstdint>
#include <cstdio>

#include "CPackCollector.h"

namespace
{
constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

// FNV-1a step: xor first, then multiply, wrapping modulo 2^64. The hash carries over between
// calls, so the order of calls matters.
void mix(std::uint64_t& hash, const void* data, std::size_t size)
{
	const unsigned char* bytes = static_cast<const unsigned char*>(data);
	for (std::size_t i = 0; i < size; ++i)
	{
		hash ^= bytes[i];
		hash *= kFnvPrime;
	}
}
} // namespace

std::string packStamp(const CPackCollector& pack)
{
	std::uint64_t hash = kFnvOffset;
	for (const CPackCollector::SFile& f : pack.files())
	{
		mix(hash, f.Name.data(), f.Name.size() + 1); // with its terminator, so names cannot run into sizes
		unsigned char size[8];
		// Lowest byte first at a fixed eight bytes, whatever the host's byte order or size_t
		// width: 258 gives 02 01 and six zeros.
		for (int i = 0; i < 8; ++i)
			size[i] = (unsigned char)((std::uint64_t)f.Bytes.size() >> (8 * i));
		mix(hash, size, sizeof(size));
		mix(hash, f.Bytes.data(), f.Bytes.size());
	}
	char text[17];
	std::snprintf(text, sizeof(text), "%016llx", (unsigned long long)hash);
	return text;
}

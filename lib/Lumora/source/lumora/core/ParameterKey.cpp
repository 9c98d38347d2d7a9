#include "lumora/core/ParameterKey.h"

namespace lumora
{
namespace core
{

std::uint32_t getParameterKey(const char* name)
{
	std::uint32_t h = 0;
	if (!name)
		return h;
	for (const char* c = name; *c; ++c)
	{
		// Sign extension is part of the key: bytes above 0x7F hash as negative values.
		const std::uint32_t byte = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*c)));
		h ^= byte + 0x9E3779B9u + (h << 6) + (h >> 2);
	}
	return h;
}

} // namespace core
} // namespace lumora

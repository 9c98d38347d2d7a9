#ifndef LUMORA_RES_RESWORDS_H
#define LUMORA_RES_RESWORDS_H

#include <cstdint>
#include <cstring>

namespace lumora
{
namespace res
{

//! A 32-bit word of a container in memory, at any alignment (the container's byte order is the
//! machine's).
inline std::uint32_t read32(const std::uint8_t* at)
{
	std::uint32_t value;
	std::memcpy(&value, at, 4);
	return value;
}

inline void write32(std::uint8_t* at, std::uint32_t value) { std::memcpy(at, &value, 4); }

} // namespace res
} // namespace lumora

#endif

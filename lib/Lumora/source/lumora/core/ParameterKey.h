#ifndef LUMORA_CORE_PARAMETERKEY_H
#define LUMORA_CORE_PARAMETERKEY_H

#include <cstdint>

namespace lumora
{
namespace core
{

//! The 32-bit key of a name: h = 0, then for each byte c of the name taken as a signed char,
//! h = h XOR (c + 0x9E3779B9 + (h << 6) + (h >> 2)) in unsigned 32-bit arithmetic. The one hash
//! behind particle parameter names and grid keys, so every side hashes alike. Null gives 0.
std::uint32_t getParameterKey(const char* name);

} // namespace core
} // namespace lumora

#endif

#ifndef LUMORA_COLLADA_NULLSHADERNAMES_H
#define LUMORA_COLLADA_NULLSHADERNAMES_H

#include <cstdint>

namespace lumora
{
namespace collada
{

//! Room for the decimal name of any 32-bit number and its terminator.
using SNullShaderName = char[11];

//! The decimal name of shader number n.
void formatNullShaderName(std::uint32_t n, SNullShaderName& out);

//! The name of the next shader of the null profile: "0", "1", ... from one counter of the program.
void takeNextNullShaderName(SNullShaderName& out);

} // namespace collada
} // namespace lumora

#endif

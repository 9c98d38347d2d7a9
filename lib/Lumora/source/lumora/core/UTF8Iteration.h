#ifndef LUMORA_CORE_UTF8ITERATION_H
#define LUMORA_CORE_UTF8ITERATION_H

#include <cstdint>

namespace lumora
{
namespace core
{
//! Decodes the character at cursor and moves cursor past it. A continuation byte or a byte of
//! 0xF8 and above gives 0 over one byte; a sequence cut short by a zero byte is decoded from the
//! bytes before the zero as the shorter form, and the cursor stops on that zero. The cursor never
//! passes a zero byte.
std::uint32_t iterateUTF8String(const char*& cursor);

} // namespace core
} // namespace lumora

#endif

#ifndef LUMORA_CORE_LUMORASTRING_H
#define LUMORA_CORE_LUMORASTRING_H

#include <string>

#include "lumora/core/SAllocator.h"

namespace lumora
{
namespace core
{

//! Narrow engine text: bytes, no encoding.
using stringc = std::basic_string<char, std::char_traits<char>, SAllocator<char>>;

//! Wide engine text: one 32-bit character per element.
using stringw = std::basic_string<wchar_t, std::char_traits<wchar_t>, SAllocator<wchar_t>>;

static_assert(sizeof(wchar_t) == 4, "wide engine text needs 32-bit characters");

} // namespace core
} // namespace lumora

#endif

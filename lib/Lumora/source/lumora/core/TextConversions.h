#ifndef LUMORA_CORE_TEXTCONVERSIONS_H
#define LUMORA_CORE_TEXTCONVERSIONS_H

#include <cstdint>

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace core
{

//! Reads a number: an optional '-', digits, and after a '.' more digits and an 'e' exponent
//! (lower case; '-' allowed, '+' not). No white space is skipped. Answers the position after the
//! last character used; text that is not a number gives 0 and the position it was given.
const char* parseFloat(const char* text, float& out);

//! Decimal text of a value ("-2147483648" at most).
stringc intToString(std::int32_t value);
stringw intToStringW(std::int32_t value);

//! Text of a float as a default standard stream writes it (6 significant digits, %g rules).
stringc floatToString(float value);
stringw floatToStringW(float value);

//! Byte by byte: each byte becomes one wide character by sign extension (0xE9 -> 0xFFFFFFE9).
//! A null text gives empty text.
stringw widenString(const char* text);

//! Byte by byte without sign extension: bytes 0x80 to 0xFF become U+0080 to U+00FF, so the text
//! stays valid Unicode (what files written from narrow text need). A null text gives empty text.
stringw widenBytes(const char* text);

//! Character by character: each wide character becomes its low 8 bits. A null text gives empty text.
stringc narrowString(const wchar_t* text);

} // namespace core
} // namespace lumora

#endif

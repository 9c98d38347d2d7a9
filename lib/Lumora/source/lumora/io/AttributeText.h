#ifndef LUMORA_IO_ATTRIBUTETEXT_H
#define LUMORA_IO_ATTRIBUTETEXT_H

#include <cstdint>

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace io
{

//! The C atoi of the text (leading white space, optional sign, digits; 0 without a number), with
//! values beyond the int range clamped instead of undefined. A null text gives 0.
std::int32_t textToInt(const char* text);

//! Two lower-case hexadecimal digits per byte, high nibble first.
core::stringc bytesToHex(const void* data, std::int32_t size);

//! Zeroes maxLength bytes of out, then decodes digit pairs of the text ('0'-'9', 'a'-'f'; any
//! other character counts as 0; a lone last digit is a high nibble).
void hexToBytes(const core::stringc& text, void* out, std::int32_t maxLength);

} // namespace io
} // namespace lumora

#endif

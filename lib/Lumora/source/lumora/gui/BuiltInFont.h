#ifndef LUMORA_GUI_BUILTINFONT_H
#define LUMORA_GUI_BUILTINFONT_H

#include <cstdint>

namespace lumora
{
namespace gui
{

//! The image of "#DefaultFont", built into the program: a 128 x 128 uncompressed BMP of 4 bits per
//! pixel with 5 palette colours, its glyphs framed by marker pixels for codes 32 to 126 (the font
//! tool in tools/builtinfont draws it; the build embeds BuiltInFont.bmp from beside this header).
extern const std::uint8_t BuiltInFontData[];
extern const std::uint32_t BuiltInFontDataSize;

} // namespace gui
} // namespace lumora

#endif

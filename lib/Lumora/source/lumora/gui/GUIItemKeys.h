#ifndef LUMORA_GUI_GUIITEMKEYS_H
#define LUMORA_GUI_GUIITEMKEYS_H

#include <cstddef>
#include <cstdint>

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace io
{
class IAttributes;
}

namespace gui
{

//! The attribute key of list item index (menus, combo boxes, list boxes): word, one character
//! whose code is the index, then tail. Item 0's character is the string's end, so its key is the
//! bare word. From item 256 on the index takes more characters: 0xFF, then the digits of
//! index - 256 in base 255 as the bytes 1 to 255, so no key repeats and none holds a zero byte;
//! files of up to 256 items read as they always did.
core::stringc makeItemKey(const char* word, std::uint32_t index, const char* tail = "");

//! Writes the item count size under key, bounded to what readItemCount takes back, and returns
//! that count: the number of items to write.
std::uint32_t writeItemCount(io::IAttributes* out, const char* key, std::size_t size);

//! The item count under key, bounded by what the bag can hold: every item is at least one
//! attribute, so a larger count is cut to the bag's attribute count with a log line naming
//! widget. A negative count reads as 0.
std::int32_t readItemCount(io::IAttributes* in, const char* key, const char* widget);

} // namespace gui
} // namespace lumora

#endif

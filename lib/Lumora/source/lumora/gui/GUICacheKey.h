#ifndef LUMORA_GUI_GUICACHEKEY_H
#define LUMORA_GUI_GUICACHEKEY_H

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace gui
{
namespace detail
{
//! The environment's cache key of a name: A to Z lowered, nothing else changed.
inline core::stringc lowerKey(const char* name)
{
	core::stringc key = name != nullptr ? name : "";
	for (char& c : key)
		if (c >= 'A' && c <= 'Z')
			c = static_cast<char>(c - 'A' + 'a');
	return key;
}
} // namespace detail
} // namespace gui
} // namespace lumora

#endif

#ifndef LUMORA_SKEYMAP_H
#define LUMORA_SKEYMAP_H

#include <cstdint>

namespace lumora
{

//! One key binding: an action of the caller's and the key code that triggers it.
struct SKeyMap
{
	std::int32_t Action;
	std::int32_t KeyCode;
};

} // namespace lumora

#endif

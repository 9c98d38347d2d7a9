#ifndef LUMORA_VIDEO_ELIGHTTYPE_H
#define LUMORA_VIDEO_ELIGHTTYPE_H

#include <cstdint>

namespace lumora
{
namespace video
{

enum E_LIGHT_TYPE : std::uint16_t
{
	ELT_POINT = 0,
	ELT_SPOT = 1,
	ELT_DIRECTIONAL = 2,
	ELT_AMBIENT = 3,
	ELT_COUNT = 4
};

//! "Point", "Spot", "Directional", "Ambient", then null.
const char* const* getStringsInternal(E_LIGHT_TYPE*);

} // namespace video
} // namespace lumora

#endif

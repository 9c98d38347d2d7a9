#ifndef LUMORA_VIDEO_EPRIMITIVETYPE_H
#define LUMORA_VIDEO_EPRIMITIVETYPE_H

#include <cstdint>

namespace lumora
{
namespace video
{

enum E_PRIMITIVE_TYPE : std::uint16_t
{
	EPT_POINTS = 0,
	EPT_LINE_STRIP = 1,
	EPT_LINE_LOOP = 2,
	EPT_LINES = 3,
	EPT_TRIANGLE_STRIP = 4,
	EPT_TRIANGLE_FAN = 5,
	EPT_TRIANGLES = 6,
	EPT_QUAD_STRIP = 7,
	EPT_QUADS = 8,
	EPT_COUNT = 9
};

enum E_INDEX_TYPE : std::uint16_t
{
	EIT_8BIT = 0,
	EIT_16BIT = 1,
	EIT_32BIT = 2,
	EIT_COUNT = 3,
	EIT_NONE = 255 // unindexed drawing
};

//! Bytes of one index: 1, 2 or 4; 0 for EIT_NONE and unknown types.
std::uint32_t getIndexTypeSize(E_INDEX_TYPE type);

//! Names of the primitive types in value order, closed by null.
const char* const* getStringsInternal(E_PRIMITIVE_TYPE*);
//! Names of the index types 0 to 2, closed by null.
const char* const* getStringsInternal(E_INDEX_TYPE*);

} // namespace video
} // namespace lumora

#endif

#ifndef LUMORA_VIDEO_ETEXTURETYPES_H
#define LUMORA_VIDEO_ETEXTURETYPES_H

#include <cstdint>

namespace lumora
{
namespace video
{

enum E_TEXTURE_TYPE : std::int32_t
{
	ETT_2D = 0,
	ETT_3D = 1,
	ETT_CUBE_MAP = 2,
	ETT_RECTANGLE = 3,
	ETT_COUNT = 4,
	ETT_UNKNOWN = 255
};

//! Memory layout of pixel data.
enum E_TEXTURE_LAYOUT : std::int32_t
{
	ETL_LINEAR = 0,
	ETL_LINEAR_UNIFORM_PITCH = 1,
	ETL_TILED_32 = 2,
	ETL_SWIZZLED = 3,
	ETL_COUNT = 4
};

enum E_TEXTURE_FILTER_TYPE : std::int32_t
{
	ETFT_NEAREST = 0,
	ETFT_LINEAR = 1,
	ETFT_NEAREST_MIPMAP_NEAREST = 2,
	ETFT_LINEAR_MIPMAP_NEAREST = 3,
	ETFT_NEAREST_MIPMAP_LINEAR = 4,
	ETFT_LINEAR_MIPMAP_LINEAR = 5,
	ETFT_COUNT = 6
};

enum E_TEXTURE_WRAP : std::int32_t
{
	ETW_REPEAT = 0,
	ETW_CLAMP = 1,
	ETW_CLAMP_TO_EDGE = 2,
	ETW_CLAMP_TO_BORDER = 3,
	ETW_MIRROR = 4,
	ETW_COUNT = 5
};

enum E_TEXTURE_CUBE_MAP_FACE : std::int32_t
{
	ETCMF_POSITIVE_X = 0,
	ETCMF_NEGATIVE_X = 1,
	ETCMF_POSITIVE_Y = 2,
	ETCMF_NEGATIVE_Y = 3,
	ETCMF_POSITIVE_Z = 4,
	ETCMF_NEGATIVE_Z = 5,
	ETCMF_COUNT = 6
};

// Display names in value order, closed by null; the pointer argument only selects the table.
const char* const* getStringsInternal(E_TEXTURE_TYPE*);
const char* const* getStringsInternal(E_TEXTURE_LAYOUT*);
const char* const* getStringsInternal(E_TEXTURE_FILTER_TYPE*);
const char* const* getStringsInternal(E_TEXTURE_WRAP*);
const char* const* getStringsInternal(E_TEXTURE_CUBE_MAP_FACE*);

//! The display name of a texture type; "unknown" for 255 and any other value outside the table.
const char* getTextureTypeName(std::int32_t type);
//! Display name of a layout, "unknown" outside the enumeration.
const char* getLayoutName(std::int32_t layout);

} // namespace video
} // namespace lumora

#endif

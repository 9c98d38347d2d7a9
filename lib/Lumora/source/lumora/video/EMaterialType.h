#ifndef LUMORA_VIDEO_EMATERIALTYPE_H
#define LUMORA_VIDEO_EMATERIALTYPE_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! The built-in simple unlit materials; each name is the name of an effect of the default
//! effect file. EMT_PLACEHOLDER has no effect and is never built.
enum E_MATERIAL_TYPE : std::uint16_t
{
	EMT_UNLIT_NON_TEXTURED = 0,
	EMT_UNLIT_NON_TEXTURED_BLEND = 1,
	EMT_UNLIT_NON_TEXTURED_BLEND_MATERIAL_COLOR = 2,
	EMT_UNLIT_NON_TEXTURED_NO_DEPTH = 3,
	EMT_UNLIT_NON_TEXTURED_BLEND_NO_DEPTH = 4,
	EMT_PLACEHOLDER = 5,
	EMT_UNLIT_TEXTURED_BLEND = 6,
	EMT_UNLIT_TEXTURED_BLEND_NO_DEPTH = 7,
	EMT_UNLIT_TEXTURED_ADDITIVE_BLEND_NO_DEPTH_NO_CULLING = 8,
	EMT_UNLIT_TEXTURED_BLEND_TEXTURE_ALPHA_NO_CULLING = 9,
	EMT_UNLIT_TEXTURED_BLEND_TEXTURE_ALPHA_NO_CULLING_NO_DEPTH = 10,
	EMT_UNLIT_TEXTURED_NO_DEPTH = 11,
	EMT_UNLIT_CUBE_MAP_NO_DEPTH = 12,
	EMT_UNLIT_TEXTURED_BLEND_COLOR_FILTER = 13,
	EMT_UNLIT_MULTI_TEXTURED_BLEND = 14,
	EMT_UNLIT_TWO_TEXTURE_LERP_NO_MATRICES = 15,
	EMT_FORCE_COMMIT_TEXTURE = 16,
	EMT_COUNT = 17
};

//! The 17 effect names in value order, closed by null.
const char* const* getStringsInternal(E_MATERIAL_TYPE*);

//! The name of the type without an effect ("**** TODO ****").
extern const char* const MaterialTypePlaceholderName;

} // namespace video
} // namespace lumora

#endif

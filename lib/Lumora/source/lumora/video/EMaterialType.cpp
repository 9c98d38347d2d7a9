/*
 * Keeps the effect names of the built-in materials in one null-closed array indexed by
 * E_MATERIAL_TYPE, and the placeholder name as a separate constant.
 */
#include "lumora/video/EMaterialType.h"

namespace lumora
{
namespace video
{

const char* const MaterialTypePlaceholderName = "**** TODO ****";

namespace
{
// Entry 5 repeats the placeholder text so that entry 6 still lines up with
// EMT_UNLIT_TEXTURED_BLEND. Compare it with MaterialTypePlaceholderName by text, not by pointer.
const char* const MaterialTypeNames[EMT_COUNT + 1] = {"Unlit Non Textured",
													  "Unlit Non Textured Blend",
													  "Unlit Non Textured Blend Material Color",
													  "Unlit Non Textured No Depth",
													  "Unlit Non Textured Blend No Depth",
													  "**** TODO ****",
													  "Unlit Textured Blend",
													  "Unlit Textured Blend No Depth",
													  "Unlit Textured Additive Blend No Depth No Culling",
													  "Unlit Textured Blend Texture Alpha No Culling",
													  "Unlit Textured Blend Texture Alpha No Culling No Depth",
													  "Unlit Textured No Depth",
													  "Unlit Cube Map No Depth",
													  "Unlit Textured Blend Color Filter",
													  "Unlit Multi Textured Blend",
													  "Unlit Two Texture Lerp No Matrices",
													  "Force Commit Texture",
													  nullptr};
} // namespace

const char* const* getStringsInternal(E_MATERIAL_TYPE*) { return MaterialTypeNames; }

} // namespace video
} // namespace lumora

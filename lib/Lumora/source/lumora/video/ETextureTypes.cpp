/*
 * Holds the display names of the texture enumerations in constant tables, handed out whole by
 * overloads chosen through a pointer's type, or one name at a time by range-checked lookups.
 */
#include "lumora/video/ETextureTypes.h"

namespace lumora
{
namespace video
{
namespace
{
// Entries sit at their enumerator's value, so a new enumerator needs its name at the same index;
// the closing null ends walks made without a count.
const char* const kTypeNames[] = {"2D", "3D", "Cube Map", "Rectangle", nullptr};
const char* const kLayoutNames[] = {"Linear", "Linear Uniform Pitch", "Tiled 32", "Swizzled", nullptr};
const char* const kFilterNames[] = {"Nearest",
									"Linear",
									"Nearest Mipmap Nearest",
									"Linear Mipmap Nearest",
									"Nearest Mipmap Linear",
									"Linear Mipmap Linear",
									nullptr};
const char* const kWrapNames[] = {"Repeat", "Clamp", "Clamp to Edge", "Clamp to Border", "Mirror", nullptr};
const char* const kFaceNames[] = {"Position X", "Negative X", "Position Y", "Negative Y",
								  "Position Z", "Negative Z", nullptr};
} // namespace

const char* const* getStringsInternal(E_TEXTURE_TYPE*) { return kTypeNames; }
const char* const* getStringsInternal(E_TEXTURE_LAYOUT*) { return kLayoutNames; }
const char* const* getStringsInternal(E_TEXTURE_FILTER_TYPE*) { return kFilterNames; }
const char* const* getStringsInternal(E_TEXTURE_WRAP*) { return kWrapNames; }
const char* const* getStringsInternal(E_TEXTURE_CUBE_MAP_FACE*) { return kFaceNames; }

const char* getTextureTypeName(std::int32_t type)
{
	// Both bounds matter because the value is signed: 3 gives "Rectangle", while -1, 4 and
	// ETT_UNKNOWN (255) give "unknown" without reading the table.
	return type >= 0 && type < ETT_COUNT ? kTypeNames[type] : "unknown";
}

const char* getLayoutName(std::int32_t layout)
{
	return layout >= 0 && layout < ETL_COUNT ? kLayoutNames[layout] : "unknown";
}

} // namespace video
} // namespace lumora

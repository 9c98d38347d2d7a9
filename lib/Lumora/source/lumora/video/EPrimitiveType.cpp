#include "lumora/video/EPrimitiveType.h"

namespace lumora
{
namespace video
{
namespace
{
const std::uint8_t IndexTypeSizes[EIT_COUNT] = {1, 2, 4};

const char* const PrimitiveTypeNames[EPT_COUNT + 1] = {"points",          "line strip",     "line loop",
                                                       "lines",           "triangle strip", "triangle fan",
                                                       "triangles",       "quad strip",     "quads",
                                                       nullptr};
const char* const IndexTypeNames[EIT_COUNT + 1] = {"8bit", "16bit", "32bit", nullptr};
} // namespace

std::uint32_t getIndexTypeSize(E_INDEX_TYPE type)
{
	// The table has three entries only: a none or foreign type must not read past it.
	return type < EIT_COUNT ? IndexTypeSizes[type] : 0;
}

const char* const* getStringsInternal(E_PRIMITIVE_TYPE*) { return PrimitiveTypeNames; }

const char* const* getStringsInternal(E_INDEX_TYPE*) { return IndexTypeNames; }

} // namespace video
} // namespace lumora

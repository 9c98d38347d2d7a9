/*
 * Defines the constant tables behind the vertex attribute enumerations: component sizes, the
 * default format of each attribute and display names. The tables are indexed directly by
 * enumerator value, so their order has to match the enumerations.
 */
#include "lumora/video/EVertexAttribute.h"

namespace lumora
{
namespace video
{
namespace detail
{

// Multiplied by a component count this gives an attribute's bytes: a default position is 3 floats
// of 4 bytes, 12 in all.
const std::uint8_t SVertexAttributeTypeInspection::ValueTypeSize[EVAVT_COUNT] = {1, 1, 2, 2, 4, 4, 4};

// With too few entries this would still compile and zero the rest, which reads as EVAVT_BYTE with
// 0 components, so a new attribute needs its own record here.
const SVertexAttributeTypeInspection::SDefault SVertexAttributeTypeInspection::Defaults[EVA_COUNT] = {
	{EVAVT_FLOAT, 3}, // Position
	{EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, // TexCoord0-3
	{EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, // TexCoord4-7
	{EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, // TexCoord8-11
	{EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, {EVAVT_FLOAT, 2}, // TexCoord12-15
	{EVAVT_FLOAT, 3}, // Normal
	{EVAVT_UBYTE, 4}, // Color0
	{EVAVT_UBYTE, 4}, // Color1
	{EVAVT_FLOAT, 3}, // Tangent
	{EVAVT_FLOAT, 3}, // Binormal
	{EVAVT_FLOAT, 4}, // SkinWeights
	{EVAVT_UBYTE, 4}, // SkinIndices
};

} // namespace detail

namespace
{
const char* const VertexAttributeNames[EVA_COUNT + 1] = {
	"Position",   "TexCoord0",  "TexCoord1",  "TexCoord2",  "TexCoord3",   "TexCoord4",   "TexCoord5",
	"TexCoord6",  "TexCoord7",  "TexCoord8",  "TexCoord9",  "TexCoord10",  "TexCoord11",  "TexCoord12",
	"TexCoord13", "TexCoord14", "TexCoord15", "Normal",     "Color0",      "Color1",      "Tangent",
	"Binormal",   "SkinWeights", "SkinIndices", nullptr};

const char* const VertexValueTypeNames[EVAVT_COUNT + 1] = {"byte", "ubyte", "short", "ushort",
                                                           "int",  "uint",  "float", nullptr};
} // namespace

const char* const* getStringsInternal(E_VERTEX_ATTRIBUTE*) { return VertexAttributeNames; }

const char* const* getStringsInternal(E_VERTEX_ATTRIBUTE_VALUE_TYPE*) { return VertexValueTypeNames; }

} // namespace video
} // namespace lumora

/*
 * Describes the shader parameter value types through parallel tables: byte size, element count,
 * base type, a bit mask and a name. The type value indexes each of them, so a new or moved type
 * must change in all five together.
 */
#include "lumora/video/EShaderParameterValueType.h"

namespace lumora
{
namespace video
{
namespace detail
{
namespace
{
// Follows the build's pointer size. The float4x4 entry uses it as well, so its size is that of one
// pointer while its element count is 16; don't derive one from the other.
constexpr std::uint8_t kReference = static_cast<std::uint8_t>(sizeof(void*));
}

const std::uint8_t SShaderParameterTypeInspection::ValueTypeSize[ESPVT_COUNT] = {
	1, 4, 8, 12, 16, 4, 8, 12, 16, 16, 36, kReference, kReference, kReference, kReference, kReference, 4, 16, kReference};

const std::uint8_t SShaderParameterTypeInspection::ValueTypeArraySize[ESPVT_COUNT] = {
	1, 1, 2, 3, 4, 1, 2, 3, 4, 4, 9, 16, 1, 1, 1, 1, 4, 4, 1};

const std::uint8_t SShaderParameterTypeInspection::ValueTypeBaseType[ESPVT_COUNT] = {
	ESPVT_UBYTE,       ESPVT_INT,         ESPVT_INT,         ESPVT_INT,       ESPVT_INT,
	ESPVT_FLOAT,       ESPVT_FLOAT,       ESPVT_FLOAT,       ESPVT_FLOAT,     ESPVT_FLOAT,
	ESPVT_FLOAT,       ESPVT_FLOAT,       ESPVT_SAMPLER2D,   ESPVT_SAMPLER3D, ESPVT_SAMPLERCUBE,
	ESPVT_SAMPLERRECT, ESPVT_UBYTE,       ESPVT_FLOAT,       ESPVT_LIGHT};

// Entry n has bit n set, plus bits of other types in some cases: 0x22 sets bits 1 and 5, the
// positions of int and float.
const std::uint32_t SShaderParameterTypeInspection::Convertions[ESPVT_COUNT] = {
	0x1,    0x22,   0x4,    0x8,    0x10,   0x22,    0x40,    0x80,    0x30100, 0x200,
	0x400,  0x800,  0x1000, 0x2000, 0x4000, 0x8000,  0x30100, 0x30100, 0x40000};

} // namespace detail

namespace
{
const char* const ShaderParameterValueTypeNames[ESPVT_COUNT + 1] = {
	"ubyte",  "int",      "int2",     "int3",      "int4",        "float",       "float2",
	"float3", "float4",   "float2x2", "float3x3",  "float4x4",    "sampler2D",   "sampler3D",
	"samplerCUBE", "samplerRECT", "color", "colorf", "light",     nullptr};
} // namespace

const char* const* getStringsInternal(E_SHADER_PARAMETER_VALUE_TYPE*) { return ShaderParameterValueTypeNames; }

} // namespace video
} // namespace lumora

#ifndef LUMORA_VIDEO_ESHADERPARAMETERVALUETYPE_H
#define LUMORA_VIDEO_ESHADERPARAMETERVALUETYPE_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! How a shader value is stored.
enum E_SHADER_PARAMETER_VALUE_TYPE : std::uint8_t
{
	ESPVT_UBYTE = 0,
	ESPVT_INT = 1,
	ESPVT_INT2 = 2,
	ESPVT_INT3 = 3,
	ESPVT_INT4 = 4,
	ESPVT_FLOAT = 5,
	ESPVT_FLOAT2 = 6,
	ESPVT_FLOAT3 = 7,
	ESPVT_FLOAT4 = 8,
	ESPVT_FLOAT2X2 = 9,
	ESPVT_FLOAT3X3 = 10,
	ESPVT_FLOAT4X4 = 11,   // reference to a pooled matrix; null means identity
	ESPVT_SAMPLER2D = 12,  // texture reference
	ESPVT_SAMPLER3D = 13,
	ESPVT_SAMPLERCUBE = 14,
	ESPVT_SAMPLERRECT = 15,
	ESPVT_COLOR = 16,      // packed SColor
	ESPVT_COLORF = 17,     // SColorf
	ESPVT_LIGHT = 18,      // CLight reference
	ESPVT_COUNT = 19,
	ESPVT_UNKNOWN = 255
};

namespace detail
{
//! Static facts about the value types, indexed by E_SHADER_PARAMETER_VALUE_TYPE below ESPVT_COUNT.
struct SShaderParameterTypeInspection
{
	//! Bytes one element occupies in a value block. Reference types (float4x4, samplers, light)
	//! hold a pointer, so they take a pointer's size.
	static const std::uint8_t ValueTypeSize[ESPVT_COUNT];
	//! Number of scalar components.
	static const std::uint8_t ValueTypeArraySize[ESPVT_COUNT];
	//! Value type of one component.
	static const std::uint8_t ValueTypeBaseType[ESPVT_COUNT];
	//! Bit s set: a value of type s may be stored, converted, into a parameter of this type.
	static const std::uint32_t Convertions[ESPVT_COUNT];
};
} // namespace detail

//! The 19 names ("ubyte" ... "light") in value order, closed by null.
const char* const* getStringsInternal(E_SHADER_PARAMETER_VALUE_TYPE*);

} // namespace video
} // namespace lumora

#endif

/*
 * Describes the effect value codes by table: their names, element sizes, matching shader types and
 * the parameter types that take them. The tables are indexed by enum order, so a code or type that
 * is added or moved needs its entry changed in each of them. The lookups test the range first and
 * answer "unknown", 0, ESPVT_UNKNOWN or false for what lies outside.
 */
#include "lumora/collada/EffectValueCodes.h"

#include <cmath>

namespace lumora
{
namespace collada
{

namespace
{
using namespace video;

// Entries follow the order of the code enum, from int at 0 to technique at the end.
const char* const kCodeNames[EEVC_COUNT] = {"int",       "int2",      "int3",        "int4",        "float",
											"float2",    "float3",    "float4",      "float2x2",    "float3x3",
											"float4x4",  "sampler2D", "sampler3D",   "samplerCube", "samplerRect",
											"color",     "colorf",    "light",       "surface",     "url",
											"technique"};

// Element sizes of the codes that convert (int ... light).
const std::uint8_t kElementSizes[EEVC_SURFACE] = {4, 8, 12, 16, 4, 8, 12, 16, 16, 36, 64, 4, 4, 4, 4, 4, 16, 4};

// One bit of a 32-bit mask per code, so codes must stay below 32.
constexpr std::uint32_t bit(E_EFFECT_VALUE_CODE code) { return 1u << code; }

// A colour needs at least three components, so the one- and two-component codes are left out.
const std::uint32_t kColorCodes =
	bit(EEVC_INT3) | bit(EEVC_INT4) | bit(EEVC_FLOAT3) | bit(EEVC_FLOAT4) | bit(EEVC_COLOR) | bit(EEVC_COLORF);

// Indexed by E_SHADER_PARAMETER_VALUE_TYPE: the codes a parameter of that type takes.
const std::uint32_t kAccepted[ESPVT_COUNT] = {
	0,                                                                                               // ubyte
	bit(EEVC_INT) | bit(EEVC_INT2) | bit(EEVC_INT3) | bit(EEVC_INT4) | bit(EEVC_FLOAT),              // int
	bit(EEVC_INT2) | bit(EEVC_INT3) | bit(EEVC_INT4),                                                // int2
	bit(EEVC_INT3) | bit(EEVC_INT4),                                                                 // int3
	bit(EEVC_INT4),                                                                                  // int4
	bit(EEVC_INT) | bit(EEVC_FLOAT) | bit(EEVC_FLOAT2) | bit(EEVC_FLOAT3) | bit(EEVC_FLOAT4),        // float
	bit(EEVC_FLOAT2) | bit(EEVC_FLOAT3) | bit(EEVC_FLOAT4),                                          // float2
	bit(EEVC_FLOAT3) | bit(EEVC_FLOAT4),                                                             // float3
	bit(EEVC_FLOAT4) | bit(EEVC_COLOR) | bit(EEVC_COLORF),                                           // float4
	bit(EEVC_FLOAT2X2),
	bit(EEVC_FLOAT3X3),
	bit(EEVC_FLOAT4X4),
	bit(EEVC_SAMPLER2D),
	bit(EEVC_SAMPLER3D),
	bit(EEVC_SAMPLERCUBE),
	bit(EEVC_SAMPLERRECT),
	kColorCodes,                                                                                     // color
	kColorCodes,                                                                                     // colorf
	bit(EEVC_LIGHT) | bit(EEVC_URL),                                                                 // light
};
} // namespace

const char* getEffectValueCodeName(std::uint32_t code) { return code < EEVC_COUNT ? kCodeNames[code] : "unknown"; }

E_SHADER_PARAMETER_VALUE_TYPE getEffectValueCodeType(std::uint32_t code)
{
	// The shader types have ubyte at 0 ahead of int, so each convertible code sits one lower:
	// float is code 4 and type 5. Codes from surface on have no such partner, which includes url
	// although a light parameter accepts it.
	return code < EEVC_SURFACE ? static_cast<E_SHADER_PARAMETER_VALUE_TYPE>(code + 1) : ESPVT_UNKNOWN;
}

// Size 0 marks a code without convertible values; the record reader then counts one pointer word
// per element.
std::uint32_t getEffectValueCodeElementSize(std::uint32_t code) { return code < EEVC_SURFACE ? kElementSizes[code] : 0; }

// Both range tests must come before the table access and the shift. A float2 parameter takes
// float2, float3 and float4, since extra components can be dropped, but not a single float.
bool acceptsEffectValueCode(std::uint32_t valueType, std::uint32_t code)
{
	return valueType < ESPVT_COUNT && code < EEVC_COUNT && (kAccepted[valueType] & (1u << code)) != 0;
}

bool isIdentityMatrix(const float* m)
{
	for (int i = 0; i < 16; ++i)
	{
		// The diagonal of a flat 4x4 matrix is at 0, 5, 10 and 15, the multiples of 5, in row and
		// column order alike.
		const float expected = (i % 5 == 0) ? 1.0f : 0.0f;
		if (std::fabs(m[i] - expected) > 0.000001f)
			return false;
	}
	return true;
}

} // namespace collada
} // namespace lumora

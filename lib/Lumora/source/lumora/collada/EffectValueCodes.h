#ifndef LUMORA_COLLADA_EFFECTVALUECODES_H
#define LUMORA_COLLADA_EFFECTVALUECODES_H

#include <cstdint>

#include "lumora/video/EShaderParameterValueType.h"

namespace lumora
{
namespace collada
{

//! The value type codes of effect and material parameter records.
enum E_EFFECT_VALUE_CODE : std::uint8_t
{
	EEVC_INT = 0,
	EEVC_INT2,
	EEVC_INT3,
	EEVC_INT4,
	EEVC_FLOAT,
	EEVC_FLOAT2,
	EEVC_FLOAT3,
	EEVC_FLOAT4,
	EEVC_FLOAT2X2,
	EEVC_FLOAT3X3,
	EEVC_FLOAT4X4,
	EEVC_SAMPLER2D,
	EEVC_SAMPLER3D,
	EEVC_SAMPLERCUBE,
	EEVC_SAMPLERRECT,
	EEVC_COLOR,
	EEVC_COLORF,
	EEVC_LIGHT,
	EEVC_SURFACE,
	EEVC_URL,
	EEVC_TECHNIQUE,
	EEVC_COUNT
};

//! The code's name as messages print it ("int" ... "technique"); "unknown" past the table.
const char* getEffectValueCodeName(std::uint32_t code);

//! The engine value type a code converts to; ESPVT_UNKNOWN for surface, url, technique and
//! codes past the table.
video::E_SHADER_PARAMETER_VALUE_TYPE getEffectValueCodeType(std::uint32_t code);

//! Bytes one element of the code takes in a record; 0 for codes without a value type.
std::uint32_t getEffectValueCodeElementSize(std::uint32_t code);

//! Whether a parameter of the value type takes a record value of the code.
bool acceptsEffectValueCode(std::uint32_t valueType, std::uint32_t code);

//! Whether the 16 floats are the identity, each within 0.000001.
bool isIdentityMatrix(const float* m);

} // namespace collada
} // namespace lumora

#endif

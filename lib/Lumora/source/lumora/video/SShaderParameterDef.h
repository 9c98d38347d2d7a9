#ifndef LUMORA_VIDEO_SSHADERPARAMETERDEF_H
#define LUMORA_VIDEO_SSHADERPARAMETERDEF_H

#include <cstdint>

#include "lumora/core/SSharedString.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EShaderParameterValueType.h"

namespace lumora
{
namespace video
{

//! One parameter of a shader, material renderer, material or the global parameter table.
//! A definition with an empty name marks a free slot in tables that reuse slots.
//! Attribute keys: "Type", "ValueType", "SubID", "ArraySize", "Index".
struct SShaderParameterDef
{
	core::SSharedString Name;               // interned; copies share the entry
	std::uint16_t Type = ESPT_UNKNOWN;      // E_SHADER_PARAMETER_TYPE
	std::uint8_t ValueType = ESPVT_UNKNOWN; // E_SHADER_PARAMETER_VALUE_TYPE
	std::uint8_t SubID = 255;               // light, texture unit, plane, bone or fog index; 255 none
	std::uint32_t ArraySize = 1;            // elements, at least 1
	//! Byte offset of element 0 in the owner's value block; a GLSL shader's uniform location;
	//! 0 in fixed-function shaders.
	std::uint32_t Index = 0;
};

} // namespace video
} // namespace lumora

#endif

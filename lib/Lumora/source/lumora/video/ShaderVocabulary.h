#ifndef LUMORA_VIDEO_SHADERVOCABULARY_H
#define LUMORA_VIDEO_SHADERVOCABULARY_H

#include <cstdint>

#include "lumora/core/SSharedString.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/SShaderParameterDef.h"

namespace lumora
{
namespace video
{

// Turning names found in shader sources and effect files into the parameter and attribute
// vocabulary. Every name must be a valid C string. The alias tables are built on first use.

//! The parameter type of a name: lower-cased, without digits and without anything inside
//! brackets, looked up among the aliases and the lower-cased display names ("LightPosition0"
//! and "Model View Matrix" are known, "u_lightPosition" is not). ESPT_UNKNOWN when unknown.
E_SHADER_PARAMETER_TYPE guessShaderParameterType(const char* name);

//! The vertex attribute of a name: the part after the first '.', lower-cased, among the
//! attribute aliases ("TexCoord1", "in.Color1"). EVA_NONE when unknown.
E_VERTEX_ATTRIBUTE guessShaderVertexAttribute(const char* name);

//! The number after the first occurrence of the lower-case prefix in the lower-cased name
//! (non-digits after the prefix are skipped), kept in 8 bits: "Light12Diffuse" with "light"
//! gives 12, "light300" gives 44. 255 when there is no prefix or no digit after it.
std::uint8_t guessSubIdFromName(const char* name, const char* prefix);

//! The sub-id of a parameter of that type: the light, bone, clip plane, fog or texture index
//! in its name, 0 when such a name carries none (255 for bones); 255 for other types.
std::uint8_t guessSubIdFromName(const char* name, E_SHADER_PARAMETER_TYPE type);

//! "light" followed by the number after the first "light" of the lower-cased name
//! ("u_Light12Diffuse": "light12"), "light" alone without a number, the empty name without "light".
core::SSharedString getLightParameterName(const char* name);

//! Moves the automatic definitions to the front, keeping the order on both sides; answers how
//! many automatic definitions there are.
std::uint16_t sortParameters(SShaderParameterDef* defs, std::uint16_t count);

} // namespace video
} // namespace lumora

#endif

#ifndef LUMORA_VIDEO_SOFTWAREGENERATION_H
#define LUMORA_VIDEO_SOFTWAREGENERATION_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/core/SColor.h"
#include "lumora/core/vector2d.h"
#include "lumora/video/SFixedGLShaderStates.h"

namespace lumora
{
namespace video
{
class CLight;
class CPrimitiveStream;
class CVertexStreams;

// Stands in for the fixed-function driver's software texture-coordinate and colour generation
// until it is built: both answer false (logged), so the unit or colour is drawn as missing data.
namespace detail
{
//! Texture coordinates of the draw's vertex range for a generated unit into out (element k for
//! vertex first + k); false with a log line when they cannot be made.
bool softTexGen(E_TEX_GEN_TYPE type, const core::CMatrix4<float>& view, const core::CMatrix4<float>& world,
				const CVertexStreams* streams, const std::uint8_t* attributeMap, const CPrimitiveStream& primitives,
				core::SScopedProcessArray<core::vector2d<float>>& out);

//! Per-vertex colours of the draw's vertex range from the colour-generation light into out.
bool softColorGen(E_COLOR_GEN mode, const core::CMatrix4<float>& world, const CLight* light,
				  const CVertexStreams* streams, const std::uint8_t* attributeMap, const CPrimitiveStream& primitives,
				  core::SScopedProcessArray<SColorf>& out);
} // namespace detail

} // namespace video
} // namespace lumora

#endif

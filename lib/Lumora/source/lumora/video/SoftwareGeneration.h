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

// The fixed-function driver's software generation of what OpenGL ES 1.1 cannot generate: sphere-map
// texture coordinates and per-vertex light-vector colours, for the draw's vertex range into
// process-buffer arrays.
namespace detail
{
//! Texture coordinates of the draw's vertex range for a generated unit into out (element k for
//! vertex first + k); the sphere map from positions and normals (other types give (0, 0)). False
//! with a log line when the streams cannot be read.
bool softTexGen(E_TEX_GEN_TYPE type, const core::CMatrix4<float>& view, const core::CMatrix4<float>& world,
				const CVertexStreams* streams, const std::uint8_t* attributeMap, const CPrimitiveStream& primitives,
				core::SScopedProcessArray<core::vector2d<float>>& out);

//! Per-vertex colours of the draw's vertex range from the colour-generation light into out: the
//! light vector in object space (modes 3, 4) or in each vertex's tangent space (modes 5, 6),
//! mapped from [-1, 1] to [0, 1]. Light directions are turned without translation; streams are
//! read with their strides. False with a log line without a light or readable streams.
bool softColorGen(E_COLOR_GEN mode, const core::CMatrix4<float>& world, const CLight* light,
				  const CVertexStreams* streams, const std::uint8_t* attributeMap, const CPrimitiveStream& primitives,
				  core::SScopedProcessArray<SColorf>& out);
} // namespace detail

} // namespace video
} // namespace lumora

#endif

#ifndef LUMORA_SCENE_MESHBUFFERQUANTIZATION_H
#define LUMORA_SCENE_MESHBUFFERQUANTIZATION_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/vector3d.h"
#include "lumora/scene/CMeshBuffer.h"

// Smaller vertex data for merged static geometry: texture coordinates as 16-bit values, normals
// as 8- or 16-bit values and positions (on request) as 16-bit values, with the scale and offset
// that restore them kept in the stream set (a stored q stands for offset + q x scale).
namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace core
{

//! A copy of the mesh buffer with new vertex buffers (streams that shared a buffer stay
//! interleaved in one) and the source's primitive stream (the index buffer is shared). Only float
//! sources are quantized; other streams keep their type. Null with a log line when a stream's
//! vertices run past its buffer or no buffer can be made.
boost::intrusive_ptr<scene::CMeshBuffer> createQuantizedBuffer(const boost::intrusive_ptr<const scene::CMeshBuffer>& mb,
															   bool shortNormals, bool quantizePositions,
															   video::IVideoDriver* driver);

//! Quantizes count points to 16 bits per axis (every dstStride bytes, when dstStride x count is
//! not 0) and answers their scale ((max - min) / 65535) and offset (the box centre). An axis whose
//! points are all equal is stored as 0.
template <class D, class S>
void quantizeScaleOffset(void* dst, std::uint32_t dstStride, const void* src, std::uint32_t srcStride,
						 std::uint32_t count, S& scale, S& offset);
template <>
void quantizeScaleOffset<vector3d<short>, vector3d<float>>(void* dst, std::uint32_t dstStride, const void* src,
														   std::uint32_t srcStride, std::uint32_t count,
														   vector3d<float>& scale, vector3d<float>& offset);

} // namespace core
} // namespace lumora

#endif

#ifndef LUMORA_VIDEO_VERTEXBOUNDINGBOX_H
#define LUMORA_VIDEO_VERTEXBOUNDINGBOX_H

#include <cstdint>

#include "lumora/core/aabbox3d.h"
#include "lumora/video/EVertexAttribute.h"

namespace lumora
{
namespace core
{

//! The box of vertexCount vertices, each stride bytes after the previous, of which the first
//! min(componentCount, 3) components count (missing ones are 0). No vertices give the zero box.
//! Components are read byte-wise, so data and stride need no alignment.
//! Defined for signed char, unsigned char, short, unsigned short, int, unsigned int and float.
template <class T>
void computeBoundingBox(const T* data, std::uint32_t componentCount, std::uint32_t stride, std::uint32_t vertexCount,
                        aabbox3d<T>& box);

//! The same for data of a vertex value type, converted to float; false (box untouched) for a
//! value type that is not one of the seven.
bool computeBoundingBox(const void* data, video::E_VERTEX_ATTRIBUTE_VALUE_TYPE valueType,
                        std::uint32_t componentCount, std::uint32_t stride, std::uint32_t vertexCount,
                        aabbox3d<float>& box);

} // namespace core
} // namespace lumora

#endif

/*
 * Creates a vertex and an index buffer of fixed byte capacities for appending; without a driver
 * only the capacities and the mask are set.
 */
#include "lumora/scene/CAppendMeshBuffer.h"

#include <new>

#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{

CAppendMeshBuffer::CAppendMeshBuffer(std::uint32_t vertexBytes, std::uint32_t indexBytes, video::IVideoDriver* driver,
									 video::E_BUFFER_USAGE usage, std::uint32_t attributeMask)
	: VertexCapacity(vertexBytes), IndexCapacity(indexBytes), AttributeMask(attributeMask)
{
	if (driver == nullptr)
		return;
	// A capacity of zero or a failed allocation passes null as the data, and the buffer is
	// requested all the same.
	VertexBuffer = driver->createBuffer(video::EBT_VERTEX, usage, vertexBytes,
										vertexBytes != 0 ? new (std::nothrow) std::uint8_t[vertexBytes] : nullptr, true);
	IndexBuffer = driver->createBuffer(video::EBT_INDEX, usage, indexBytes,
									   indexBytes != 0 ? new (std::nothrow) std::uint8_t[indexBytes] : nullptr, true);
}

} // namespace scene
} // namespace lumora

#ifndef LUMORA_SCENE_CAPPENDMESHBUFFER_H
#define LUMORA_SCENE_CAPPENDMESHBUFFER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace scene
{

//! Stands in for static geometry batching's append buffer until it is built: a vertex and an
//! index buffer of fixed byte capacities made through the driver, and their used byte counts.
class CAppendMeshBuffer : public CMeshBuffer
{
public:
	//! Both buffers are created through the driver with memory of the given sizes that they own.
	CAppendMeshBuffer(std::uint32_t vertexBytes, std::uint32_t indexBytes, video::IVideoDriver* driver,
					  video::E_BUFFER_USAGE usage, std::uint32_t attributeMask);

	//! Forgets the appended data; the buffers stay.
	void clear()
	{
		UsedVertexBytes = 0;
		UsedIndexBytes = 0;
	}

	std::uint32_t VertexCapacity;
	std::uint32_t UsedVertexBytes = 0;
	std::uint32_t IndexCapacity;
	std::uint32_t UsedIndexBytes = 0;
	std::uint32_t AttributeMask;
	boost::intrusive_ptr<video::IBuffer> VertexBuffer;
	boost::intrusive_ptr<video::IBuffer> IndexBuffer;
};

} // namespace scene
} // namespace lumora

#endif

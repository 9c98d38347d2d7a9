#ifndef LUMORA_SCENE_CAPPENDMESHBUFFER_H
#define LUMORA_SCENE_CAPPENDMESHBUFFER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/EVertexAttribute.h"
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
//! index buffer of fixed byte capacities made through the driver, the stream set over them (one
//! stream per attribute of the mask, the attribute id being the stream's index when the mask holds
//! every attribute), a 16-bit triangle-list primitive stream, the used byte counts, the layout the
//! baker configured, and the pointers of an open write mapping.
class CAppendMeshBuffer : public CMeshBuffer
{
public:
	//! Both buffers are made through the driver with the usage, each with CPU memory of its size
	//! that it owns. Stride 1 until configured, index size 2.
	CAppendMeshBuffer(std::uint32_t vertexBytes, std::uint32_t indexBytes, video::IVideoDriver* driver,
					  video::E_BUFFER_USAGE usage, std::uint32_t attributeMask);
	//! Unmaps, then drops the buffers.
	~CAppendMeshBuffer() override;

	//! Forgets the appended data; the buffers, the layout and the mapping stay.
	void clear()
	{
		VertexUsed = 0;
		IndexUsed = 0;
	}
	//! Unmaps, clears the counters and detaches the vertex buffer from every configured stream.
	void reset();
	//! Stream index (the attribute id) reads offset bytes into each vertex, count values of type.
	void configureStream(unsigned char index, int offset, video::E_VERTEX_ATTRIBUTE_VALUE_TYPE type, unsigned short count);
	//! Every configured stream gets the stride, which becomes the vertex stride.
	void adjustStride(unsigned short stride);
	//! Maps both buffers for writing (access 4) when they are not mapped; false when either gives
	//! no memory.
	bool mapBuffers();
	//! Ends the mapping of both buffers when they are mapped.
	void unmapBuffers();

	std::uint32_t VertexCapacity;
	std::uint32_t VertexUsed = 0;
	std::uint32_t IndexCapacity;
	std::uint32_t IndexUsed = 0;
	std::uint32_t VertexStride = 1;
	std::uint32_t IndexSize = 2;
	std::uint8_t* MappedVertices = nullptr;
	std::uint8_t* MappedIndices = nullptr;
	boost::intrusive_ptr<video::IBuffer> VertexBuffer;
	boost::intrusive_ptr<video::IBuffer> IndexBuffer;
	bool OwnsData = false;
	//! The stream indices configured, in order: two buffers with equal lists share one layout.
	std::vector<std::uint8_t> ConfiguredStreams;
};

} // namespace scene
} // namespace lumora

#endif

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

//! The vertex and index buffer pair into which merged draws are baked: buffers of fixed byte
//! capacities, a stream set with one stream per attribute of the construction mask (with every
//! attribute, the stream index is the attribute id), a 16-bit triangle list over the index buffer,
//! the used byte counts, the layout a baker configured and the pointers of an open write mapping.
//! Compiles into the video library, which bakes into it.
class CAppendMeshBuffer : public CMeshBuffer
{
public:
	//! Both buffers are made through the driver with the usage and given zeroed CPU memory of
	//! their capacity, owned by the buffer. Stride 1 until configured, index size 2, dynamic flag 1.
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
	//! Stream index reads offset bytes into each vertex, count values of type.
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

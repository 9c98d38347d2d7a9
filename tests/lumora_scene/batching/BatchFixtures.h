/*
 * Builds small position-only mesh buffers for the batching tests and reads single values back out
 * of them. positionsBuffer copies the vertices and the indices through ownedBuffer and joins both
 * streams into one mesh buffer. xOf and indexOf then read the raw bytes, so that a test can follow
 * a vertex or an index after batching has moved it.
 */
#ifndef KESTRANE_TESTS_LUMORA_SCENE_BATCHING_BATCHFIXTURES_H
#define KESTRANE_TESTS_LUMORA_SCENE_BATCHING_BATCHFIXTURES_H

#include <cstring>
#include <vector>

#include "lumora/scene/CBatchMesh.h"
#include "lumora_scene/SceneTestSupport.h"

namespace batchtest
{

//! Bytes copied into a new block a driver buffer owns.
inline boost::intrusive_ptr<lumora::video::IBuffer> ownedBuffer(lumora::video::IVideoDriver& driver,
																 lumora::video::E_BUFFER_TYPE type, const void* bytes,
																 std::size_t size)
{
	// An empty input still gets a one-byte block, while the buffer is created with the real size
	// of 0.
	auto* data = new std::uint8_t[size == 0 ? 1 : size]();
	std::memcpy(data, bytes, size);
	return driver.createBuffer(type, lumora::video::EBU_CLIENT, static_cast<unsigned>(size), data, true);
}

//! A mesh buffer of float positions and a 16-bit triangle list.
inline boost::intrusive_ptr<lumora::scene::CMeshBuffer> positionsBuffer(lumora::video::IVideoDriver& driver,
																		 const std::vector<float>& xyz,
																		 const std::vector<std::uint16_t>& indices)
{
	using namespace lumora::video;
	auto streams = CVertexStreams::allocate(1u << EVA_POSITION);
	SVertexStream& p = *streams->getStream(EVA_POSITION);
	p.Buffer = ownedBuffer(driver, EBT_VERTEX, xyz.data(), xyz.size() * 4);
	// Three packed floats of 4 bytes make the stride of 12, so nine floats give three vertices.
	p.ValueType = EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
	streams->setVertexCount(static_cast<std::uint32_t>(xyz.size() / 3));
	streams->updateStates(false);
	const auto count = static_cast<std::uint32_t>(indices.size());
	// The vertex range covers the whole stream, even vertices that no index names.
	CPrimitiveStream primitives(ownedBuffer(driver, EBT_INDEX, indices.data(), indices.size() * 2), 0, count, 0,
								streams->getVertexCount(), EIT_16BIT, EPT_TRIANGLES);
	return new lumora::scene::CMeshBuffer(streams, primitives);
}

//! The x of vertex v of a position buffer.
inline float xOf(const lumora::scene::CMeshBuffer& mb, std::uint32_t v)
{
	const lumora::video::SVertexStream& p = *mb.getVertexStreams()->getStream(lumora::video::EVA_POSITION);
	float x;
	// The byte position is the stream offset plus v steps, 60 bytes in for vertex 5 at a step of
	// 12.
	std::memcpy(&x, static_cast<const std::uint8_t*>(p.Buffer->getData()) + p.Offset + v * p.getStep(), 4);
	return x;
}

inline std::uint16_t indexOf(const lumora::scene::CMeshBuffer& mb, std::uint32_t i)
{
	// i counts from the start of the index buffer, and the value comes back as stored, with no
	// base added.
	std::uint16_t v;
	std::memcpy(&v, static_cast<const std::uint8_t*>(mb.getPrimitiveStream().IndexBuffer->getData()) + 2 * i, 2);
	return v;
}

} // namespace batchtest

#endif

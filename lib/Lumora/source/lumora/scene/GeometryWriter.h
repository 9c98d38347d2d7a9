#ifndef LUMORA_SCENE_GEOMETRYWRITER_H
#define LUMORA_SCENE_GEOMETRYWRITER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/vector3d.h"
#include "lumora/scene/CMesh.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace scene
{

//! One generated mesh buffer and its mapped data while a shape writes it: an owned client index
//! buffer of 16-bit triangles and an owned client vertex buffer that the streams of the mask
//! share, interleaved in the default layout. Writes of an attribute the mask lacks are dropped;
//! reads of one answer zero. Mappings end when the writer goes.
class CGeometryWriter
{
public:
	CGeometryWriter(video::IVideoDriver* driver, std::uint32_t mask, std::uint32_t vertexCount, std::uint32_t indexCount);
	~CGeometryWriter();

	CGeometryWriter(const CGeometryWriter&) = delete;
	CGeometryWriter& operator=(const CGeometryWriter&) = delete;

	//! Maps the index data and the vertex data with the given accesses.
	void map(video::E_BUFFER_MAP_ACCESS indexAccess, video::E_BUFFER_MAP_ACCESS vertexAccess);
	void unmap();

	std::uint16_t* indices() { return Indices; }
	void setPosition(std::uint32_t vertex, const core::vector3d<float>& position);
	void setNormal(std::uint32_t vertex, const core::vector3d<float>& normal);
	void setTexCoord(std::uint32_t vertex, float u, float v);
	void setColor(std::uint32_t vertex, std::uint32_t color);
	core::vector3d<float> getPosition(std::uint32_t vertex) const;
	//! The first texture coordinate's u.
	float getTexCoordU(std::uint32_t vertex) const;
	bool hasTexCoord() const { return TexCoord != nullptr; }
	//! Copies one whole interleaved vertex.
	void copyVertex(std::uint32_t from, std::uint32_t to);

	const boost::intrusive_ptr<CMeshBuffer>& getBuffer() const { return Buffer; }
	//! A new mesh holding the buffer with the material and map, its box recalculated.
	boost::intrusive_ptr<CMesh> finish(const boost::intrusive_ptr<video::CMaterial>& material = nullptr,
									   const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map = nullptr);

private:
	std::uint8_t* at(const video::SVertexStream* stream, std::uint32_t vertex) const;

	boost::intrusive_ptr<CMeshBuffer> Buffer;
	boost::intrusive_ptr<video::IBuffer> VertexBuffer;
	const video::SVertexStream* Position = nullptr;
	const video::SVertexStream* Normal = nullptr;
	const video::SVertexStream* TexCoord = nullptr;
	const video::SVertexStream* Color = nullptr;
	std::uint32_t Stride = 0;
	std::uint16_t* Indices = nullptr;
	std::uint8_t* Vertices = nullptr;
};

} // namespace scene
} // namespace lumora

#endif

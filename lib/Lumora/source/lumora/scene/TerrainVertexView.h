#ifndef LUMORA_SCENE_TERRAINVERTEXVIEW_H
#define LUMORA_SCENE_TERRAINVERTEXVIEW_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/vector3d.h"
#include "lumora/scene/CMeshBuffer.h"

namespace lumora
{
namespace scene
{

//! The vertices of a terrain grid buffer while its one interleaved vertex buffer is mapped: float
//! positions, normals and texture coordinates and 32-bit colours by vertex index. Writes to a
//! stream the buffer lacks are dropped. The mapping ends when the view goes.
class CTerrainVertexView
{
public:
	//! Maps the CPU copy for writing, or for reading only; invalid when the buffer has no data.
	CTerrainVertexView(const CMeshBuffer& buffer, bool write);
	~CTerrainVertexView();

	CTerrainVertexView(const CTerrainVertexView&) = delete;
	CTerrainVertexView& operator=(const CTerrainVertexView&) = delete;

	bool isValid() const { return Data != nullptr; }
	std::uint32_t getVertexCount() const { return VertexCount; }
	//! The whole mapped block and its size in bytes.
	std::uint8_t* getData() const { return Data; }
	std::uint32_t getByteCount() const { return ByteCount; }

	core::vector3d<float> getPosition(std::uint32_t vertex) const { return readVector(PositionOffset, vertex); }
	void setPosition(std::uint32_t vertex, const core::vector3d<float>& position)
	{
		writeVector(PositionOffset, vertex, position);
	}
	bool hasNormal() const { return NormalOffset >= 0; }
	core::vector3d<float> getNormal(std::uint32_t vertex) const { return readVector(NormalOffset, vertex); }
	void setNormal(std::uint32_t vertex, const core::vector3d<float>& normal)
	{
		writeVector(NormalOffset, vertex, normal);
	}
	//! Set 0 or 1.
	bool hasTexCoord(std::uint32_t set) const { return TexCoordOffset[set] >= 0; }
	void setTexCoord(std::uint32_t set, std::uint32_t vertex, float u, float v);
	void getTexCoord(std::uint32_t set, std::uint32_t vertex, float& u, float& v) const;
	void setColor(std::uint32_t vertex, std::uint32_t color);

private:
	float* at(std::int32_t offset, std::uint32_t vertex) const;
	core::vector3d<float> readVector(std::int32_t offset, std::uint32_t vertex) const;
	void writeVector(std::int32_t offset, std::uint32_t vertex, const core::vector3d<float>& value);

	boost::intrusive_ptr<video::IBuffer> Buffer;
	std::uint8_t* Data = nullptr;
	std::uint32_t ByteCount = 0;
	std::uint32_t VertexCount = 0;
	std::uint32_t Stride = 0;
	std::int32_t PositionOffset = -1;
	std::int32_t NormalOffset = -1;
	std::int32_t TexCoordOffset[2] = {-1, -1};
	std::int32_t ColorOffset = -1;
};

} // namespace scene
} // namespace lumora

#endif

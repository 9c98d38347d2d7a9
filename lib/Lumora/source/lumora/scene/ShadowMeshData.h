#ifndef LUMORA_SCENE_SHADOWMESHDATA_H
#define LUMORA_SCENE_SHADOWMESHDATA_H

#include <cstdint>
#include <vector>

#include "lumora/core/vector3d.h"
#include "lumora/scene/CMeshBuffer.h"

namespace lumora
{
namespace scene
{

//! What a shadow volume reads of one mesh buffer: its positions and its triangle list, checked.
struct SShadowMeshData
{
	std::vector<core::vector3d<float>> Positions;
	//! Three per triangle, every one below the vertex count (any stored index width).
	std::vector<std::uint32_t> Indices;
	std::uint32_t VertexCount = 0;
};

//! Fills the data from the buffer (positions only when asked; the vertex count always). False
//! with a log line, and the data unusable, when the buffer is no triangle list, has no readable
//! float positions, or when its index data leaves its buffer or points past its vertices.
bool readShadowMeshData(const CMeshBuffer& buffer, bool withPositions, SShadowMeshData& data);

} // namespace scene
} // namespace lumora

#endif

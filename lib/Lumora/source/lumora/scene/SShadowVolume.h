#ifndef LUMORA_SCENE_SSHADOWVOLUME_H
#define LUMORA_SCENE_SSHADOWVOLUME_H

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/vector3d.h"
#include "lumora/scene/SSilhouette.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace scene
{

static_assert(sizeof(core::vector3d<float>) == 12, "volume vertices are three packed floats");

//! One light's volume over one mesh buffer, reused from frame to frame. Mesh vertex i owns volume
//! vertices 2i (near, on the mesh or pushed off it by the cap offset) and 2i + 1 (extruded).
//! Indices are 16-bit while the volume's vertices fit them, 32-bit beyond.
struct SShadowVolume
{
	std::unique_ptr<SSilhouette> silhouette;
	core::vector3d<float> lastLight = core::vector3d<float>(0, 0, 0);
	std::vector<core::vector3d<float>> vertices;
	//! The mesh positions the near vertices start from each build (caps never drift).
	std::vector<core::vector3d<float>> meshPositions;
	std::vector<std::uint16_t> indices16;
	std::vector<std::uint32_t> indices32;
	bool wideIndices = false;
	std::uint32_t indexCount = 0;
	std::uint32_t vertexCapacity = 0;
	boost::intrusive_ptr<video::CVertexStreams> vertexStreams;
	boost::intrusive_ptr<video::IBuffer> vertexBuffer, indexBuffer;
	video::CPrimitiveStream primitiveStream;
	//! Smallest vertex referenced and one past the largest; 0xFFFFFFFF and 0 when none.
	std::uint32_t minIndex = 0xFFFFFFFFu;
	std::uint32_t maxIndexBound = 0;
	//! The arrays were replaced since the driver buffers were pointed at them.
	bool reallocated = false;

	//! Indices the current array holds room for (24 per mesh triangle).
	std::size_t getIndexRoom() const { return wideIndices ? indices32.size() : indices16.size(); }
	std::uint32_t getIndex(std::uint32_t k) const { return wideIndices ? indices32[k] : indices16[k]; }
	void putIndex(std::uint32_t value)
	{
		if (wideIndices)
			indices32[indexCount++] = value;
		else
			indices16[indexCount++] = static_cast<std::uint16_t>(value);
	}
	void addRange(std::uint32_t low, std::uint32_t highBound)
	{
		minIndex = low < minIndex ? low : minIndex;
		maxIndexBound = highBound > maxIndexBound ? highBound : maxIndexBound;
	}
};

} // namespace scene
} // namespace lumora

#endif

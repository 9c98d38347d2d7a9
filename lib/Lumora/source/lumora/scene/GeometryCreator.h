#ifndef LUMORA_SCENE_GEOMETRYCREATOR_H
#define LUMORA_SCENE_GEOMETRYCREATOR_H

// Simple shapes built as meshes of one or two buffers. The first argument of each is the vertex
// attribute mask (which streams exist: Position always; the generators write Position,
// TexCoord0, Normal and Color0 where the mask has them), the second the driver that makes the
// buffers. Vertices are interleaved in one owned client buffer, indices are 16-bit triangles in
// another. Except the hill plane, the buffers get an empty material and map; the caller sets
// materials afterwards.

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/scene/IMesh.h"
#include "lumora/video/CImage.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace scene
{

//! A grid of tiles in the x-z plane centred on the origin, raised into hills (sin x cos z) unless
//! the hill height is 0; normals, when asked, per triangle (a flat plane's are (0, -1, 0)).
boost::intrusive_ptr<IMesh> createHillPlaneMesh(std::uint32_t mask, video::IVideoDriver* driver,
												const core::dimension2d<float>& tileSize,
												const core::dimension2d<std::uint32_t>& tileCount,
												const boost::intrusive_ptr<video::CMaterial>& material,
												const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map,
												float hillHeight, const core::dimension2d<float>& hillCount,
												const core::dimension2d<float>& textureRepeat);

//! Always null: terrains are built by their own node.
boost::intrusive_ptr<IMesh> createTerrainMesh(const boost::intrusive_ptr<video::CImage>& texture,
											  const boost::intrusive_ptr<video::CImage>& heightMap,
											  const core::dimension2d<float>& stretchSize, float maxHeight,
											  video::IVideoDriver* driver, const core::dimension2d<int>& blockSize,
											  bool debugBorders);

//! A cube of that edge length centred on the origin: 24 vertices, faces -Z, +X, +Z, -X, +Y, -Y.
boost::intrusive_ptr<IMesh> createCubeMesh(std::uint32_t mask, video::IVideoDriver* driver, float edgeLength);

//! A cone standing on the x-z plane with its apex at (oblique offset, length, 0) and a closed
//! bottom; 2t + 2 vertices. Null (logged) for a tesselation of 0.
boost::intrusive_ptr<IMesh> createConeMesh(std::uint32_t mask, video::IVideoDriver* driver, float radius, float length,
										   std::uint32_t tesselation, video::SColor topColor,
										   video::SColor bottomColor, float obliqueOffset);

//! A cylinder from y 0 to the length with a bottom cap, and a top cap when asked; 4t + 1 vertices
//! (4t + 2 with the top). Null (logged) for a tesselation of 0.
boost::intrusive_ptr<IMesh> createCylinderMesh(std::uint32_t mask, video::IVideoDriver* driver, float radius,
											   float length, std::uint32_t tesselation, video::SColor color,
											   bool closeTop, float obliqueOffset);

//! A sphere around the origin; fewer than 2 polygons either way become 2, and a count that would
//! pass 16-bit indices is cut down.
boost::intrusive_ptr<IMesh> createSphereMesh(std::uint32_t mask, video::IVideoDriver* driver, float radius,
											 std::uint32_t polyCountX, std::uint32_t polyCountY);

//! A cylinder shaft with a cone head on it, from y 0 to the total height; two buffers.
boost::intrusive_ptr<IMesh> createArrowMesh(std::uint32_t mask, video::IVideoDriver* driver,
											std::uint32_t shaftTesselation, std::uint32_t headTesselation,
											float totalHeight, float shaftHeight, float shaftRadius, float headRadius,
											video::SColor shaftColor, video::SColor headColor);

} // namespace scene
} // namespace lumora

#endif

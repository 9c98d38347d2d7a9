// The cube, the hill plane and the terrain stub; the round shapes are in GeometryRoundShapes.cpp
// and the sphere in GeometrySphere.cpp.
#include "lumora/scene/GeometryCreator.h"

#include <cmath>
#include <mutex>

#include "lumora/scene/GeometryWriter.h"
#include "lumora/video/CImage.h"

namespace lumora
{
namespace scene
{
namespace
{
constexpr float kPi = 3.1415927f;

// A corner of one face. Each cube corner occurs three times in the table, because the faces
// meeting there differ in normal and texture coordinates.
struct SCubeVertex
{
	core::vector3d<float> Position;
	core::vector3d<float> Normal;
	float U, V;
};

// The unit cube: faces -Z, +X, +Z, -X, +Y, -Y, four vertices each.
const SCubeVertex* unitCube()
{
	// Filled once on first use and shared by all later calls; call_once keeps two threads from
	// filling it together, and callers get it read-only.
	static SCubeVertex table[24];
	static std::once_flag built;
	std::call_once(built, [] {
		const float h = 0.5f;
		const SCubeVertex values[24] = {
			{{-h, -h, -h}, {0, 0, -1}, 1, 1}, {{-h, h, -h}, {0, 0, -1}, 1, 0}, {{h, h, -h}, {0, 0, -1}, 0, 0},
			{{h, -h, -h}, {0, 0, -1}, 0, 1},  {{h, -h, -h}, {1, 0, 0}, 1, 1},  {{h, h, -h}, {1, 0, 0}, 1, 0},
			{{h, h, h}, {1, 0, 0}, 0, 0},     {{h, -h, h}, {1, 0, 0}, 0, 1},   {{h, -h, h}, {0, 0, 1}, 1, 1},
			{{h, h, h}, {0, 0, 1}, 1, 0},     {{-h, h, h}, {0, 0, 1}, 0, 0},   {{-h, -h, h}, {0, 0, 1}, 0, 1},
			{{-h, -h, h}, {-1, 0, 0}, 1, 1},  {{-h, h, h}, {-1, 0, 0}, 1, 0},  {{-h, h, -h}, {-1, 0, 0}, 0, 0},
			{{-h, -h, -h}, {-1, 0, 0}, 0, 1}, {{h, h, h}, {0, 1, 0}, 1, 1},    {{h, h, -h}, {0, 1, 0}, 1, 0},
			{{-h, h, -h}, {0, 1, 0}, 0, 0},   {{-h, h, h}, {0, 1, 0}, 0, 1},   {{-h, -h, -h}, {0, -1, 0}, 1, 1},
			{{h, -h, -h}, {0, -1, 0}, 1, 0},  {{h, -h, h}, {0, -1, 0}, 0, 0},  {{-h, -h, h}, {0, -1, 0}, 0, 1}};
		for (int i = 0; i < 24; ++i)
			table[i] = values[i];
	});
	return table;
}

core::vector3d<float> triangleNormal(const core::vector3d<float>& a, const core::vector3d<float>& b,
									 const core::vector3d<float>& c)
{
	core::vector3d<float> normal = (c - a).crossProduct(b - a);
	// A triangle without area keeps its zero normal.
	if (normal.getLengthSQ() != 0)
		normal.normalize();
	return normal;
}
} // namespace

// Scales the unit cube about the origin, so an edge length of 2 spans -1 to 1 on each axis.
// Vertices are not shared between faces, which keeps the edges hard.
boost::intrusive_ptr<IMesh> createCubeMesh(std::uint32_t mask, video::IVideoDriver* driver, float edgeLength)
{
	CGeometryWriter writer(driver, mask, 24, 36);
	writer.map(video::EBMA_CPU_WRITE, video::EBMA_CPU_WRITE);
	const SCubeVertex* cube = unitCube();
	for (std::uint32_t i = 0; i < 24; ++i)
	{
		writer.setPosition(i, cube[i].Position * edgeLength);
		writer.setNormal(i, cube[i].Normal);
		writer.setTexCoord(i, cube[i].U, cube[i].V);
		writer.setColor(i, 0xFFFFFFFFu);
	}
	std::uint16_t* indices = writer.indices();
	for (std::uint16_t face = 0; face < 6; ++face)
	{
		// Splits each face along the diagonal from its first to its third vertex: face 2 starts at
		// 8 and gives 8, 9, 10 and 8, 10, 11.
		const std::uint16_t first = static_cast<std::uint16_t>(4 * face);
		const std::uint16_t quad[6] = {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
									   first, static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3)};
		for (int k = 0; k < 6; ++k)
			indices[6 * face + k] = quad[k];
	}
	return writer.finish();
}

// Builds a grid in the XZ plane centred on the origin, raised by a sine along X times a cosine
// along Z. Both tile counts must be above 0, as they divide the texture repeat.
boost::intrusive_ptr<IMesh> createHillPlaneMesh(std::uint32_t mask, video::IVideoDriver* driver,
												const core::dimension2d<float>& tileSize,
												const core::dimension2d<std::uint32_t>& tileCount,
												const boost::intrusive_ptr<video::CMaterial>& material,
												const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map,
												float hillHeight, const core::dimension2d<float>& hillCount,
												const core::dimension2d<float>& textureRepeat)
{
	// A hill count below 0.01, zero and negative ones included, becomes one hill wave across the
	// plane.
	const float countX = hillCount.Width < 0.01f ? 1.0f : hillCount.Width;
	const float countY = hillCount.Height < 0.01f ? 1.0f : hillCount.Height;
	const std::uint32_t w = tileCount.Width, h = tileCount.Height;
	// Neighbouring tiles share vertices: 2 x 3 tiles need 3 * 4 = 12 vertices and 36 indices.
	// Indices are 16 bits wide, so the grid may have at most 65536 vertices, which 255 x 255 tiles
	// reach exactly.
	CGeometryWriter writer(driver, mask, (w + 1) * (h + 1), 6 * w * h);
	writer.map(video::EBMA_WRITE_ONLY, video::EBMA_CPU_WRITE);

	const float halfWidth = tileSize.Width * static_cast<float>(w) * 0.5f;
	const float halfHeight = tileSize.Height * static_cast<float>(h) * 0.5f;
	const float stepU = textureRepeat.Width / static_cast<float>(w);
	const float stepV = textureRepeat.Height / static_cast<float>(h);
	float px = -halfWidth;
	float tu = 0;
	for (std::uint32_t x = 0; x <= w; ++x)
	{
		float pz = -halfHeight;
		float tv = 0;
		for (std::uint32_t y = 0; y <= h; ++y)
		{
			// Z runs fastest, so a step in X skips h + 1 vertices: with h = 3, x = 2 and y = 1
			// give vertex 9. The index loop below relies on the same numbering.
			const std::uint32_t v = x * (h + 1) + y;
			// px runs from -halfWidth to halfWidth, so the sine goes through countX full waves.
			// With countX 1 and halfWidth 10, px = 5 and pz = 0 give sin(pi/2) * cos(0), the full
			// hillHeight. A flat plane skips the division by the half sizes.
			const float py = hillHeight == 0.0f
								 ? 0.0f
								 : std::sin(countX * px * kPi / halfWidth) * std::cos(countY * pz * kPi / halfHeight) *
									   hillHeight;
			writer.setPosition(v, core::vector3d<float>(px, py, pz));
			writer.setTexCoord(v, tu, 1.0f - tv);
			writer.setColor(v, 0xFFFFFFFFu);
			pz += tileSize.Height;
			tv += stepV;
		}
		px += tileSize.Width;
		tu += stepU;
	}

	std::uint16_t* indices = writer.indices();
	std::uint32_t k = 0;
	for (std::uint32_t x = 0; x < w; ++x)
	{
		for (std::uint32_t y = 0; y < h; ++y)
		{
			const std::uint32_t v = x * (h + 1) + y;
			// Two triangles that share the diagonal from v + 1 to v + h + 1: with h = 3, tile 0
			// gives 0, 1, 4 and 1, 5, 4.
			const std::uint32_t corners[6] = {v, v + 1, v + h + 1, v + 1, v + h + 2, v + h + 1};
			for (std::uint32_t corner : corners)
				indices[k++] = static_cast<std::uint16_t>(corner);
		}
	}

	// Normals need the finished positions and indices, so they take a second pass, made only when
	// the mask asks for them.
	if (mask & (1u << video::EVA_NORMAL))
	{
		// This pass reads back what the first one wrote, so the buffers are mapped again with read
		// access and the index pointer is fetched anew.
		writer.map(video::EBMA_WRITE_ONLY, video::EBMA_READ_WRITE);
		indices = writer.indices();
		for (std::uint32_t i = 0; i < 6 * w * h; i += 3)
		{
			const std::uint16_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
			const core::vector3d<float> normal =
				triangleNormal(writer.getPosition(a), writer.getPosition(b), writer.getPosition(c));
			// Vertices are shared between triangles and the normals are not averaged: each one
			// ends with the normal of the last triangle that uses it.
			writer.setNormal(a, normal);
			writer.setNormal(b, normal);
			writer.setNormal(c, normal);
		}
	}
	return writer.finish(material, map);
}

boost::intrusive_ptr<IMesh> createTerrainMesh(const boost::intrusive_ptr<video::CImage>&,
											  const boost::intrusive_ptr<video::CImage>&, const core::dimension2d<float>&,
											  float, video::IVideoDriver*, const core::dimension2d<int>&, bool)
{
	return nullptr;
}

} // namespace scene
} // namespace lumora

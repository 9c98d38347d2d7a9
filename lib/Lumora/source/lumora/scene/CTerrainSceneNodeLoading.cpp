// Height-map loading of the terrain: grid, smoothing, normals and the render copy.
#include <algorithm>
#include <cstring>

#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CTerrainSceneNode.h"
#include "lumora/scene/TerrainVertexView.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
//! Most detail levels a patch size allows; 0 for sizes that are not clamped.
std::int32_t maxLODForPatchSize(std::int32_t patchSize)
{
	// A patch of 2^n + 1 vertices has 2^n cells a side, which can be halved n times: 17 vertices
	// make 16 cells and 4 levels.
	switch (patchSize)
	{
	case ETPS_9:
		return 3;
	case ETPS_17:
		return 4;
	case ETPS_33:
		return 5;
	case ETPS_65:
		return 6;
	case ETPS_129:
		return 7;
	default:
		return 0;
	}
}

//! Grid buffers are rewritten from the CPU (placement, indices every frame), so they stay client
//! buffers the driver reads at each draw.
boost::intrusive_ptr<video::IBuffer> makeClientBuffer(video::IVideoDriver& driver, video::E_BUFFER_TYPE type)
{
	// The buffer starts with no storage; giveVertexStorage and sizeIndexBuffer supply it through
	// reset once the sizes are known.
	return driver.createBuffer(type, video::EBU_CLIENT, 0, nullptr, true);
}

// Gives a mesh buffer zeroed room for vertexCount vertices, reusing the vertex buffer it has or
// laying out a new one from the attribute mask. False means no streams, no position stream, no
// buffer, or a size of zero or beyond 32 bits.
bool giveVertexStorage(video::IVideoDriver& driver, CMeshBuffer& buffer, std::uint32_t vertexCount)
{
	const boost::intrusive_ptr<video::CVertexStreams>& streams = buffer.getVertexStreams();
	if (!streams)
		return false;
	video::SVertexStream* position = streams->getStream(video::EVA_POSITION);
	if (position == streams->end())
		return false;
	boost::intrusive_ptr<video::IBuffer> vertices = position->Buffer;
	// One stride sizes the whole storage, so this counts on all attributes being interleaved in
	// the buffer that holds the position.
	std::uint32_t stride = position->getStep();
	if (!vertices)
	{
		vertices = makeClientBuffer(driver, video::EBT_VERTEX);
		if (!vertices)
			return false;
		stride = streams->setupStreams(vertices, streams->getAttributeMask());
	}
	// Widened before multiplying, so that the check below sees the real product; reset takes the
	// size as 32 bits.
	const std::size_t bytes = static_cast<std::size_t>(vertexCount) * stride;
	if (bytes == 0 || bytes > 0xFFFFFFFFu)
		return false;
	vertices->reset(static_cast<std::uint32_t>(bytes), new std::uint8_t[bytes](), true);
	streams->setVertexCount(vertexCount);
	buffer.getPrimitiveStream().VertexEnd = vertexCount;
	return true;
}

//! The normal of triangle (a, b, c) turned so that a flat grid gives (0, 1, 0); unnormalised
//! when it has no length.
core::vector3d<float> upNormal(const core::vector3d<float>& a, const core::vector3d<float>& b,
							   const core::vector3d<float>& c)
{
	// The sign flip makes the corner order irrelevant: (0,0,0), (0,0,1), (1,0,1) give (0,1,0), and
	// swapping the last two gives (0,-1,0), which is turned back.
	core::vector3d<float> normal = (b - a).crossProduct(c - a);
	if (normal.Y < 0)
		normal = -normal;
	const float length = normal.getLength();
	return length > 0 ? normal / length : normal;
}
} // namespace

bool CTerrainSceneNode::loadHeightMap(io::IReadFile* file, video::SColor vertexColor, std::int32_t smoothFactor)
{
	// Without a scene manager the driver is null, and the overload below then fails as it does for
	// an unreadable image.
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	return loadHeightMap(file, vertexColor, smoothFactor, driver);
}

// Builds the terrain in a fixed order: check the image, allocate both vertex buffers, fill the
// source grid, then derive normals, the render copy, patches and index storage from it. A null
// file returns false without a log line.
bool CTerrainSceneNode::loadHeightMap(io::IReadFile* file, video::SColor vertexColor, std::int32_t smoothFactor,
									  video::IVideoDriver* driver)
{
	if (file == nullptr)
		return false;
	const std::uint32_t startTime = os::Timer::getRealTime();
	// A null driver ends in a null image and returns below, so the driver can be dereferenced
	// after that check.
	video::CTextureManager* textures = driver != nullptr ? driver->getTextureManager() : nullptr;
	boost::intrusive_ptr<video::CImage> image = textures != nullptr ? textures->createImageFromFile(file) : nullptr;
	if (!image)
	{
		os::Printer::log("Unable to load heightmap.", ELL_INFORMATION);
		return false;
	}
	// Refused before anything changes, so a bad map leaves the terrain as it was.
	const core::dimension2d<int> dimension = image->getDimension();
	if (dimension.Width <= 0 || dimension.Height <= 0)
	{
		os::Printer::log("Heightmap is empty:", file->getFileName(), ELL_ERROR);
		return false;
	}
	if (dimension.Width != dimension.Height)
	{
		os::Printer::logf(ELL_ERROR, "Heightmap is not square (%dx%d): %s", dimension.Width, dimension.Height,
						  file->getFileName());
		return false;
	}
	// One pixel has no cells, and size - 1 would be a zero divisor in the texture coordinates.
	if (dimension.Width < 2)
	{
		os::Printer::log("Heightmap is too small for a grid:", file->getFileName(), ELL_ERROR);
		return false;
	}
	const std::uint32_t size = static_cast<std::uint32_t>(dimension.Width);
	// The finest index list (6 indices of 4 bytes per cell) must fit a buffer's 32-bit size.
	if (static_cast<std::uint64_t>(size - 1) * (size - 1) * 6 * 4 > 0xFFFFFFFFu)
	{
		// The largest side that passes is 13378, as 13377 * 13377 * 24 is 4294659096. This also
		// keeps size * size within 32 bits.
		os::Printer::logf(ELL_ERROR, "Heightmap is too large (%dx%d): %s", dimension.Width, dimension.Height,
						  file->getFileName());
		return false;
	}
	// The source keeps the unplaced grid, one unit between vertices; RenderBuffer gets the scaled
	// and moved copy.
	const boost::intrusive_ptr<CMeshBuffer> source = Mesh->getMeshBuffer(0);
	if (!giveVertexStorage(*driver, *source, size * size) || !giveVertexStorage(*driver, *RenderBuffer, size * size))
	{
		os::Printer::log("Terrain grid storage could not be made for", file->getFileName(), ELL_ERROR);
		return false;
	}
	HeightmapFileName = file->getFileName();
	TerrainSize = static_cast<std::int32_t>(size);
	const std::int32_t lodLimit = maxLODForPatchSize(PatchSize);
	// Only ever lowers MaxLOD; a smaller setting stays.
	if (lodLimit != 0 && MaxLOD > lodLimit)
		MaxLOD = lodLimit;
	video::CPrimitiveStream& primitives = RenderBuffer->getPrimitiveStream();
	// A later load reuses the index buffer. The 16-bit type is provisional, since sizeIndexBuffer
	// picks the width from the vertex count.
	if (!primitives.IndexBuffer)
	{
		primitives.IndexBuffer = makeClientBuffer(*driver, video::EBT_INDEX);
		primitives.IndexType = video::EIT_16BIT;
		primitives.PrimitiveType = video::EPT_TRIANGLES;
	}

	{
		// The block ends this view before smoothTerrain and calculateNormals open their own on the
		// same buffer.
		CTerrainVertexView grid(*source, true);
		const float last = static_cast<float>(size - 1);
		for (std::uint32_t r = 0; r < size; ++r)
			for (std::uint32_t c = 0; c < size; ++c)
			{
				const std::uint32_t vertex = r * size + c;
				// The first image coordinate runs against r: with size 3, row 0 reads 2 and row 2
				// reads 0. The u below is mirrored the same way, so a texture lies on the terrain
				// as the height map does.
				const video::SColor pixel = image->getPixel(size - 1 - r, c);
				// The weights add up to 1, so a grey pixel of 128 becomes a height of 128.
				const float height = 0.30f * static_cast<float>(pixel.getRed()) +
									 0.59f * static_cast<float>(pixel.getGreen()) +
									 0.11f * static_cast<float>(pixel.getBlue());
				grid.setPosition(vertex, core::vector3d<float>(static_cast<float>(r), height, static_cast<float>(c)));
				const float u = 1.0f - static_cast<float>(r) / last;
				const float v = static_cast<float>(c) / last;
				grid.setTexCoord(0, vertex, u, v);
				grid.setTexCoord(1, vertex, u, v);
				// A placeholder until calculateNormals runs on the final heights.
				grid.setNormal(vertex, core::vector3d<float>(0, 1, 0));
				grid.setColor(vertex, vertexColor.color);
			}
	}
	image = nullptr;
	// Normals depend on the smoothed heights, and the render copy takes over the normals, so these
	// three calls must stay in this order.
	smoothTerrain(*source, smoothFactor);
	calculateNormals(*source);
	copySourceToRender(false);
	calculateDistanceThresholds();
	createPatches();
	calculatePatchData();
	// copySourceToRender turns positions about this pivot, so it has to be set before a rotated
	// copy is made.
	RotationPivot = TerrainCenter;
	setRotation(TerrainRotation);
	sizeIndexBuffer();
	const double seconds = static_cast<double>(os::Timer::getRealTime() - startTime) / 1000.0;
	os::Printer::logf(ELL_INFORMATION, "Generated terrain data (%dx%d) in %.4f seconds", TerrainSize, TerrainSize,
					  seconds);
	return true;
}

// Each pass replaces every inner height by the mean of its four neighbours; the outer rows and
// columns keep theirs.
void CTerrainSceneNode::smoothTerrain(CMeshBuffer& buffer, std::int32_t smoothFactor) const
{
	const std::uint32_t size = static_cast<std::uint32_t>(TerrainSize);
	// A grid below 3 x 3 has no inner vertex.
	if (size < 3 || smoothFactor <= 0)
		return;
	CTerrainVertexView grid(buffer, true);
	auto height = [&](std::uint32_t r, std::uint32_t c) { return grid.getPosition(r * size + c).Y; };
	for (std::int32_t pass = 0; pass < smoothFactor; ++pass)
		for (std::uint32_t r = 1; r + 1 < size; ++r)
			for (std::uint32_t c = 1; c + 1 < size; ++c)
			{
				// The vertex's own height does not count: neighbours of 0, 4, 8 and 12 give 6
				// whatever it was. X and Z are kept.
				core::vector3d<float> position = grid.getPosition(r * size + c);
				// In place: neighbours smoothed earlier in this pass count with their new heights.
				position.Y = (height(r, c - 1) + height(r, c + 1) + height(r - 1, c) + height(r + 1, c)) / 4.0f;
				grid.setPosition(r * size + c, position);
			}
}

// Adds up two unit normals from each cell around a vertex and normalises the sum, so large and
// small triangles weigh the same. A corner has one such cell, an edge vertex two, an inner vertex
// four.
void CTerrainSceneNode::calculateNormals(CMeshBuffer& buffer) const
{
	CTerrainVertexView grid(buffer, true);
	if (!grid.hasNormal())
		return;
	const std::int32_t size = TerrainSize;
	auto at = [&](std::int32_t r, std::int32_t c) {
		return grid.getPosition(static_cast<std::uint32_t>(r * size + c));
	};
	for (std::int32_t r = 0; r < size; ++r)
		for (std::int32_t c = 0; c < size; ++c)
		{
			core::vector3d<float> sum(0, 0, 0);
			bool anyCell = false;
			// The four tests keep the lookups inside the grid, as at does no range check.
			if (r > 0 && c > 0)
			{
				sum += upNormal(at(r - 1, c - 1), at(r - 1, c), at(r, c));
				sum += upNormal(at(r - 1, c - 1), at(r, c - 1), at(r, c));
				anyCell = true;
			}
			if (r > 0 && c < size - 1)
			{
				sum += upNormal(at(r - 1, c), at(r - 1, c + 1), at(r, c + 1));
				sum += upNormal(at(r - 1, c), at(r, c + 1), at(r, c));
				anyCell = true;
			}
			if (r < size - 1 && c < size - 1)
			{
				sum += upNormal(at(r, c + 1), at(r, c), at(r + 1, c + 1));
				sum += upNormal(at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
				anyCell = true;
			}
			if (r < size - 1 && c > 0)
			{
				sum += upNormal(at(r, c - 1), at(r + 1, c - 1), at(r + 1, c));
				sum += upNormal(at(r, c - 1), at(r, c), at(r + 1, c));
				anyCell = true;
			}
			// Straight up stands in when there is no cell or the sum has no length to divide by.
			const float length = sum.getLength();
			grid.setNormal(static_cast<std::uint32_t>(r * size + c),
						   anyCell && length > 0 ? sum / length : core::vector3d<float>(0, 1, 0));
		}
}

// Places the source vertices in the render buffer. It starts from the untouched source each time,
// so repeated calls do not pile up scale or rotation.
void CTerrainSceneNode::copySourceToRender(bool rotate)
{
	const boost::intrusive_ptr<CMeshBuffer> source = Mesh->getMeshBuffer(0);
	if (!source)
		return;
	CTerrainVertexView from(*source, false);
	CTerrainVertexView to(*RenderBuffer, true);
	if (!from.isValid() || !to.isValid())
		return;
	// Copies whole vertices, which needs the same layout in both buffers. A rotated call skips
	// this and keeps the colours, normals and texture coordinates already there, so an unrotated
	// copy must come first.
	if (!rotate)
		std::memcpy(to.getData(), from.getData(), std::min(from.getByteCount(), to.getByteCount()));
	const core::CMatrix4<float> rotation = TerrainRotation.getMatrix();
	const std::uint32_t count = std::min(from.getVertexCount(), to.getVertexCount());
	for (std::uint32_t i = 0; i < count; ++i)
	{
		core::vector3d<float> position = from.getPosition(i) * TerrainScale + TerrainPosition;
		if (rotate)
		{
			// The pivot is subtracted after scaling and moving, so it is a point in placed
			// coordinates, not in grid units.
			position -= RotationPivot;
			rotation.rotateVect(position);
			position += RotationPivot;
		}
		to.setPosition(i, position);
	}
}

// Reserves indices for all patches at full detail and leaves the draw range empty. PatchCount and
// CalcPatchSize must already fit the current terrain.
void CTerrainSceneNode::sizeIndexBuffer()
{
	video::CPrimitiveStream& primitives = RenderBuffer->getPrimitiveStream();
	const std::uint32_t vertexCount = static_cast<std::uint32_t>(TerrainSize) * static_cast<std::uint32_t>(TerrainSize);
	// 255 x 255 gives 65025 vertices and 16-bit indices; 256 x 256 gives 65536 and needs 32-bit
	// ones.
	const bool wide = vertexCount >= 0xFFFF;
	// Two patches a side of 16 x 16 cells take 2 * 2 * 16 * 16 * 6 = 6144 indices, or 12288 bytes
	// at 16 bits.
	const std::size_t indexCount = static_cast<std::size_t>(PatchCount) * PatchCount * CalcPatchSize * CalcPatchSize * 6;
	const std::size_t bytes = indexCount * (wide ? 4 : 2);
	std::uint8_t* storage = bytes != 0 ? new std::uint8_t[bytes]() : nullptr;
	primitives.IndexBuffer->reset(static_cast<std::uint32_t>(bytes), storage, true);
	primitives.IndexOffset = 0;
	// Nothing is drawn until indices are written and counted.
	primitives.IndexCount = 0;
	primitives.VertexStart = 0;
	primitives.VertexEnd = vertexCount;
	primitives.IndexType = wide ? video::EIT_32BIT : video::EIT_16BIT;
	primitives.PrimitiveType = video::EPT_TRIANGLES;
}

} // namespace scene
} // namespace lumora

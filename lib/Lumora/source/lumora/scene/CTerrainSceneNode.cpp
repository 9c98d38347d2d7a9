/*
 * Covers the terrain's setup, placement, texture coordinates, drawing, attributes and cloning. The
 * node starts with empty grids that a height map load fills; a placement change is then stored and
 * applied to the render copy, while texture scaling writes to that copy directly. Drawing takes
 * its index count from the last index rebuild, so registration has to run before render for a
 * frame to show current levels. Attributes and clones carry the height map's file name, not its
 * heights, and get the grid by loading that file again.
 */
#include "lumora/scene/CTerrainSceneNode.h"

#include <algorithm>
#include <cmath>

#include "lumora/io/IAttributes.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/MeshBufferDrawing.h"
#include "lumora/scene/TerrainVertexView.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// Serves two tests on texture scales: whether one counts as zero, and whether it differs from the
// current one.
constexpr float kScaleTolerance = 1e-6f;
// Starting value of the remembered camera pose. It lies so far from a normal pose that the first
// level choice is not skipped as "camera unmoved".
constexpr float kFarAway = -99999.9f;

boost::intrusive_ptr<CMeshBuffer> makeGridBuffer(std::uint32_t mask)
{
	// There is no index buffer yet, so the index rebuild finds nothing to fill and leaves the draw
	// count at 0.
	return boost::intrusive_ptr<CMeshBuffer>(new CMeshBuffer(
		video::CVertexStreams::allocate(mask),
		video::CPrimitiveStream(nullptr, 0, 0, 0, 0, video::EIT_NONE, video::EPT_TRIANGLES)));
}
} // namespace

// Neighbouring patches share their border vertices, so a patch of 17 vertices spans 16 cells;
// CalcPatchSize holds that cell count. TerrainBox starts inverted, with its minimum above its
// maximum, so that it encloses nothing.
CTerrainSceneNode::CTerrainSceneNode(const boost::intrusive_ptr<io::IFileSystem>& fileSystem, std::int32_t id,
									 std::uint32_t vertexAttributeMask, std::int32_t maxLOD,
									 E_TERRAIN_PATCH_SIZE patchSize, const core::vector3d<float>& position,
									 const core::quaternion& rotation, const core::vector3d<float>& scale)
	: ISceneNode(id, position, rotation, scale), TerrainPosition(position), TerrainRotation(rotation),
	  RotationPivot(0, 0, 0), TerrainScale(scale), TerrainCenter(0, 0, 0), PatchSize(patchSize),
	  CalcPatchSize(patchSize - 1), MaxLOD(maxLOD),
	  TerrainBox(99999.9f, 99999.9f, 99999.9f, -99999.9f, -99999.9f, -99999.9f), Mesh(new CMesh),
	  RenderBuffer(makeGridBuffer(vertexAttributeMask)), OldCameraPosition(kFarAway, kFarAway, kFarAway),
	  OldCameraRotation(kFarAway, kFarAway, kFarAway), FileSystem(fileSystem)
{
	Mesh->addMeshBuffer(makeGridBuffer(vertexAttributeMask), nullptr, nullptr);
	setAutomaticCulling(EAC_OFF);
}

CTerrainSceneNode::~CTerrainSceneNode() = default;

void CTerrainSceneNode::setPosition(const core::vector3d<float>& position)
{
	TerrainPosition = position;
	applyTransformation();
	// Applying the transformation resets the patches to level 0 and recomputes their boxes.
	// Without this flag a still camera would skip the level choice and leave them at full detail.
	// The same holds for the two setters below.
	ForceRecalculation = true;
}

void CTerrainSceneNode::setRotation(const core::quaternion& rotation)
{
	TerrainRotation = rotation;
	applyTransformation();
	ForceRecalculation = true;
}

void CTerrainSceneNode::setScale(const core::vector3d<float>& scale)
{
	TerrainScale = scale;
	applyTransformation();
	ForceRecalculation = true;
}

void CTerrainSceneNode::scaleTexture(float resolution1, float resolution2)
{
	CTerrainVertexView grid(*RenderBuffer, true);
	// Two vertices per side are the least that work, since the steps below divide by size - 1. The
	// scales are remembered only once this check has passed.
	if (!grid.hasTexCoord(0) || TerrainSize < 2)
		return;
	TextureScale1 = resolution1;
	TextureScale2 = resolution2;
	const std::uint32_t size = static_cast<std::uint32_t>(TerrainSize);
	const float a = resolution1 / static_cast<float>(size - 1);
	const float b = resolution2 / static_cast<float>(size - 1);
	for (std::uint32_t r = 0; r < size; ++r)
		for (std::uint32_t c = 0; c < size; ++c)
		{
			const std::uint32_t vertex = r * size + c;
			// u falls with the row and v rises with the column. For size 5 and resolution1 2 the
			// step is 0.5, so row 4 gets u = -1 and column 4 gets v = 2: two repeats each way.
			const float u = 1.0f - static_cast<float>(r) * a, v = static_cast<float>(c) * a;
			grid.setTexCoord(0, vertex, u, v);
			if (resolution2 == 0.0f)
				grid.setTexCoord(1, vertex, u, v);
			else
				grid.setTexCoord(1, vertex, 1.0f - static_cast<float>(r) * b, static_cast<float>(c) * b);
		}
}

void CTerrainSceneNode::render(void* renderData)
{
	if (!isVisible() || SceneManager == nullptr || SceneManager->getActiveCamera() == nullptr ||
		Mesh->getMeshBufferCount() == 0)
		return;
	video::IVideoDriver* driver = SceneManager->getVideoDriver();
	if (driver == nullptr)
		return;
	driver->setTransform(video::ETS_WORLD, core::CMatrix4<float>());
	// Registration passes the non-null value 1 as render data; a call with null sets the world
	// matrix but draws nothing.
	if (renderData == nullptr)
		return;
	// The index buffer can be larger than what the current levels need, so the count of the last
	// rebuild limits the draw.
	RenderBuffer->getPrimitiveStream().IndexCount = IndicesToRender;
	drawMeshBuffer(driver, RenderBuffer, Mesh->getMaterial(0), Mesh->getMaterialVertexAttributeMap(0));
}

void CTerrainSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addString("Heightmap", HeightmapFileName.c_str(), false);
	out->addFloat("TextureScale1", TextureScale1, false);
	out->addFloat("TextureScale2", TextureScale2, false);
}

void CTerrainSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	const core::stringc name = in->getString("Heightmap");
	float scale1 = in->getFloat("TextureScale1");
	float scale2 = in->getFloat("TextureScale2");
	// An empty or unchanged name keeps the present grid, which avoids reading the same file again.
	if (!name.empty() && name != HeightmapFileName)
	{
		io::IReadFile* file = FileSystem ? FileSystem->createAndOpenFile(name.c_str()) : nullptr;
		if (file != nullptr)
		{
			loadHeightMap(file, video::SColor(0xFFFFFFFFu), 0);
			file->drop();
		}
		else
			os::Printer::log("could not open heightmap", name.c_str(), ELL_INFORMATION);
	}
	if (std::fabs(scale1) < kScaleTolerance)
		scale1 = 1.0f;
	if (std::fabs(scale2) < kScaleTolerance)
		scale2 = 1.0f;
	// Comes after the load because the coordinates are written into the grid, which has to exist
	// by then.
	if (std::fabs(scale1 - TextureScale1) > kScaleTolerance || std::fabs(scale2 - TextureScale2) > kScaleTolerance)
		scaleTexture(scale1, scale2);
	ISceneNode::deserializeAttributes(in, options);
}

ISceneNode* CTerrainSceneNode::clone()
{
	// The caller holds the copy: build it without a parent whatever this node has.
	auto* copy = new CTerrainSceneNode(FileSystem, getID(), RenderBuffer->getVertexStreams()->getAttributeMask(),
									   MaxLOD, static_cast<E_TERRAIN_PATCH_SIZE>(PatchSize), TerrainPosition,
									   TerrainRotation, TerrainScale);
	copy->cloneMembers(this);
	// The copy reads its heights from the file again with a smoothing factor of 0, so smoothing
	// applied to this node's grid is not carried over.
	io::IReadFile* file = FileSystem && !HeightmapFileName.empty()
							  ? FileSystem->createAndOpenFile(HeightmapFileName.c_str())
							  : nullptr;
	if (file != nullptr)
	{
		// Hands over this node's driver directly, so the load does not have to find one through
		// the copy.
		copy->loadHeightMap(file, video::SColor(0xFFFFFFFFu), 0,
							SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr);
		file->drop();
	}
	copy->scaleTexture(TextureScale1, TextureScale2);
	// The load may have failed or left a different buffer count, so only indices present in both
	// meshes are copied.
	const std::uint32_t shared = std::min(Mesh->getMeshBufferCount(), copy->Mesh->getMeshBufferCount());
	for (std::uint32_t i = 0; i < shared; ++i)
		copy->Mesh->setMaterial(i, Mesh->getMaterial(i), Mesh->getMaterialVertexAttributeMap(i));
	return copy;
}

CTerrainSceneNode* CTerrainSceneNode::clone(ISceneNode* newParent)
{
	ISceneNode* parent = newParent != nullptr ? newParent : Parent;
	auto* copy = static_cast<CTerrainSceneNode*>(clone());
	if (parent != nullptr)
	{
		parent->addChild(copy);
		// The parent has taken its own reference in addChild, so the creation reference can go.
		// Dropping it first would destroy the copy before it was attached.
		copy->drop();
	}
	return copy;
}

} // namespace scene
} // namespace lumora

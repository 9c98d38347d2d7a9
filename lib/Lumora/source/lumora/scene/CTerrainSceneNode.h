#ifndef LUMORA_SCENE_CTERRAINSCENENODE_H
#define LUMORA_SCENE_CTERRAINSCENENODE_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/lumoraString.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/ETerrainPatchSize.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace io
{
class IReadFile;
}
namespace video
{
class IVideoDriver;
}
namespace scene
{

//! A square height-map terrain drawn as patches whose level of detail drops with the distance to
//! the active camera, with the borders between levels stitched so no cracks open. It keeps the
//! source grid (vertex (r, c) at (r, height, c), unscaled) in its mesh and a render copy placed by
//! the terrain's own position, rotation and scale, which is drawn with an identity world matrix;
//! the node base's transformation is not used. Each frame with an active camera the node picks
//! the patch levels (skipped while the camera stays within the deltas) and rebuilds the index
//! list. Empty (nothing drawn) until a height map loads. Culling off.
class CTerrainSceneNode : public ISceneNode
{
public:
	//! One square of the grid: its level (-1: not drawn), box, centre and the four neighbours
	//! (null at the border).
	struct SPatch
	{
		std::int32_t CurrentLOD = -1;
		core::aabbox3d<float> Box;
		core::vector3d<float> Center;
		SPatch* PreviousRow = nullptr;
		SPatch* NextRow = nullptr;
		SPatch* NextColumn = nullptr;
		SPatch* PreviousColumn = nullptr;
	};

	//! Empty grid buffers with the vertex-attribute mask; the source buffer joins the mesh with no
	//! material. The file system reopens height maps named by attributes and clones.
	CTerrainSceneNode(const boost::intrusive_ptr<io::IFileSystem>& fileSystem, std::int32_t id,
					  std::uint32_t vertexAttributeMask, std::int32_t maxLOD, E_TERRAIN_PATCH_SIZE patchSize,
					  const core::vector3d<float>& position = core::vector3d<float>(0, 0, 0),
					  const core::quaternion& rotation = core::quaternion(),
					  const core::vector3d<float>& scale = core::vector3d<float>(1, 1, 1));
	~CTerrainSceneNode() override;

	//! Builds the grid from the image's grey values (0.30 R + 0.59 G + 0.11 B, 0 to 255), smooths
	//! it factor times and computes normals, through the texture manager of the scene manager's
	//! driver. False with a log line for a null file, an image that does not decode, is empty, is
	//! smaller than 2 x 2, not square or too large for 32-bit index storage; the terrain then keeps
	//! what it had.
	bool loadHeightMap(io::IReadFile* file, video::SColor vertexColor = video::SColor(0xFFFFFFFFu),
					   std::int32_t smoothFactor = 0);

	std::uint32_t getType() const override { return ESNT_TERRAIN; }
	const core::aabbox3d<float>& getBoundingBox() const override { return TerrainBox; }
	std::uint32_t getMaterialCount() const override { return Mesh->getMeshBufferCount(); }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override
	{
		return Mesh->getMaterial(index);
	}

	//! The terrain's own placement; setting one rewrites the render grid and forces the next
	//! level choice. The node base's transformation stays as it is.
	const core::vector3d<float>& getPosition() const override { return TerrainPosition; }
	const core::quaternion& getRotation() const override { return TerrainRotation; }
	const core::vector3d<float>& getScale() const override { return TerrainScale; }
	void setPosition(const core::vector3d<float>& position) override;
	void setRotation(const core::quaternion& rotation) override;
	void setScale(const core::vector3d<float>& scale) override;

	//! Texture coordinates repeat resolution1 times (set 0) and resolution2 times (set 1, or set
	//! 0's values when resolution2 is 0) across the grid; nothing without texture coordinates.
	void scaleTexture(float resolution1 = 1.0f, float resolution2 = 0.0f);

	//! With an active camera: registers (automatic pass, render data 1), picks the patch levels
	//! and rebuilds the indices; always true.
	bool onRegisterSceneNode() override;
	//! Draws the render grid with the indices of the last rebuild and the material of buffer 0.
	void render(void* renderData) override;

	//! Writes the node base, "Heightmap", "TextureScale1" and "TextureScale2".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Loads a new "Heightmap" through the file system (logged when it does not open), rescales the
	//! texture coordinates (a scale of 0 reads as 1), then reads the node base.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! A terrain with this one's id, mask, level count, patch size, placement, base members, height
	//! map, texture scales and materials, added under newParent (this node's parent when null; the
	//! clone then holds only the parent's reference). Without a parent the caller holds it.
	virtual CTerrainSceneNode* clone(ISceneNode* newParent);
	//! An unattached clone the caller holds.
	ISceneNode* clone() override;
	const boost::intrusive_ptr<CMeshBuffer>& getRenderBuffer() const { return RenderBuffer; }

	//! The source grid; its buffer 0 material is the one the terrain draws with.
	const boost::intrusive_ptr<CMesh>& getMesh() const { return Mesh; }
	std::int32_t getTerrainSize() const { return TerrainSize; }
	std::int32_t getPatchSize() const { return PatchSize; }
	std::int32_t getPatchCount() const { return PatchCount; }
	std::int32_t getMaxLOD() const { return MaxLOD; }
	const std::vector<SPatch>& getPatches() const { return Patches; }
	//! Level of patch (row, column), or -1 outside the grid.
	std::int32_t getCurrentLOD(std::int32_t patchRow, std::int32_t patchColumn) const;
	//! Sets a patch's level by hand (for custom level choices); ignored outside the grid.
	void setCurrentLOD(std::int32_t patchRow, std::int32_t patchColumn, std::int32_t lod);
	const std::vector<double>& getLODDistanceThresholds() const { return LODDistanceThresholds; }
	std::uint32_t getIndicesToRender() const { return IndicesToRender; }
	const core::stringc& getHeightmapFileName() const { return HeightmapFileName; }
	float getTextureScale1() const { return TextureScale1; }
	float getTextureScale2() const { return TextureScale2; }
	//! The grid index a patch uses for its local vertex (vX, vZ), moved onto a coarser
	//! neighbour's vertices along a shared border.
	std::uint32_t getIndex(std::int32_t patchColumn, std::int32_t patchRow, std::int32_t patchIndex, std::int32_t vX,
						   std::int32_t vZ) const;
	//! Writes the indices of every drawn patch at its level into the render index buffer.
	void preRenderIndicesCalculations();

private:
	bool loadHeightMap(io::IReadFile* file, video::SColor vertexColor, std::int32_t smoothFactor,
					   video::IVideoDriver* driver);
	//! Storage for size x size vertices in both grids and the render index buffer.
	bool prepareBuffers(video::IVideoDriver& driver, std::uint32_t vertexCount);
	void smoothTerrain(CMeshBuffer& buffer, std::int32_t smoothFactor) const;
	void calculateNormals(CMeshBuffer& buffer) const;
	void copySourceToRender(bool rotate);
	void sizeIndexBuffer();
	void applyTransformation();
	void calculateDistanceThresholds();
	void createPatches();
	void calculatePatchData();
	//! The level choice; false when the camera stayed within the deltas.
	bool preRenderLODCalculations();
	template <typename TIndex>
	std::uint32_t writeIndices(TIndex* indices, std::uint32_t capacity) const;

	std::int32_t TerrainSize = 0;
	core::vector3d<float> TerrainPosition;
	core::quaternion TerrainRotation;
	core::vector3d<float> RotationPivot;
	core::vector3d<float> TerrainScale;
	core::vector3d<float> TerrainCenter;
	std::int32_t PatchSize;
	std::int32_t CalcPatchSize;
	std::int32_t PatchCount = 0;
	std::int32_t MaxLOD;
	core::aabbox3d<float> TerrainBox;
	std::vector<double> LODDistanceThresholds;
	std::vector<SPatch> Patches;
	boost::intrusive_ptr<CMesh> Mesh;
	boost::intrusive_ptr<CMeshBuffer> RenderBuffer;
	std::uint32_t IndicesToRender = 0;
	bool OverrideDistanceThreshold = false;
	bool UseDefaultRotationPivot = true;
	bool ForceRecalculation = false;
	core::vector3d<float> OldCameraPosition;
	core::vector3d<float> OldCameraRotation;
	float OldCameraFOV = 0.0f;
	float CameraMovementDelta = 10.0f;
	float CameraRotationDelta = 1.0f;
	float CameraFOVDelta = 0.1f;
	float TextureScale1 = 1.0f;
	float TextureScale2 = 1.0f;
	core::stringc HeightmapFileName;
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
};

} // namespace scene
} // namespace lumora

#endif

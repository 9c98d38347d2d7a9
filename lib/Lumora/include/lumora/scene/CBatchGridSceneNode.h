#ifndef LUMORA_SCENE_CBATCHGRIDSCENENODE_H
#define LUMORA_SCENE_CBATCHGRIDSCENENODE_H

#include <cstdint>
#include <vector>

#include "lumora/core/dimension2d.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CStreamedBatchSceneNode.h"
#include "lumora/scene/SViewVolume.h"

namespace lumora
{
namespace scene
{

//! A batch node that bins its mesh's segments into a regular grid over its bounding box, in the
//! plane at right angles to an up axis, and each frame looks only at the cells under the view
//! frustum: cells wholly inside add all their segments, cells that straddle the frustum test each
//! segment. A segment in several cells is added once a frame. Built over the plain batch node and
//! over the streamed one, with identical code. Main thread only.
template <class Base>
class CBatchGridSceneNode : public Base
{
public:
	//! Grid size, up axis (0 x, 1 y, 2 z; 3 none yet; other values count as 0), node id and
	//! mesh. The grid is built by postCompile; the node culls as "frustum_box".
	template <class MeshPointer>
	CBatchGridSceneNode(core::dimension2d<std::uint32_t> gridSize, std::int32_t upAxis, std::int32_t id,
						const MeshPointer& mesh)
		: Base(id, mesh)
	{
		initialise(gridSize, upAxis);
	}
	~CBatchGridSceneNode() override;

	//! The base attributes, then "UpAxis", "GridWidth" and "GridHeight".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! A new up axis rebuilds the lists with the current origins; a new grid size rebuilds the cells.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	//! The grid culling pass; always true.
	bool onRegisterSceneNode() override;
	//! 'bgsn'.
	std::uint32_t getType() const override { return 0x6E736762u; }
	//! The base's, then the axis ranges from the node's box and the grid.
	void postCompile() override;
	//! (Re)fills the cells from the mesh; no grid (logged) for a zero extent or grid size.
	void buildGrid();

	//! The cells of column a and row b (b + a * GridHeight); empty when no grid is built.
	const std::vector<CBatchMesh::SSegment*>* getCell(std::uint32_t a, std::uint32_t b) const
	{
		return a < GridWidth && b < GridHeight && !Cells.empty() ? &Cells[b + a * GridHeight] : nullptr;
	}

	std::uint32_t GridWidth = 0;
	std::uint32_t GridHeight = 0;
	std::int32_t UpAxis = 3;
	std::uint32_t AxisA = 0;
	std::uint32_t AxisB = 0;
	float OriginA = 0;
	float OriginB = 0;
	float ExtentA = 0;
	float ExtentB = 0;
	std::vector<std::vector<CBatchMesh::SSegment*>> Cells; // empty: no grid
	std::vector<std::uint16_t> SegmentCounters;            // two per segment id, for the streaming node

protected:
	void initialise(core::dimension2d<std::uint32_t> gridSize, std::int32_t upAxis);
	//! AxisA and AxisB from an up axis of 0, 1 or 2; other values leave them.
	void chooseAxes(std::int32_t upAxis);
	//! Adds a cell's segments; with a culling type of 2 or 8 each one is tested first.
	void addCell(const std::vector<CBatchMesh::SSegment*>& cell, std::int32_t test, const SViewVolume& frustum);
	void scanRows(std::int32_t culling, const SViewVolume& frustum, std::int32_t a0, std::int32_t b0, std::int32_t a1,
				  std::int32_t b1);
};

extern template class CBatchGridSceneNode<CBatchSceneNode>;
extern template class CBatchGridSceneNode<CStreamedBatchSceneNode>;

} // namespace scene
} // namespace lumora

#endif

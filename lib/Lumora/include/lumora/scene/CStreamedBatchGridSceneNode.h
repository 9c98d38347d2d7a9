#ifndef LUMORA_SCENE_CSTREAMEDBATCHGRIDSCENENODE_H
#define LUMORA_SCENE_CSTREAMEDBATCHGRIDSCENENODE_H

#include <cstdint>
#include <vector>

#include "lumora/core/vector3d.h"
#include "lumora/scene/CBatchGridSceneNode.h"
#include "lumora/scene/CStreamedBatchSceneNode.h"
#include "lumora/scene/IGridCellListener.h"
#include "lumora/scene/IGridCellVisitor.h"
#include "lumora/scene/SViewVolume.h"

namespace lumora
{
namespace scene
{

//! The streamed grid node that keeps a square window of cells around a position resident: cells
//! that come into the window are prefetched, cells that leave a larger window are released. A
//! segment listed in several cells is counted per active cell (ActiveCount, SegmentCounters[2 id])
//! and released with its last one; EnterCount (SegmentCounters[2 id + 1]) counts the cells of one
//! update that list it, so it is prefetched once and never released in an update that enters it.
//! Main thread only; the mesh's loader runs the cycles.
class CStreamedBatchGridSceneNode : public CBatchGridSceneNode<CStreamedBatchSceneNode>
{
public:
	//! A cell: column x, row y.
	struct SCell
	{
		std::int32_t X;
		std::int32_t Y;
		bool operator==(const SCell& other) const { return X == other.X && Y == other.Y; }
	};
	//! A rectangle in cell units.
	struct SCellRect
	{
		float X0, Y0, X1, Y1;
	};

	CStreamedBatchGridSceneNode(core::dimension2d<std::uint32_t> gridSize, std::int32_t upAxis, std::int32_t id,
								const boost::intrusive_ptr<CStreamedBatchMesh>& mesh);
	~CStreamedBatchGridSceneNode() override;

	//! Whether the window counts the segment; the segment's Enabled byte.
	virtual bool isSegmentStreamable(CBatchMesh::SSegment& segment);
	//! Whether the window may release the segment when its last cell leaves; always.
	virtual bool canReleaseSegment(std::uint32_t segmentId);

	//! One window update around position (first two components): cells within radius of it are
	//! prefetched, cells beyond radius + margin released. Nothing happens while the loader works,
	//! or when no cell changed (LastPosition then stays, so small moves add up). The callbacks go
	//! to the mesh's end. True when a streaming cycle ran.
	bool updateStreaming(const SViewVolume& frustum, const core::vector3df& position, float radius, float margin,
						 IGridCellListener* listener, CStreamedBatchMesh::SegmentCallback onLoaded, void* onLoadedData,
						 CStreamedBatchMesh::SegmentCallback onReleased, void* onReleasedData);

	//! Visits the cells of rect row by row: those outside excluded as new, the others as kept.
	//! Bounds convert toward zero below and up above; an empty rectangle visits nothing.
	static void walkCells(const SCellRect& rect, const SCellRect& excluded, IGridCellVisitor& visitor,
						  std::int32_t gridWidth, std::int32_t gridHeight);

	bool isCellActive(std::int32_t x, std::int32_t y) const;
	std::uint32_t getActiveCellCount() const;
	std::uint16_t getActiveCount(std::uint32_t segmentId) const;
	std::uint16_t getEnterCount(std::uint32_t segmentId) const;
	const std::vector<SCell>& getCellsToPrefetch() const { return CellsToPrefetch; }
	const std::vector<SCell>& getCellsToRelease() const { return CellsToRelease; }
	const core::vector3df& getLastPosition() const { return LastPosition; }
	//! Cycles go to the mesh's worker (the default) or run inline on the caller.
	void setThreadedLoading(bool threaded) { ThreadedLoading = threaded; }

protected:
	//! Takes a cell whose bit is clear into the window. Every entering cell is taken: cells behind
	//! the camera are loaded too, so nothing pops in when it turns.
	class CPrefetchVisitor : public IGridCellVisitor
	{
	public:
		explicit CPrefetchVisitor(CStreamedBatchGridSceneNode& node) : Node(&node) {}
		void visitNewCell(std::int32_t x, std::int32_t y, std::int32_t gridWidth, std::int32_t gridHeight) override;
		void visitKeptCell(std::int32_t x, std::int32_t y, std::int32_t gridWidth, std::int32_t gridHeight) override;
		SViewVolume Frustum; // of the update, for a node that wants to look at it

	private:
		CStreamedBatchGridSceneNode* Node;
	};
	//! Takes an active cell that left the release window out of it.
	class CReleaseVisitor : public IGridCellVisitor
	{
	public:
		explicit CReleaseVisitor(CStreamedBatchGridSceneNode& node) : Node(&node) {}
		void visitNewCell(std::int32_t x, std::int32_t y, std::int32_t gridWidth, std::int32_t gridHeight) override;
		void visitKeptCell(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

	private:
		CStreamedBatchGridSceneNode* Node;
	};

	//! The window of half-size r around (x, y) in cell units.
	SCellRect windowRect(float x, float y, float r) const;
	//! Bit index of an in-grid cell, or -1.
	std::int64_t cellBit(std::int32_t x, std::int32_t y) const;
	const std::vector<CBatchMesh::SSegment*>* gridCell(const SCell& cell) const;
	std::uint16_t* counters(const CBatchMesh::SSegment& segment);

	CPrefetchVisitor PrefetchVisitor{*this};
	CReleaseVisitor ReleaseVisitor{*this};
	std::vector<SCell> CellsToPrefetch;
	std::vector<SCell> CellsToRelease;
	core::vector3df LastPosition;
	std::vector<bool> ActiveCells; // bit x + y * GridWidth
	bool ThreadedLoading = true;
};

} // namespace scene
} // namespace lumora

#endif

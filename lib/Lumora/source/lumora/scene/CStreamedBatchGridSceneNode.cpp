/*
 * Keeps the segments of a batch mesh loaded around a moving position. A window of grid cells
 * follows the position; updateStreaming compares it with the window of the last applied position
 * and collects the cells that entered and left. ActiveCells remembers which cells count as inside,
 * and a pair of counters for a segment tells in how many active cells it lies and how many entries
 * still wait to be handled. Loads and releases are requested between the mesh's begin and end,
 * after which LastPosition moves on.
 */
#include "lumora/scene/CStreamedBatchGridSceneNode.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace scene
{
namespace
{
//! A cell bound converted toward zero (or up), kept within one cell of the grid so far-away or
//! infinite positions convert safely; cells outside the grid are skipped by the visitors anyway.
std::int32_t cellBound(float value, bool up, std::int32_t n)
{
	// NaN is the value that fails comparison with itself. With -1 for both bounds the range comes
	// out empty.
	if (!(value == value))
		return -1;
	// Clamping precedes the cast because converting an out-of-range float to an integer is
	// undefined. With n = 8, a lower bound of 2.7 becomes 2, an upper one of 2.2 becomes 3, and
	// 1e30 becomes 9.
	const float limit = float(n) + 1.0f;
	const float clamped = value < -1.0f ? -1.0f : (value > limit ? limit : value);
	return static_cast<std::int32_t>(up ? std::ceil(clamped) : std::trunc(clamped));
}

// The id itself travels as the pointer value; it is a key, not an address to read from.
void* segmentKey(std::uint32_t id) { return reinterpret_cast<void*>(std::uintptr_t(id)); }
} // namespace

// LastPosition starts so far away that its window holds no cell, which makes the whole first
// window new and leaves nothing to release.
CStreamedBatchGridSceneNode::CStreamedBatchGridSceneNode(core::dimension2d<std::uint32_t> gridSize, std::int32_t upAxis,
														 std::int32_t id, const boost::intrusive_ptr<CStreamedBatchMesh>& mesh)
	: CBatchGridSceneNode<CStreamedBatchSceneNode>(gridSize, upAxis, id, mesh),
	  LastPosition(-FLT_MAX, -FLT_MAX, -FLT_MAX), ActiveCells(std::size_t(GridWidth) * GridHeight, false)
{
	if (std::uint64_t(GridWidth) * GridHeight > 0xFFFF)
		os::Printer::logf(ELL_WARNING, "Streamed batch grid: %u x %u cells, more than a segment's counters can count",
						  unsigned(GridWidth), unsigned(GridHeight));
}

CStreamedBatchGridSceneNode::~CStreamedBatchGridSceneNode() = default;

bool CStreamedBatchGridSceneNode::isSegmentStreamable(CBatchMesh::SSegment& segment) { return segment.Enabled != 0; }

bool CStreamedBatchGridSceneNode::canReleaseSegment(std::uint32_t) { return true; }

// Maps a cell to its place in ActiveCells, row by row: in a grid 10 wide, cell (3, 2) is 23. The
// size test at the end also covers a grid resized before updateStreaming has refitted the bits.
std::int64_t CStreamedBatchGridSceneNode::cellBit(std::int32_t x, std::int32_t y) const
{
	if (x < 0 || y < 0 || std::uint32_t(x) >= GridWidth || std::uint32_t(y) >= GridHeight)
		return -1;
	const std::int64_t bit = std::int64_t(x) + std::int64_t(y) * GridWidth;
	return std::size_t(bit) < ActiveCells.size() ? bit : -1;
}

bool CStreamedBatchGridSceneNode::isCellActive(std::int32_t x, std::int32_t y) const
{
	const std::int64_t bit = cellBit(x, y);
	return bit >= 0 && ActiveCells[std::size_t(bit)];
}

std::uint32_t CStreamedBatchGridSceneNode::getActiveCellCount() const
{
	std::uint32_t count = 0;
	for (bool active : ActiveCells)
		count += active ? 1u : 0u;
	return count;
}

std::uint16_t CStreamedBatchGridSceneNode::getActiveCount(std::uint32_t segmentId) const
{
	return 2 * std::size_t(segmentId) + 1 < SegmentCounters.size() ? SegmentCounters[2 * std::size_t(segmentId)] : 0;
}

std::uint16_t CStreamedBatchGridSceneNode::getEnterCount(std::uint32_t segmentId) const
{
	return 2 * std::size_t(segmentId) + 1 < SegmentCounters.size() ? SegmentCounters[2 * std::size_t(segmentId) + 1] : 0;
}

// Points at a segment's pair: [0] counts its active cells, [1] its entries not yet handled.
// Segment 3 uses elements 6 and 7. An id without a pair gives null.
std::uint16_t* CStreamedBatchGridSceneNode::counters(const CBatchMesh::SSegment& segment)
{
	return 2 * std::size_t(segment.Id) + 1 < SegmentCounters.size() ? &SegmentCounters[2 * std::size_t(segment.Id)] : nullptr;
}

const std::vector<CBatchMesh::SSegment*>* CStreamedBatchGridSceneNode::gridCell(const SCell& cell) const
{
	// The window numbers cells (column, row); the grid keeps them column-major.
	return cell.X >= 0 && cell.Y >= 0 ? getCell(std::uint32_t(cell.X), std::uint32_t(cell.Y)) : nullptr;
}

void CStreamedBatchGridSceneNode::CPrefetchVisitor::visitNewCell(std::int32_t x, std::int32_t y, std::int32_t, std::int32_t)
{
	const std::int64_t bit = Node->cellBit(x, y);
	if (bit < 0 || Node->ActiveCells[std::size_t(bit)])
		return;
	// Setting the bit together with queueing keeps an active cell from being queued, and its
	// segments counted, a second time.
	Node->ActiveCells[std::size_t(bit)] = true;
	Node->CellsToPrefetch.push_back({x, y});
}

void CStreamedBatchGridSceneNode::CPrefetchVisitor::visitKeptCell(std::int32_t x, std::int32_t y, std::int32_t gridWidth,
																  std::int32_t gridHeight)
{
	// A cell in both windows can still be inactive: both are measured with the current radius, so
	// after it grows, the old window may include cells that were not entered before.
	visitNewCell(x, y, gridWidth, gridHeight);
}

void CStreamedBatchGridSceneNode::CReleaseVisitor::visitNewCell(std::int32_t x, std::int32_t y, std::int32_t, std::int32_t)
{
	const std::int64_t bit = Node->cellBit(x, y);
	if (bit < 0 || !Node->ActiveCells[std::size_t(bit)])
		return;
	Node->ActiveCells[std::size_t(bit)] = false;
	Node->CellsToRelease.push_back({x, y});
}

void CStreamedBatchGridSceneNode::walkCells(const SCellRect& rect, const SCellRect& excluded, IGridCellVisitor& visitor,
											std::int32_t gridWidth, std::int32_t gridHeight)
{
	// A rect without extent, such as a window of radius 0, could otherwise still round out to a
	// cell.
	if (rect.X1 - rect.X0 == 0 && rect.Y1 - rect.Y0 == 0)
		return;
	const std::int32_t x0 = cellBound(rect.X0, false, gridWidth), x1 = cellBound(rect.X1, true, gridWidth);
	const std::int32_t y0 = cellBound(rect.Y0, false, gridHeight), y1 = cellBound(rect.Y1, true, gridHeight);
	const std::int32_t ex0 = cellBound(excluded.X0, false, gridWidth), ex1 = cellBound(excluded.X1, true, gridWidth);
	const std::int32_t ey0 = cellBound(excluded.Y0, false, gridHeight), ey1 = cellBound(excluded.Y1, true, gridHeight);
	for (std::int32_t y = y0; y < y1; ++y)
		for (std::int32_t x = x0; x < x1; ++x)
		{
			// Bounds are half-open. Columns from 2.3 to 4.1 give 2, 3 and 4; on a row where
			// columns 3 to 5 are excluded, 2 is new while 3 and 4 are kept.
			if (y < ey0 || y >= ey1 || x < ex0 || x >= ex1)
				visitor.visitNewCell(x, y, gridWidth, gridHeight);
			else
				visitor.visitKeptCell(x, y, gridWidth, gridHeight);
		}
}

CStreamedBatchGridSceneNode::SCellRect CStreamedBatchGridSceneNode::windowRect(float x, float y, float r) const
{
	// World units become cell units: with origin 0, extent 100 and 10 columns, x = 35 and r = 10
	// give 2.5 to 4.5, so columns 2 to 4.
	const float w = float(GridWidth), h = float(GridHeight);
	return {(x - r - OriginA) * w / ExtentA, (y - r - OriginB) * h / ExtentB, (x + r - OriginA) * w / ExtentA,
			(y + r - OriginB) * h / ExtentB};
}

bool CStreamedBatchGridSceneNode::updateStreaming(const SViewVolume& frustum, const core::vector3df& position, float radius,
												  float margin, IGridCellListener* listener,
												  CStreamedBatchMesh::SegmentCallback onLoaded, void* onLoadedData,
												  CStreamedBatchMesh::SegmentCallback onReleased, void* onReleasedData)
{
	CStreamedBatchMesh* mesh = getStreamedMesh();
	// While the loader is busy nothing changes here; as LastPosition stays too, a later call still
	// picks up the whole move.
	if (mesh == nullptr || Cells.empty() || !mesh->tryLoaderIdle())
		return false;
	if (ActiveCells.size() != std::size_t(GridWidth) * GridHeight)
	{
		// The grid was resized under the window: start again with no active cell.
		ActiveCells.assign(std::size_t(GridWidth) * GridHeight, false);
		LastPosition.set(-FLT_MAX, -FLT_MAX, -FLT_MAX);
	}
	CellsToPrefetch.clear();
	CellsToRelease.clear();
	const auto width = std::int32_t(GridWidth), height = std::int32_t(GridHeight);

	PrefetchVisitor.Frustum = frustum;
	walkCells(windowRect(position.X, position.Y, radius), windowRect(LastPosition.X, LastPosition.Y, radius), PrefetchVisitor,
			  width, height);
	// Cells enter at radius but leave at radius + margin, so a position wavering across a cell
	// border does not load and drop the same cells in turn.
	const float outer = radius + margin;
	walkCells(windowRect(LastPosition.X, LastPosition.Y, outer), windowRect(position.X, position.Y, outer), ReleaseVisitor,
			  width, height);
	if (CellsToPrefetch.empty() && CellsToRelease.empty())
		return false;

	// The node's index room stays as postCompile sized it: begin zeroes what it is given.
	std::uint32_t solidRoom = MaxSolidIndexCount, transparentRoom = MaxTransparentIndexCount;
	mesh->begin(solidRoom, transparentRoom);
	// Entries are counted before releases. A segment lying in both an entering and a leaving cell
	// goes from 1 to 2 active here and back to 1 in the next pass, and so stays loaded.
	for (const SCell& cell : CellsToPrefetch)
	{
		if (listener != nullptr)
			listener->onCellEntered(cell.X, cell.Y);
		if (const auto* segments = gridCell(cell))
			for (CBatchMesh::SSegment* s : *segments)
			{
				std::uint16_t* count = counters(*s);
				if (count == nullptr || !isSegmentStreamable(*s))
					continue;
				// Stops at 65535, since wrapping to 0 would read as a segment in no active cell.
				if (count[0] < 0xFFFF)
					++count[0];
				if (count[1] < 0xFFFF)
					++count[1];
			}
	}
	for (const SCell& cell : CellsToRelease)
	{
		if (listener != nullptr)
			listener->onCellLeft(cell.X, cell.Y);
		if (const auto* segments = gridCell(cell))
			for (CBatchMesh::SSegment* s : *segments)
			{
				std::uint16_t* count = counters(*s);
				if (count == nullptr)
					continue;
				// Leaving the last active cell releases the segment, unless an entry still waits.
				// A segment that canReleaseSegment holds back just loses the count.
				if (canReleaseSegment(s->Id) && count[0] == 1 && count[1] == 0)
				{
					mesh->release(segmentKey(s->Id));
					count[0] = 0;
				}
				else if (count[0] != 0)
					--count[0];
			}
	}
	for (const SCell& cell : CellsToPrefetch)
		if (const auto* segments = gridCell(cell))
			for (CBatchMesh::SSegment* s : *segments)
			{
				std::uint16_t* count = counters(*s);
				if (count == nullptr || count[1] == 0)
					continue;
				// The request goes out on the last waiting entry: a segment in three entering
				// cells counts 3, 2, 1 and is prefetched once, or not at all when already
				// resident.
				if (count[1] == 1 && !mesh->isResident(s->Id))
					mesh->prefetch(segmentKey(s->Id));
				--count[1];
			}
	// A negative batch count would turn huge as an unsigned value, hence the floor of 0.
	mesh->end(std::uint32_t(std::max(SolidBatchCount, 0)), solidRoom, transparentRoom, ThreadedLoading, onLoaded,
			  onLoadedData, onReleased, onReleasedData);
	LastPosition = position;
	return true;
}

} // namespace scene
} // namespace lumora

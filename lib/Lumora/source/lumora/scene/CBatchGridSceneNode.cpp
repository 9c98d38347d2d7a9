/*
 * Sorts the segments of a batch mesh into a two-dimensional grid of cells laid over the node's
 * box, so that registration looks only at cells the camera's frustum can reach. postCompile
 * measures the box and builds the grid; while Cells is empty, registration does nothing.
 * Registration turns the frustum's box into a range of cells, takes them whole or scans them row
 * by row against the planes, and then registers the solid and transparent batches. Cells hold raw
 * pointers to the mesh's segment records, so the grid must be rebuilt after anything that moves
 * those records.
 */
#include "lumora/scene/CBatchGridSceneNode.h"

#include <algorithm>
#include <cmath>

#include "lumora/io/IAttributes.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ECullingTypes.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/SegmentIntersectors.h"

namespace lumora
{
namespace scene
{
namespace
{
float gridAxisValue(const core::vector3d<float>& v, std::uint32_t axis) { return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z; }

float& gridAxisRef(core::vector3d<float>& v, std::uint32_t axis) { return axis == 0 ? v.X : axis == 1 ? v.Y : v.Z; }

//! A cell coordinate rounded down or up and clamped to [0, n]; 0 for a value that is no number.
std::int32_t gridCellBound(double value, bool up, std::uint32_t n)
{
	// Both limits are applied before the conversion, because converting a double outside the
	// integer's range is undefined. The negated test catches negative values and NaN together.
	const double rounded = up ? std::ceil(value) : std::floor(value);
	if (!(rounded >= 0))
		return 0;
	return rounded > double(n) ? std::int32_t(n) : std::int32_t(rounded);
}

//! The cells [c0, c1) a range covers on one axis; a range of zero size lies in the cell holding it.
void gridCellSpan(float lo, float hi, float origin, float extent, std::uint32_t n, std::int32_t& c0, std::int32_t& c1)
{
	// With origin 0, extent 100 and 10 cells, the range 25 to 47 scales to 2.5 and 4.7 and gives
	// c0 2 and c1 5, so cells 2, 3 and 4. A range wholly outside the grid ends with c0 == c1 and
	// covers no cell.
	const double scale = double(n) / double(extent);
	const double from = (double(lo) - origin) * scale, to = (double(hi) - origin) * scale;
	c0 = gridCellBound(from, false, n);
	c1 = gridCellBound(to, true, n);
	if (lo == hi && c0 == c1 && from >= 0 && from <= double(n))
	{
		// A point on a cell border rounds to the same number both ways: in that grid 30 gives 3
		// and 3, widened to cell 3. At the far edge 100 gives 10 and 10, and the last cell, 9,
		// takes it.
		if (c0 < std::int32_t(n))
			c1 = c0 + 1;
		else
			c0 = c1 - 1;
	}
}

enum E_GRID_CELL_CLASS
{
	// Inside speaks for the three planes tested; the cell may still cross one of the others.
	EGCC_INSIDE,
	EGCC_STRADDLING,
	EGCC_OUTSIDE
};

//! A cell box against the far, left and right planes (indices 0, 2, 3), in that order.
E_GRID_CELL_CLASS classifyGridCell(const core::aabbox3d<float>& box, const core::plane3d<float>* planes)
{
	bool straddles = false;
	for (int index : {0, 2, 3})
	{
		const core::plane3d<float>& plane = planes[index];
		const core::vector3d<float>& n = plane.Normal;
		// A positive plane value means outside. This corner has the lowest value of the box, so if
		// even it is positive the whole box is outside; the farthest corner has the highest and
		// shows whether some part sticks out.
		const core::vector3d<float> nearest(n.X >= 0 ? box.MinEdge.X : box.MaxEdge.X, n.Y >= 0 ? box.MinEdge.Y : box.MaxEdge.Y,
											n.Z >= 0 ? box.MinEdge.Z : box.MaxEdge.Z);
		const core::vector3d<float> farthest(n.X >= 0 ? box.MaxEdge.X : box.MinEdge.X, n.Y >= 0 ? box.MaxEdge.Y : box.MinEdge.Y,
											 n.Z >= 0 ? box.MaxEdge.Z : box.MinEdge.Z);
		if (n.dotProduct(nearest) + plane.D > 0)
			return EGCC_OUTSIDE;
		if (n.dotProduct(farthest) + plane.D > 0)
			straddles = true;
	}
	return straddles ? EGCC_STRADDLING : EGCC_INSIDE;
}
} // namespace

// An upAxis of 3 leaves UpAxis and the grid axes as they are, and buildGrid refuses to build while
// UpAxis is 3. Other values than 1 and 2 count as 0.
template <class Base>
void CBatchGridSceneNode<Base>::initialise(core::dimension2d<std::uint32_t> gridSize, std::int32_t upAxis)
{
	GridWidth = gridSize.Width;
	GridHeight = gridSize.Height;
	if (upAxis != 3)
	{
		UpAxis = upAxis == 1 || upAxis == 2 ? upAxis : 0;
		chooseAxes(UpAxis);
	}
	// The grid itself waits for postCompile: before it the node has no box to lay it over.
	this->setAutomaticCulling(EAC_FRUSTUM_BOX);
}

template <class Base>
CBatchGridSceneNode<Base>::~CBatchGridSceneNode() = default;

// The grid lies on the two axes that are not upAxis. Since the three indices add up to 3, scanRows
// can work the up axis out from the other two. Another value leaves the axes unchanged.
template <class Base>
void CBatchGridSceneNode<Base>::chooseAxes(std::int32_t upAxis)
{
	switch (upAxis)
	{
	case 2: AxisA = 0, AxisB = 1; break;
	case 1: AxisA = 0, AxisB = 2; break;
	case 0: AxisA = 1, AxisB = 2; break;
	default: break;
	}
}

template <class Base>
void CBatchGridSceneNode<Base>::buildGrid()
{
	const boost::intrusive_ptr<CBatchMesh>& mesh = this->Mesh;
	if (!mesh || mesh->getMeshBufferCount() == 0)
		return;
	// The extents are tested as "not greater than 0" so that NaN is refused as well; gridCellSpan
	// divides by them.
	if (!(ExtentA > 0) || !(ExtentB > 0) || GridWidth == 0 || GridHeight == 0 || UpAxis == 3)
	{
		os::Printer::log("Batch grid not built: the node's box or the grid has no size", ELL_WARNING);
		Cells.clear();
		return;
	}
	// With an unchanged cell count the lists are emptied in place, which keeps their memory for
	// the refill.
	if (Cells.size() != std::size_t(GridWidth) * GridHeight)
		Cells.assign(std::size_t(GridWidth) * GridHeight, {});
	else
		for (auto& cell : Cells)
			cell.clear();
	const std::uint32_t count = mesh->getSegmentCount();
	for (std::uint32_t p = 0; p < count; ++p)
	{
		CBatchMesh::SSegment* s = mesh->getSegmentAt(p);
		if (s == nullptr || s->Box == nullptr)
			continue;
		std::int32_t a0, a1, b0, b1;
		gridCellSpan(gridAxisValue(s->Box->MinEdge, AxisA), gridAxisValue(s->Box->MaxEdge, AxisA), OriginA, ExtentA, GridWidth, a0, a1);
		gridCellSpan(gridAxisValue(s->Box->MinEdge, AxisB), gridAxisValue(s->Box->MaxEdge, AxisB), OriginB, ExtentB, GridHeight, b0, b1);
		// Cell (a, b) is stored at b + a * GridHeight: with a height of 8, cell (2, 3) is at 19. A
		// segment that spans several cells is entered in each of them.
		for (std::int32_t a = a0; a < a1; ++a)
			for (std::int32_t b = b0; b < b1; ++b)
				Cells[std::size_t(b) + std::size_t(a) * GridHeight].push_back(s);
	}
	SegmentCounters.assign(2 * std::size_t(count), 0);
}

// The base goes first, because the box is read right after it; origin and extent must be set
// before buildGrid, which scales by them.
template <class Base>
void CBatchGridSceneNode<Base>::postCompile()
{
	Base::postCompile();
	const core::aabbox3d<float>& box = this->getBoundingBox();
	OriginA = gridAxisValue(box.MinEdge, AxisA);
	ExtentA = gridAxisValue(box.MaxEdge, AxisA) - OriginA;
	OriginB = gridAxisValue(box.MinEdge, AxisB);
	ExtentB = gridAxisValue(box.MaxEdge, AxisB) - OriginB;
	buildGrid();
}

template <class Base>
void CBatchGridSceneNode<Base>::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	Base::serializeAttributes(out, options);
	out->addInt("UpAxis", UpAxis, false);
	out->addInt("GridWidth", std::int32_t(GridWidth), false);
	out->addInt("GridHeight", std::int32_t(GridHeight), false);
}

template <class Base>
void CBatchGridSceneNode<Base>::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	Base::deserializeAttributes(in, options);
	if (in->existsAttribute("UpAxis") && in->getInt("UpAxis") != UpAxis)
	{
		UpAxis = in->getInt("UpAxis");
		chooseAxes(UpAxis);
		buildGrid();
	}
	const bool sized = in->existsAttribute("GridWidth") && in->existsAttribute("GridHeight");
	// The size is taken only when both attributes are present, and a negative number becomes 0
	// before the unsigned conversion would make it huge.
	const auto width = sized ? std::uint32_t(std::max(0, in->getInt("GridWidth"))) : GridWidth;
	const auto height = sized ? std::uint32_t(std::max(0, in->getInt("GridHeight"))) : GridHeight;
	if (width != GridWidth || height != GridHeight)
	{
		GridWidth = width;
		GridHeight = height;
		// Without a built grid the new size is just stored for postCompile to use. The swap gives
		// the old lists' memory back, where clear would keep it.
		if (!Cells.empty())
		{
			std::vector<std::vector<CBatchMesh::SSegment*>>().swap(Cells);
			buildGrid();
		}
	}
}

template <class Base>
void CBatchGridSceneNode<Base>::addCell(const std::vector<CBatchMesh::SSegment*>& cell, std::int32_t test,
										const SViewVolume& frustum)
{
	// A segment entered in several cells can come up more than once in a registration; one already
	// stamped with this tick is passed over. With test 0 there is no box test at all.
	const auto tick = static_cast<std::uint32_t>(os::Timer::TickCount);
	for (CBatchMesh::SSegment* s : cell)
	{
		if (s->LastVisibleTick == tick || !this->isSegmentVisible(*s))
			continue;
		if (test == 2 && s->Box != nullptr && !SFrustumBoxIntersector(frustum).intersects(*s->Box))
			continue;
		if (test == 8 && s->Box != nullptr && !SFrustumBoxIntersector3(frustum).intersects(*s->Box))
			continue;
		this->listSegment(0, *s);
	}
}

template <class Base>
void CBatchGridSceneNode<Base>::scanRows(std::int32_t culling, const SViewVolume& frustum, std::int32_t a0, std::int32_t b0,
										 std::int32_t a1, std::int32_t b1)
{
	// The planes in cell units: a point (a, b) evaluates as the world point it stands for.
	core::plane3d<float> planes[SViewVolume::VF_PLANE_COUNT];
	for (int i = 0; i < SViewVolume::VF_PLANE_COUNT; ++i)
	{
		planes[i] = frustum.planes[i];
		// D must take in the origin before the normal is scaled. With origin 100, cells 20 wide, a
		// normal of 1 and D -150, D becomes -50 and the normal 20: cell coordinate 3 gives 10, as
		// does the world value 160. The scaled normals are no longer unit length, so only the sign
		// of a result counts.
		planes[i].D += gridAxisValue(planes[i].Normal, AxisA) * OriginA + gridAxisValue(planes[i].Normal, AxisB) * OriginB;
		gridAxisRef(planes[i].Normal, AxisA) *= ExtentA / float(GridWidth);
		gridAxisRef(planes[i].Normal, AxisB) *= ExtentB / float(GridHeight);
	}
	const core::aabbox3d<float>& nodeBox = this->getBoundingBox();
	const std::uint32_t up = 3 - AxisA - AxisB;
	core::aabbox3d<float> cellBox;
	// The up axis is not divided: each cell is as tall as the node's box and stays in world units
	// there.
	gridAxisRef(cellBox.MinEdge, up) = gridAxisValue(nodeBox.MinEdge, up);
	gridAxisRef(cellBox.MaxEdge, up) = gridAxisValue(nodeBox.MaxEdge, up);
	for (std::int32_t a = a0; a < a1; ++a)
	{
		gridAxisRef(cellBox.MinEdge, AxisA) = float(a);
		gridAxisRef(cellBox.MaxEdge, AxisA) = float(a + 1);
		bool met = false;
		for (std::int32_t b = b0; b < b1; ++b)
		{
			gridAxisRef(cellBox.MinEdge, AxisB) = float(b);
			gridAxisRef(cellBox.MaxEdge, AxisB) = float(b + 1);
			const E_GRID_CELL_CLASS kind = classifyGridCell(cellBox, planes);
			if (kind == EGCC_OUTSIDE)
			{
				// Along a row the cells that are not outside form one unbroken run, as the planes
				// bound a convex region, so the first outside cell after the run ends the row.
				if (met)
					break;
				continue;
			}
			met = true;
			// Segments of a cell inside the tested planes skip their own box test; those of a
			// straddling cell get the one culling names.
			addCell(Cells[std::size_t(b) + std::size_t(a) * GridHeight], kind == EGCC_INSIDE ? 0 : culling, frustum);
		}
	}
}

template <class Base>
bool CBatchGridSceneNode<Base>::onRegisterSceneNode()
{
	if (!this->isVisible() || Cells.empty())
		return true;
	this->beginRegistration();
	this->clearVisibleSegments();
	CSceneManager* manager = this->getSceneManager();
	// Culling must be enabled here: it is switched off below for the length of the registration
	// and set back to true at the end, so a return added in between would leave it off.
	if (manager == nullptr || !manager->isCullingEnabled() || this->BatchStates.size() != this->Mesh->getMeshBufferCount() ||
		manager->isCulled(this))
		return true;
	const ICameraSceneNode* camera = manager->getActiveCamera();
	if (camera == nullptr)
		return true;
	manager->setCullingEnabled(false);
	const SViewVolume& frustum = camera->getViewFrustum();
	const core::aabbox3d<float>& box = frustum.boundingBox;
	// With origin -50, extent 100 and 20 cells, a frustum from -12 to 31 gives 7.6 and 16.2, so
	// cells 7 to 16. A frustum beside the grid gives an empty range.
	const double scaleA = double(GridWidth) / ExtentA, scaleB = double(GridHeight) / ExtentB;
	const std::int32_t a0 = gridCellBound((gridAxisValue(box.MinEdge, AxisA) - double(OriginA)) * scaleA, false, GridWidth);
	const std::int32_t a1 = gridCellBound((gridAxisValue(box.MaxEdge, AxisA) - double(OriginA)) * scaleA, true, GridWidth);
	const std::int32_t b0 = gridCellBound((gridAxisValue(box.MinEdge, AxisB) - double(OriginB)) * scaleB, false, GridHeight);
	const std::int32_t b1 = gridCellBound((gridAxisValue(box.MaxEdge, AxisB) - double(OriginB)) * scaleB, true, GridHeight);
	const std::int32_t culling = this->SegmentCulling;
	switch (culling)
	{
	// These modes take every cell the frustum's box touches without testing planes or segment
	// boxes.
	case 0:
	case 1:
	case 4:
		for (std::int32_t a = a0; a < a1; ++a)
			for (std::int32_t b = b0; b < b1; ++b)
				addCell(Cells[std::size_t(b) + std::size_t(a) * GridHeight], 0, frustum);
		break;
	case 2:
	case 8: scanRows(culling, frustum, a0, b0, a1, b1); break;
	default: break;
	}
	if (!this->RegisterSolidBatchesOnce)
		this->registerSolidBatches();
	else if (this->updateInfo(0, static_cast<std::uint32_t>(std::max(this->SolidBatchCount, 0))) > 0)
		manager->registerNodeForRendering(this, nullptr, nullptr, static_cast<E_SCENE_NODE_RENDER_PASS>(3), nullptr,
										  ISceneNode::kOwnRenderingLayer);
	this->registerTransparentBatches();
	manager->setCullingEnabled(true);
	return true;
}

// The member templates are defined here and not in the header, so a further base class needs its
// own line to link.
template class CBatchGridSceneNode<CBatchSceneNode>;
template class CBatchGridSceneNode<CStreamedBatchSceneNode>;

} // namespace scene
} // namespace lumora

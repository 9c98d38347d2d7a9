// Patches, level-of-detail choice and the stitched index rebuild of the terrain.
#include <cmath>

#include "lumora/core/lumoraMath.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CTerrainSceneNode.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/SViewVolume.h"
#include "lumora/scene/TerrainVertexView.h"

namespace lumora
{
namespace scene
{
namespace
{
//! Degrees wrapped into [0, 360).
float wrapDegrees(double degrees)
{
	// fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
	double wrapped = std::fmod(degrees, 360.0);
	if (wrapped < 0)
		wrapped += 360.0;
	return static_cast<float>(wrapped);
}

bool boxesOverlap(const core::aabbox3d<float>& a, const core::aabbox3d<float>& b)
{
	// Boxes that merely touch count as overlapping, so a patch on the edge of the frustum's box is
	// still drawn.
	return a.MinEdge.X <= b.MaxEdge.X && a.MinEdge.Y <= b.MaxEdge.Y && a.MinEdge.Z <= b.MaxEdge.Z &&
		   a.MaxEdge.X >= b.MinEdge.X && a.MaxEdge.Y >= b.MinEdge.Y && a.MaxEdge.Z >= b.MinEdge.Z;
}

//! Lowers value to a multiple of the coarser neighbour's step along a shared border.
void snapToNeighbour(const CTerrainSceneNode::SPatch* neighbour, std::int32_t ownLOD, std::int32_t& value)
{
	// Only the finer side of a border moves. A missing neighbour, or an undrawn one at level -1,
	// leaves the value as it is.
	if (neighbour == nullptr || neighbour->CurrentLOD <= ownLOD)
		return;
	const std::int32_t step = 1 << neighbour->CurrentLOD;
	// Beside a level 2 neighbour the step is 4, so 7 becomes 4 while 8 stays. Both patches then
	// use the same border vertices.
	value -= value % step;
}
} // namespace

void CTerrainSceneNode::calculateDistanceThresholds()
{
	if (OverrideDistanceThreshold)
		return;
	LODDistanceThresholds.clear();
	const double patch = static_cast<double>(PatchSize);
	for (std::int32_t i = 0; i < MaxLOD; ++i)
	{
		// The integer division widens the spacing: levels 0 to 4 get multipliers 1, 2, 4, 5 and 7.
		const double multiplier = static_cast<double>(i + 1 + i / 2);
		// Thresholds are squared distances, matching the squared distance they are compared with.
		// With patch size 17 and scale 1, level 1 starts at 4 * 289 = 1156, which is 34 units
		// away.
		LODDistanceThresholds.push_back(multiplier * multiplier * patch * patch * TerrainScale.X * TerrainScale.Z);
	}
}

void CTerrainSceneNode::createPatches()
{
	// A terrain of 129 vertices with 16 cells per patch gives 128 / 16 = 8 patches per side. The
	// division counts whole patches only.
	PatchCount = CalcPatchSize > 0 ? (TerrainSize - 1) / CalcPatchSize : 0;
	// Replaces every patch, which voids old neighbour pointers and leaves the new ones null until
	// calculatePatchData links them.
	Patches.assign(static_cast<std::size_t>(PatchCount) * PatchCount, SPatch());
	for (SPatch& patch : Patches)
	{
		patch.Box = core::aabbox3d<float>(-1, -1, -1, 1, 1, 1);
		patch.Center = core::vector3d<float>(0, 0, 0);
	}
}

void CTerrainSceneNode::calculatePatchData()
{
	TerrainBox = core::aabbox3d<float>(999999.9f, 999999.9f, 999999.9f, -999999.9f, -999999.9f, -999999.9f);
	// Reads the render copy, not the source grid, so boxes and centres are in the placed space
	// where the camera is compared with them.
	CTerrainVertexView grid(*RenderBuffer, false);
	for (std::int32_t pr = 0; pr < PatchCount; ++pr)
		for (std::int32_t pc = 0; pc < PatchCount; ++pc)
		{
			SPatch& patch = Patches[static_cast<std::size_t>(pr) * PatchCount + pc];
			patch.CurrentLOD = 0;
			patch.Box = core::aabbox3d<float>(1e30f, 1e30f, 1e30f, -1e30f, -1e30f, -1e30f);
			// Both loops include the far border row and column, which also belong to the next
			// patch, so adjacent boxes meet without a gap.
			for (std::int32_t r = pr * CalcPatchSize; r <= (pr + 1) * CalcPatchSize; ++r)
				for (std::int32_t c = pc * CalcPatchSize; c <= (pc + 1) * CalcPatchSize; ++c)
					patch.Box.addInternalPoint(grid.getPosition(static_cast<std::uint32_t>(r * TerrainSize + c)));
			TerrainBox.addInternalBox(patch.Box);
			patch.Center = patch.Box.getCenter();
			auto link = [&](std::int32_t row, std::int32_t column) -> SPatch* {
				if (row < 0 || column < 0 || row >= PatchCount || column >= PatchCount)
					return nullptr;
				// These pointers lead into Patches itself and hold only while the vector is not
				// resized or reassigned.
				return &Patches[static_cast<std::size_t>(row) * PatchCount + column];
			};
			patch.PreviousRow = link(pr - 1, pc);
			patch.NextRow = link(pr + 1, pc);
			patch.NextColumn = link(pr, pc + 1);
			patch.PreviousColumn = link(pr, pc - 1);
		}
	TerrainCenter = TerrainBox.getCenter();
	if (UseDefaultRotationPivot)
		RotationPivot = TerrainCenter;
}

void CTerrainSceneNode::applyTransformation()
{
	if (Mesh->getMeshBufferCount() == 0)
		return;
	// The order matters: patch boxes are measured from the render vertices this call writes. The
	// thresholds depend on the scale and have to be refreshed whenever it changes.
	copySourceToRender(true);
	calculateDistanceThresholds();
	calculatePatchData();
}

bool CTerrainSceneNode::onRegisterSceneNode()
{
	if (SceneManager == nullptr || SceneManager->getActiveCamera() == nullptr)
		return true;
	preRenderLODCalculations();
	// Runs even when the level choice was skipped, so levels set by hand through setCurrentLOD
	// reach the index buffer. They last until the next choice overwrites them.
	preRenderIndicesCalculations();
	ForceRecalculation = false;
	return true;
}

bool CTerrainSceneNode::preRenderLODCalculations()
{
	// Registration precedes the early return below, because the terrain has to be drawn in frames
	// that keep their old levels too.
	SceneManager->registerNodeForRendering(this, Mesh->getMaterial(0), reinterpret_cast<void*>(1), ESNRP_AUTOMATIC,
										   nullptr, kOwnRenderingLayer);
	ICameraSceneNode* camera = SceneManager->getActiveCamera();
	const core::vector3d<float> position = camera->getAbsolutePosition();
	const core::vector3d<float> target = camera->getTarget();
	const double dx = target.X - position.X, dy = target.Y - position.Y, dz = target.Z - position.Z;
	// Yaw is 0 when looking along +Z and 90 along +X. Pitch is 0 for a level view, 90 straight
	// down and 270 straight up.
	const float yaw = wrapDegrees(std::atan2(dx, dz) * core::RADTODEG64);
	const float pitch = wrapDegrees(std::atan2(std::sqrt(dx * dx + dz * dz), dy) * core::RADTODEG64 - 90.0);
	const float fov = camera->getFOV();
	if (!ForceRecalculation)
	{
		const core::vector3d<float> moved = position - OldCameraPosition;
		if (std::fabs(pitch - OldCameraRotation.X) < CameraRotationDelta &&
			std::fabs(yaw - OldCameraRotation.Y) < CameraRotationDelta && std::fabs(moved.X) < CameraMovementDelta &&
			std::fabs(moved.Y) < CameraMovementDelta && std::fabs(moved.Z) < CameraMovementDelta &&
			std::fabs(fov - OldCameraFOV) < CameraFOVDelta)
			return false;
	}
	// The pose is saved only when levels are chosen, so small moves add up. With a delta of 10,
	// steps of 4 along X measure 4, 8 and then 12, and the third triggers a new choice.
	OldCameraPosition = position;
	OldCameraRotation = core::vector3d<float>(pitch, yaw, 0);
	OldCameraFOV = fov;
	const core::aabbox3d<float>& frustumBox = camera->getViewFrustum().boundingBox;
	for (SPatch& patch : Patches)
	{
		if (!boxesOverlap(frustumBox, patch.Box))
		{
			patch.CurrentLOD = -1;
			continue;
		}
		const double distance = static_cast<double>(position.getDistanceFromSQ(patch.Center));
		patch.CurrentLOD = 0;
		// Searches from the coarsest level down and takes the first threshold reached. A patch
		// nearer than all of them keeps level 0.
		for (std::int32_t level = static_cast<std::int32_t>(LODDistanceThresholds.size()) - 1; level >= 0; --level)
			if (distance >= LODDistanceThresholds[static_cast<std::size_t>(level)])
			{
				patch.CurrentLOD = level;
				break;
			}
	}
	return true;
}

// Emits two triangles per cell of step x step grid squares and returns how many indices were
// written. Capacity is counted in indices, not bytes; when fewer than six are left, writing stops
// and the remaining cells go undrawn.
template <typename TIndex>
std::uint32_t CTerrainSceneNode::writeIndices(TIndex* indices, std::uint32_t capacity) const
{
	std::uint32_t count = 0;
	for (std::int32_t pr = 0; pr < PatchCount; ++pr)
		for (std::int32_t pc = 0; pc < PatchCount; ++pc)
		{
			const std::int32_t patchIndex = pr * PatchCount + pc;
			const std::int32_t lod = Patches[static_cast<std::size_t>(patchIndex)].CurrentLOD;
			if (lod < 0)
				continue;
			const std::int32_t step = 1 << lod;
			// Grid index of the patch's first vertex. With TerrainSize 129 and 16 cells, patch row
			// 1, column 2 gives (129 + 2) * 16 = 2096, which is grid row 16, column 32.
			const std::uint32_t base = static_cast<std::uint32_t>((pr * TerrainSize + pc) * CalcPatchSize);
			const std::uint32_t rowStep = static_cast<std::uint32_t>(step * TerrainSize);
			for (std::int32_t z = 0; z < CalcPatchSize; z += step)
				for (std::int32_t x = 0; x < CalcPatchSize; x += step)
				{
					if (count + 6 > capacity)
						return count;
					// Tests all four corners of the cell, since one corner on the border is enough
					// to need stitching.
					if (x > 0 && z > 0 && x + step < CalcPatchSize && z + step < CalcPatchSize)
					{
						// No border vertex: nothing to stitch, the grid index is direct.
						const std::uint32_t near = base + static_cast<std::uint32_t>(z * TerrainSize + x);
						const std::uint32_t far = near + rowStep;
						const std::uint32_t s = static_cast<std::uint32_t>(step);
						indices[count++] = static_cast<TIndex>(far);
						indices[count++] = static_cast<TIndex>(near);
						indices[count++] = static_cast<TIndex>(far + s);
						indices[count++] = static_cast<TIndex>(far + s);
						indices[count++] = static_cast<TIndex>(near);
						indices[count++] = static_cast<TIndex>(near + s);
						continue;
					}
					// Same corner order as the direct path, which keeps the winding equal.
					// Snapping can make two corners coincide; that triangle then has no area and
					// draws nothing.
					indices[count++] = static_cast<TIndex>(getIndex(pc, pr, patchIndex, x, z + step));
					indices[count++] = static_cast<TIndex>(getIndex(pc, pr, patchIndex, x, z));
					indices[count++] = static_cast<TIndex>(getIndex(pc, pr, patchIndex, x + step, z + step));
					indices[count++] = static_cast<TIndex>(getIndex(pc, pr, patchIndex, x + step, z + step));
					indices[count++] = static_cast<TIndex>(getIndex(pc, pr, patchIndex, x, z));
					indices[count++] = static_cast<TIndex>(getIndex(pc, pr, patchIndex, x + step, z));
				}
		}
	return count;
}

void CTerrainSceneNode::preRenderIndicesCalculations()
{
	// Cleared first, so that a missing buffer, a failed map or another index type leaves nothing
	// to draw instead of an outdated count.
	IndicesToRender = 0;
	const boost::intrusive_ptr<video::IBuffer>& buffer = RenderBuffer->getPrimitiveStream().IndexBuffer;
	if (!buffer)
		return;
	const video::E_INDEX_TYPE type = RenderBuffer->getPrimitiveStream().IndexType;
	video::CPrimitiveStream::SMapBuffer<std::uint8_t> indices(buffer, video::EBMA_CPU_WRITE);
	if (!indices)
		return;
	// The byte size is divided by the index width to give writeIndices its capacity: 1200 bytes
	// hold 600 indices of 16 bits or 300 of 32 bits.
	if (type == video::EIT_16BIT)
		IndicesToRender = writeIndices(reinterpret_cast<std::uint16_t*>(indices.get()), buffer->getSize() / 2);
	else if (type == video::EIT_32BIT)
		IndicesToRender = writeIndices(reinterpret_cast<std::uint32_t*>(indices.get()), buffer->getSize() / 4);
}

std::uint32_t CTerrainSceneNode::getIndex(std::int32_t patchColumn, std::int32_t patchRow, std::int32_t patchIndex,
										  std::int32_t vX, std::int32_t vZ) const
{
	const SPatch& patch = Patches[static_cast<std::size_t>(patchIndex)];
	// On the rows shared with the previous or next patch the vertex slides along X; on shared
	// columns, below, it slides along Z. Interior vertices match none of these tests and keep
	// their place.
	if (vZ == 0)
		snapToNeighbour(patch.PreviousRow, patch.CurrentLOD, vX);
	else if (vZ == CalcPatchSize)
		snapToNeighbour(patch.NextRow, patch.CurrentLOD, vX);
	if (vX == 0)
		snapToNeighbour(patch.PreviousColumn, patch.CurrentLOD, vZ);
	else if (vX == CalcPatchSize)
		snapToNeighbour(patch.NextColumn, patch.CurrentLOD, vZ);
	// A step that does not divide the patch overshoots its end. With PatchSize 17 and level 5, x +
	// step is 32 and is pulled back to 16, so one cell covers the whole patch.
	if (vX >= PatchSize)
		vX = CalcPatchSize;
	if (vZ >= PatchSize)
		vZ = CalcPatchSize;
	return static_cast<std::uint32_t>((vZ + patchRow * CalcPatchSize) * TerrainSize + vX + patchColumn * CalcPatchSize);
}

std::int32_t CTerrainSceneNode::getCurrentLOD(std::int32_t patchRow, std::int32_t patchColumn) const
{
	// The result -1 also stands for a patch inside the grid that is not drawn, so it does not
	// prove the position was invalid.
	if (patchRow < 0 || patchColumn < 0 || patchRow >= PatchCount || patchColumn >= PatchCount)
		return -1;
	return Patches[static_cast<std::size_t>(patchRow) * PatchCount + patchColumn].CurrentLOD;
}

void CTerrainSceneNode::setCurrentLOD(std::int32_t patchRow, std::int32_t patchColumn, std::int32_t lod)
{
	if (patchRow < 0 || patchColumn < 0 || patchRow >= PatchCount || patchColumn >= PatchCount)
		return;
	// The level is stored unchecked: a negative one hides the patch, and any other becomes a shift
	// count in writeIndices, so it has to stay small. Neighbours pick up the change at the next
	// index rebuild.
	Patches[static_cast<std::size_t>(patchRow) * PatchCount + patchColumn].CurrentLOD = lod;
}

} // namespace scene
} // namespace lumora

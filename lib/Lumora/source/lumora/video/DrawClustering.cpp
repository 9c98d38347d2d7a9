#include "lumora/video/DrawClustering.h"

#include <bit>
#include <cmath>
#include <cstdio>

#include "lumora/core/ParameterKey.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{
namespace
{
bool clusteringBoxIsFinite(const core::aabbox3d<float>& box)
{
	return std::isfinite(box.MinEdge.X) && std::isfinite(box.MinEdge.Y) && std::isfinite(box.MinEdge.Z) &&
		   std::isfinite(box.MaxEdge.X) && std::isfinite(box.MaxEdge.Y) && std::isfinite(box.MaxEdge.Z);
}

bool gridCellCoordinate(float centre, float size, std::int32_t& cell)
{
	const float q = std::trunc(centre / size);
	// 2^31 is the first float past the signed range.
	if (!std::isfinite(q) || q >= 2147483648.0f || q < -2147483648.0f)
		return false;
	cell = static_cast<std::int32_t>(q);
	return true;
}
} // namespace

bool spatialGridClustering(DrawClusters& clusters, const std::vector<core::SKdElement>& elements,
						   const core::vector3d<float>& cellSize)
{
	clusters.clear();
	const core::vector3d<float>& s = cellSize;
	if (s.X == 0.0f || s.Y == 0.0f || s.Z == 0.0f || !std::isfinite(s.X) || !std::isfinite(s.Y) || !std::isfinite(s.Z))
	{
		os::Printer::log("Grid clustering needs a finite, non-zero cell size on every axis", ELL_WARNING);
		return false;
	}
	for (const core::SKdElement& element : elements)
	{
		const core::vector3d<float> centre = element.getCenter();
		std::int32_t x = 0;
		std::int32_t y = 0;
		std::int32_t z = 0;
		if (!gridCellCoordinate(centre.X, s.X, x) || !gridCellCoordinate(centre.Y, s.Y, y) ||
			!gridCellCoordinate(centre.Z, s.Z, z))
		{
			clusters.clear();
			os::Printer::logf(ELL_WARNING, "Grid clustering found no cell for triangle %u: its position is out of range",
							  element.Index);
			return false;
		}
		char text[3 * 12 + 1];
		std::snprintf(text, sizeof(text), "%d%d%d", x, y, z);
		clusters[core::getParameterKey(text)].push_back(element.Index);
	}
	return true;
}

std::uint32_t getKdClusteringDepth(std::size_t elementCount, std::uint32_t verticesPerCluster)
{
	if (verticesPerCluster == 0)
		return 0;
	return static_cast<std::uint32_t>(std::bit_width(3ull * elementCount / verticesPerCluster));
}

bool kdTreeClustering(DrawClusters& clusters, const std::vector<core::SKdElement>& elements,
					  std::uint32_t verticesPerCluster, const core::aabbox3d<float>& bounds)
{
	clusters.clear();
	const std::uint32_t k = verticesPerCluster / 3;
	// A cluster holds its seed and k neighbours: with none, the draw stays whole.
	if (k == 0)
	{
		os::Printer::logf(ELL_WARNING, "k-d clustering needs at least 3 vertices per cluster, not %u",
						  verticesPerCluster);
		return false;
	}
	bool finite = clusteringBoxIsFinite(bounds);
	for (const core::SKdElement& element : elements)
		finite = finite && clusteringBoxIsFinite(element.Box);
	if (!finite)
	{
		os::Printer::log("k-d clustering refused positions that are not finite", ELL_WARNING);
		return false;
	}
	core::CKdTree tree(getKdClusteringDepth(elements.size(), verticesPerCluster), bounds);
	for (const core::SKdElement& element : elements)
		tree.addElement(element);

	std::vector<core::CKdTree::SKdDistance> nearest;
	std::vector<core::SKdElement> taken;
	for (std::uint32_t key = 0; tree.getElementCount() != 0; ++key)
	{
		const core::SKdElement* farthest = tree.findFarthest();
		if (farthest == nullptr)
			break;
		const core::SKdElement seed = *farthest;
		tree.removeElement(seed);
		tree.findKNearest(k, seed, nearest);
		// The search answers places in the tree's lists, which removing shifts.
		taken.clear();
		for (const core::CKdTree::SKdDistance& found : nearest)
			taken.push_back(*found.Element);
		std::vector<std::uint32_t>& cluster = clusters[key];
		cluster.reserve(taken.size() + 1);
		cluster.push_back(seed.Index);
		for (const core::SKdElement& element : taken)
		{
			cluster.push_back(element.Index);
			tree.removeElement(element);
		}
	}
	return true;
}

} // namespace video
} // namespace lumora

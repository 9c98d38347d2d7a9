#include "lumora/video/DrawClustering.h"

#include <bit>
#include <cmath>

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

//! Appends the decimal text of v (a minus sign first when negative).
char* gridWriteDecimal(char* at, std::int32_t v)
{
	std::uint32_t u = static_cast<std::uint32_t>(v);
	if (v < 0)
	{
		*at++ = '-';
		u = 0u - u;
	}
	char digits[10];
	int n = 0;
	do
	{
		digits[n++] = static_cast<char>('0' + u % 10u);
		u /= 10u;
	} while (u != 0);
	while (n != 0)
		*at++ = digits[--n];
	return at;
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
	// Neighbouring triangles mostly share a cell: the last cell's list is kept at hand.
	std::vector<std::uint32_t>* lastList = nullptr;
	std::int32_t lastCell[3] = {0, 0, 0};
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
		if (lastList == nullptr || x != lastCell[0] || y != lastCell[1] || z != lastCell[2])
		{
			char text[3 * 11 + 1];
			char* end = gridWriteDecimal(gridWriteDecimal(gridWriteDecimal(text, x), y), z);
			*end = '\0';
			lastList = &clusters[core::getParameterKey(text)];
			lastCell[0] = x, lastCell[1] = y, lastCell[2] = z;
		}
		lastList->push_back(element.Index);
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

	// The seeds in the order the farthest-element walk would find them one by one, each taken
	// when it is still in the tree.
	std::vector<core::SKdElement> seeds;
	tree.listByFarthest(seeds);
	std::vector<core::CKdTree::SKdDistance> nearest;
	std::vector<core::SKdElement> taken;
	std::uint32_t key = 0;
	for (const core::SKdElement& seed : seeds)
	{
		if (tree.getElementCount() == 0)
			break;
		if (!tree.contains(seed))
			continue;
		tree.removeElement(seed);
		tree.findKNearest(k, seed, nearest);
		// The search answers places in the tree's lists, which removing shifts.
		taken.clear();
		for (const core::CKdTree::SKdDistance& found : nearest)
			taken.push_back(*found.Element);
		std::vector<std::uint32_t>& cluster = clusters[key++];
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

#ifndef LUMORA_VIDEO_DRAWCLUSTERING_H
#define LUMORA_VIDEO_DRAWCLUSTERING_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "lumora/core/CKdTree.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace video
{

//! Clusters of one draw's triangles: key to the triangle indices of the cluster, walked in
//! increasing key order.
using DrawClusters = std::map<std::uint32_t, std::vector<std::uint32_t>>;

//! Buckets the triangles by the grid cell of their box centre (centre / cellSize per axis,
//! truncated toward zero); the key is the parameter key of the three cell coordinates written in
//! decimal without separators, so cells whose texts coincide share a cluster. Indices keep input
//! order. False with a log line and no clusters when a cell size is zero or not finite, or a
//! centre gives no cell (not finite, or beyond 32 bits).
bool spatialGridClustering(DrawClusters& clusters, const std::vector<core::SKdElement>& elements,
						   const core::vector3d<float>& cellSize);

//! Depth of the k-d tree for n triangles at g vertices per cluster: the bit count of 3n / g, so a
//! leaf holds about one cluster (0 when g is 0).
std::uint32_t getKdClusteringDepth(std::size_t elementCount, std::uint32_t verticesPerCluster);

//! Grows clusters of about verticesPerCluster / 3 + 1 triangles: each starts from the triangle
//! farthest from the centre of bounds still unclustered and takes its verticesPerCluster / 3
//! nearest (listed farthest first); keys count from 0. False with a log line and no clusters
//! when fewer than 3 vertices per cluster are asked for or a box is not finite.
bool kdTreeClustering(DrawClusters& clusters, const std::vector<core::SKdElement>& elements,
					  std::uint32_t verticesPerCluster, const core::aabbox3d<float>& bounds);

} // namespace video
} // namespace lumora

#endif

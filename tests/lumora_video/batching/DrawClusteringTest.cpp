// Cutting one draw's triangles into clusters: grid cells keyed by the parameter key of their
// coordinate text, and k-d tree clusters grown around the farthest triangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "fixtures/LogCapture.h"
#include "lumora/core/ParameterKey.h"
#include "lumora/video/DrawClustering.h"

namespace draw_clustering_test
{
using namespace lumora;
using namespace lumora::video;
using core::SKdElement;

// Builds a box of edge 0.5 around the given point, so a case can name the box centre it wants
// directly.
SKdElement centredAt(std::uint32_t index, float x, float y = 0.0f, float z = 0.0f)
{
	return SKdElement{index, core::aabbox3d<float>(x - 0.25f, y - 0.25f, z - 0.25f, x + 0.25f, y + 0.25f, z + 0.25f)};
}

struct GridCase
{
	const char* name;
	std::vector<SKdElement> elements;
	core::vector3d<float> cell;
	std::vector<std::pair<std::string, std::vector<std::uint32_t>>> expected; // key text, indices
};

TEST(DrawClustering, GridKeysAreTheParameterKeysOfTheCellText)
{
	// A cell number is the centre over the cell size, cut towards zero, and the three numbers are
	// written one after another without a separator. So (1.5, -2.5, 30.5) gives 1, -2 and 30,
	// hence "1-230"; cells 1, 23, 4 and 12, 3, 4 both give "1234"; and 5 over the sizes 2, 5 and
	// 10 gives "210".
	const GridCase cases[] = {
		{"both sides of 0 truncate to cell 0", {centredAt(0, -0.5f), centredAt(1, 0.5f)}, {1, 1, 1}, {{"000", {0, 1}}}},
		{"a negative coordinate writes its sign", {centredAt(4, 1.5f, -2.5f, 30.5f)}, {1, 1, 1}, {{"1-230", {4}}}},
		{"cells with one text share a cluster",
		 {centredAt(0, 1.5f, 23.5f, 4.5f), centredAt(1, 12.5f, 3.5f, 4.5f)},
		 {1, 1, 1},
		 {{"1234", {0, 1}}}},
		{"indices keep input order",
		 {centredAt(9, 2.5f), centredAt(3, 25.0f), centredAt(5, 2.0f), centredAt(1, 2.9f)},
		 {10, 10, 10},
		 {{"000", {9, 5, 1}}, {"200", {3}}}},
		{"cell sizes per axis", {centredAt(0, 5.0f, 5.0f, 5.0f)}, {2, 5, 10}, {{"210", {0}}}},
	};
	for (const GridCase& c : cases)
	{
		DrawClusters clusters;
		ASSERT_TRUE(spatialGridClustering(clusters, c.elements, c.cell)) << c.name;
		DrawClusters expected;
		for (const auto& [text, indices] : c.expected)
			expected[core::getParameterKey(text.c_str())] = indices;
		EXPECT_EQ(clusters, expected) << c.name;
	}
}

TEST(DrawClustering, GridClustersComeInIncreasingKeyOrder)
{
	std::vector<SKdElement> elements;
	// The x centres run from 0 to 147 and the y centres from 0 to -12, which spreads the elements
	// over far more cells than the 10 asked for below.
	for (std::uint32_t i = 0; i < 50; ++i)
		elements.push_back(centredAt(i, static_cast<float>(i) * 3.0f, static_cast<float>(i % 7) * -2.0f));
	DrawClusters clusters;
	ASSERT_TRUE(spatialGridClustering(clusters, elements, {2, 2, 2}));
	ASSERT_GT(clusters.size(), 10u);
	std::uint32_t previous = 0;
	bool first = true;
	std::size_t total = 0;
	for (const auto& [key, indices] : clusters)
	{
		// The first key has no predecessor and may itself be 0, so a flag skips its comparison
		// instead of a special start value.
		EXPECT_TRUE(first || key > previous);
		previous = key;
		first = false;
		total += indices.size();
	}
	EXPECT_EQ(total, elements.size());
}

TEST(DrawClustering, GridRefusesCellsItCannotCompute)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	struct Case
	{
		const char* name;
		SKdElement element;
		core::vector3d<float> cell;
	};
	const Case cases[] = {
		{"zero cell on one axis", centredAt(0, 1.0f), {1, 0, 1}},
		{"cell not finite", centredAt(0, 1.0f), {1, nan, 1}},
		{"centre not finite", SKdElement{0, core::aabbox3d<float>(nan, 0, 0, 1, 1, 1)}, {1, 1, 1}},
		{"cell beyond 32 bits", centredAt(0, 1e12f), {1, 1, 1}},
	};
	for (const Case& c : cases)
	{
		LogCapture log(ELL_WARNING);
		// The map starts with a stale entry, so finding it empty afterwards proves that a refusal
		// clears the result.
		DrawClusters clusters{{1u, {2u}}};
		EXPECT_FALSE(spatialGridClustering(clusters, {centredAt(1, 0.0f), c.element}, c.cell)) << c.name;
		EXPECT_TRUE(clusters.empty()) << c.name;
		EXPECT_EQ(log.count(ELL_WARNING), 1u) << c.name;
	}
}

TEST(DrawClustering, KdClustersGrowFromTheFarthestSeed)
{
	struct Case
	{
		const char* name;
		std::vector<SKdElement> elements;
		std::uint32_t verticesPerCluster;
		DrawClusters expected;
	};
	// Index 0 and index 2 lie 5.5 from the centre; 0 comes first in the walk.
	const Case cases[] = {
		{"seed by walk order, then farthest first",
		 {centredAt(0, 0.0f), centredAt(1, 10.0f), centredAt(2, 11.0f)},
		 6,
		 {{0u, {0u, 2u, 1u}}}},
		{"one neighbour each", {centredAt(0, 0.0f), centredAt(1, 1.0f), centredAt(2, 9.0f), centredAt(3, 10.0f)}, 3,
		 {{0u, {0u, 1u}}, {1u, {3u, 2u}}}},
	};
	for (const Case& c : cases)
	{
		DrawClusters clusters;
		// The centre lies at x = 5.5 for both cases. With 6 vertices a seed takes 6 / 3 = 2
		// neighbours: seed 0, then x = 11 before x = 10. With 3 it takes one: seed 0 takes 1, and
		// of the two left, x = 10 lies 4.5 out against 3.5 for x = 9, so index 3 seeds the second
		// cluster and takes 2.
		core::aabbox3d<float> bounds(0, 0, 0, 11, 0, 0);
		ASSERT_TRUE(kdTreeClustering(clusters, c.elements, c.verticesPerCluster, bounds)) << c.name;
		EXPECT_EQ(clusters, c.expected) << c.name;
	}
}

TEST(DrawClustering, KdClusterCountIsElementsOverNeighboursPlusOne)
{
	struct Case
	{
		std::uint32_t n;
		std::uint32_t verticesPerCluster;
		std::size_t clusters;
	};
	// A full cluster holds its seed and verticesPerCluster / 3 neighbours, and a remainder opens
	// one more: 10 elements at 6 vertices make 10 / 3 rounded up, 4 clusters, and 101 at 30 make
	// 101 / 11 rounded up, 10.
	const Case cases[] = {{10, 6, 4}, {9, 6, 3}, {1, 6, 1}, {100, 30, 10}, {101, 30, 10}, {1000, 3, 500}};
	for (const Case& c : cases)
	{
		std::vector<SKdElement> elements;
		core::aabbox3d<float> bounds(0, 0, 0, 0, 0, 0);
		for (std::uint32_t i = 0; i < c.n; ++i)
		{
			elements.push_back(centredAt(i, static_cast<float>(i % 13) * 1.7f, static_cast<float>(i / 13) * 2.3f));
			bounds.addInternalBox(elements.back().Box);
		}
		DrawClusters clusters;
		ASSERT_TRUE(kdTreeClustering(clusters, elements, c.verticesPerCluster, bounds));
		EXPECT_EQ(clusters.size(), c.clusters) << "n " << c.n;
		std::set<std::uint32_t> seen;
		for (const auto& [key, indices] : clusters)
		{
			EXPECT_LE(indices.size(), c.verticesPerCluster / 3 + 1);
			seen.insert(indices.begin(), indices.end());
		}
		EXPECT_EQ(seen.size(), c.n) << "every triangle in exactly one cluster";
	}
}

TEST(DrawClustering, KdDepthPutsAboutOneClusterInALeaf)
{
	struct Case
	{
		std::size_t n;
		std::uint32_t verticesPerCluster;
		std::uint32_t depth;
	};
	// Above 3n vertices per cluster everything sits in the root.
	const Case cases[] = {{4, 13, 0}, {4, 12, 1}, {10, 6, 3}, {100000, 300, 10}, {1, 0, 0}};
	for (const Case& c : cases)
		EXPECT_EQ(getKdClusteringDepth(c.n, c.verticesPerCluster), c.depth) << c.n << " / " << c.verticesPerCluster;
}

TEST(DrawClustering, KdRefusesFewerThanThreeVerticesOrPositionsNotFinite)
{
	const float inf = std::numeric_limits<float>::infinity();
	struct Case
	{
		const char* name;
		SKdElement element;
		std::uint32_t verticesPerCluster;
	};
	// Two vertices make 2 / 3 = 0 neighbours in integer division, so 3 is the smallest count that
	// can form a cluster around a seed.
	const Case cases[] = {
		{"no neighbour to take", centredAt(1, 1.0f), 2},
		{"zero", centredAt(1, 1.0f), 0},
		{"infinite position", SKdElement{1, core::aabbox3d<float>(0, 0, 0, inf, 1, 1)}, 6},
	};
	for (const Case& c : cases)
	{
		LogCapture log(ELL_WARNING);
		DrawClusters clusters{{1u, {2u}}};
		EXPECT_FALSE(kdTreeClustering(clusters, {centredAt(0, 0.0f), c.element}, c.verticesPerCluster,
									  core::aabbox3d<float>(0, 0, 0, 2, 2, 2)))
			<< c.name;
		EXPECT_TRUE(clusters.empty()) << c.name;
		EXPECT_EQ(log.count(ELL_WARNING), 1u) << c.name;
	}
}

} // namespace draw_clustering_test

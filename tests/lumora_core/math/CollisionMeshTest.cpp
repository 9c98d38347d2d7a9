// The segment-box clip that picking and the collision meshes start from.
#include <gtest/gtest.h>

#include "lumora/core/CollisionMesh.h"

namespace collisionmeshtest
{
using lumora::core::aabbox3d;
using lumora::core::CollisionMesh;
using lumora::core::line3d;

struct ClipCase
{
	const char* what;
	line3d<float> segment;
	bool hits;
	// Fractions of the segment's length from its start; they are not compared for a miss.
	float enter, exit;
};

TEST(CollisionMeshClip, SlabsGiveTheFractionsInsideTheBoxOrAMiss)
{
	const aabbox3d<float> box(0, 0, 0, 10, 10, 10);
	// Each axis gives an interval and the box gets their overlap. In the diagonal hit, x is inside
	// for 0.4 to 0.8 and y for 0.2 to 0.6, leaving 0.4 to 0.6. In the diagonal miss, 0.2 to 0.4
	// and 0.6 to 0.8 do not meet.
	const ClipCase cases[] = {
		{"crosses along x", {-10, 5, 5, 20, 5, 5}, true, 1.0f / 3, 2.0f / 3},
		{"crosses backwards", {20, 5, 5, -10, 5, 5}, true, 1.0f / 3, 2.0f / 3},
		{"starts inside", {5, 5, 5, 5, 5, 25}, true, 0.0f, 0.25f},
		{"wholly inside", {1, 1, 1, 2, 2, 2}, true, 0.0f, 1.0f},
		{"lies on the top face", {-5, 10, 5, 15, 10, 5}, true, 0.25f, 0.75f},
		{"just above the top face", {-5, 10.001f, 5, 15, 10.001f, 5}, false, 0, 0},
		{"stops short", {-10, 5, 5, -1, 5, 5}, false, 0, 0},
		{"passes a corner diagonally", {-10, 15, 5, 15, -10, 5}, true, 0.4f, 0.6f},
		{"misses a corner diagonally", {-10, 40, 5, 40, -10, 5}, false, 0, 0},
	};
	for (const ClipCase& c : cases)
	{
		// Starts outside 0 to 1, so a hit that sets no result is noticed.
		float enter = -1, exit = -1;
		EXPECT_EQ(c.hits, CollisionMesh::clipSegmentToBox(box, c.segment, enter, exit)) << c.what;
		if (c.hits)
		{
			EXPECT_NEAR(c.enter, enter, 1e-5f) << c.what;
			EXPECT_NEAR(c.exit, exit, 1e-5f) << c.what;
		}
	}
}

} // namespace collisionmeshtest

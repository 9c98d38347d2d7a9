/*
 * Builds hand-sized navigation meshes through NavMeshWriter for the tests to load. Each builder
 * makes a fresh writer, gives it the town's kinds, adds its geometry and returns the writer
 * itself, so a test can still add links or faults. bytesOf then turns a writer into the bytes a
 * mesh loads.
 */
#include "NavMeshFixtures.h"

#include <gtest/gtest.h>

namespace nav_fixtures
{

void setTownKinds(NavMeshWriter& writer)
{
	// The index is the kind and the value the group that plays it, so eight kinds share five
	// groups: kinds 1 and 2 both use the walkway, kinds 3, 5 and 7 the walls.
	const int kinds[8] = {kRoad, kWalkway, kWalkway, kWalls, kJunction, kWalls, kWater, kWalls};
	for (int k = 0; k < 8; ++k)
		writer.setGroupOfKind(k, kinds[k]);
	writer.setGroupCount(5);
}

namespace
{
void gridStrip(NavMeshWriter& w, int group, int cells, int blockedCell)
{
	for (int i = 0; i < cells; ++i)
	{
		const std::int32_t x0 = 400 * i, x1 = 400 * (i + 1);
		const std::int32_t a[3] = {x0, 0, 0}, b[3] = {x1, 0, 0}, c[3] = {x1, 400, 0}, d[3] = {x0, 400, 0};
		// A blockedCell of -1 matches no cell; 1 marks triangles 2 and 3.
		const int kind = i == blockedCell ? 1 : 0;
		w.addTriangleAt(group, a, b, c, kind);
		w.addTriangleAt(group, a, c, d, kind);
	}
}
} // namespace

NavMeshWriter roadQuad()
{
	NavMeshWriter w;
	setTownKinds(w);
	const std::int32_t a[3] = {0, 0, 0}, b[3] = {1000, 0, 0}, c[3] = {1000, 800, 0}, d[3] = {0, 800, 0};
	w.addQuad(kRoad, a, b, c, d, 0, 0x80 | 0x30, 0x80 | 0x01 | 0x0C);
	return w;
}

NavMeshWriter wallSquare()
{
	NavMeshWriter w;
	setTownKinds(w);
	const std::int32_t a[3] = {0, 0, 0}, b[3] = {1000, 0, 0}, c[3] = {1000, 800, 0}, d[3] = {0, 800, 0};
	w.addQuad(kWalkway, a, b, c, d);
	// The face looks to the right of the direction from its first end to its second: running
	// towards -y, it faces -x.
	w.addWallFace(kWalls, 1000, 800, 1000, 0, 0, 600);
	return w;
}

NavMeshWriter corridor(bool withWalls)
{
	NavMeshWriter w;
	setTownKinds(w);
	gridStrip(w, kWalkway, 3, -1);
	if (withWalls)
		for (int i = 0; i < 3; ++i)
			w.addWallFace(kWalls, 400 * i, 400, 400 * (i + 1), 400, 0, 800);
	return w;
}

NavMeshWriter roadJunctionWater()
{
	NavMeshWriter w;
	setTownKinds(w);
	const std::int32_t r0[3] = {0, 0, 0}, r1[3] = {800, 0, 0}, r2[3] = {800, 800, 0}, r3[3] = {0, 800, 0};
	// Road triangle 0 drives east out through its edge 1 (r1 -> r2) into the junction.
	w.addQuad(kRoad, r0, r1, r2, r3, 0, 0x40 | 0x03, 0x40 | 0x03);
	const std::int32_t j0[3] = {800, 0, 0}, j1[3] = {1600, 0, 0}, j2[3] = {1600, 800, 0}, j3[3] = {800, 800, 0};
	w.addQuad(kJunction, j0, j1, j2, j3);
	const std::int32_t s0[3] = {0, -800, -100}, s1[3] = {1600, -800, -100}, s2[3] = {1600, 0, -100},
					   s3[3] = {0, 0, -100};
	w.addQuad(kWater, s0, s1, s2, s3);
	return w;
}

NavMeshWriter blockedRow()
{
	NavMeshWriter w;
	setTownKinds(w);
	gridStrip(w, kWalkway, 3, 1);
	return w;
}

std::string bytesOf(const NavMeshWriter& writer)
{
	const std::string bytes = writer.bytes();
	// EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void.
	EXPECT_EQ("", writer.error());
	EXPECT_FALSE(bytes.empty());
	return bytes;
}

} // namespace nav_fixtures

#ifndef KESTRANE_TESTS_GAME_WORLD_NAVMESHFIXTURES_H
#define KESTRANE_TESTS_GAME_WORLD_NAVMESHFIXTURES_H

#include <string>

#include "fixtures/NavMeshWriter.h"

// Small meshes written by the navigation-mesh writer, with the town's group kinds: 0 road,
// 1 walkway (also the second walkway), 2 junction, 3 wall faces, 4 water.
namespace nav_fixtures
{
enum
{
	kRoad = 0,
	kWalkway = 1,
	kJunction = 2,
	kWalls = 3,
	kWater = 4
};

//! The town's kinds on a writer.
void setTownKinds(NavMeshWriter& writer);
//! A road quad (0, 0)-(1000, 800): triangle 0 (a, b, c) with two lanes and its cross-over edge 2,
//! triangle 1 (a, c, d) with lane direction along edge 0 and excluded edge 2.
NavMeshWriter roadQuad();
//! A walkway square (0, 0)-(1000, 800) in two triangles, with a wall face at x 1000 facing -x
//! from (1000, 800) to (1000, 0), 600 high.
NavMeshWriter wallSquare();
//! A walkway corridor of three 400-unit cells along x (y 0..400, six triangles, cell i holds
//! triangles 2i (lower) and 2i + 1 (upper)) with wall faces along y 400 facing -y.
NavMeshWriter corridor(bool withWalls = true);
//! A road quad x 0..800 into a junction quad x 800..1600 (y 0..800), water at z -100 south of both.
NavMeshWriter roadJunctionWater();
//! Three walkway cells in a row (as corridor, no walls), the middle cell's two triangles blocked.
NavMeshWriter blockedRow();
//! The bytes, or a failed test when the writer refused something.
std::string bytesOf(const NavMeshWriter& writer);
} // namespace nav_fixtures

#endif

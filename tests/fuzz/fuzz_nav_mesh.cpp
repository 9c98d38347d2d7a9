// Any bytes as the navigation mesh. When the loader accepts them, a level stands on the mesh: bodies
// are placed on triangles of every group (their walls built), walk to other triangles and past the
// mesh, get waypoints and random points, spawn points are collected and ground rays cast.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"

namespace
{
void fuzzCentroid(const NavMesh& mesh, int group, int tri, float out[3])
{
	mesh.centroid(group, tri, out);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static const bool world = (PhysicAttributes::createWorld(), true);
	(void)world;
	NavMesh& mesh = PhysicAttributes::navMesh();
	if (!mesh.loadFromMemory(data, size, "fuzz"))
		return 0;
	if (mesh.groupCount() > NavMesh::kMaxGroups || mesh.vertexCount() < 0)
		__builtin_trap();

	PhysicAttributes object;
	object.create(2, nullptr, true);
	int walks = 0;
	for (int g = 0; g < mesh.groupCount(); ++g)
	{
		const int tris = mesh.triangleCount(g);
		for (int t = 0; t < tris && t < 4; ++t)
		{
			float start[3];
			fuzzCentroid(mesh, g, t, start);
			object.setNavTriangle(static_cast<std::int16_t>(g), static_cast<std::uint16_t>(3 * t), start);
			// Walk to a few other centroids, and far off the mesh.
			for (int g2 = 0; g2 < mesh.groupCount() && walks < 64; ++g2)
			{
				const int other = mesh.triangleCount(g2);
				if (other == 0)
					continue;
				float to[3];
				fuzzCentroid(mesh, g2, (t * 7 + 1) % other, to);
				object.setPosition(to, 50.0f, 0, 1);
				object.setPositionFrom(0, 50.0f, to, 1);
				const float far[3] = {to[0] + 100000.0f, to[1] - 70000.0f, 0.0f};
				object.setPosition(far, 50.0f, 1, 1);
				float hit[3], normal[3];
				const float high[3] = {start[0], start[1], start[2] + 500.0f};
				const float low[3] = {to[0], to[1], to[2] - 500.0f};
				const float f = PhysicAttributes::intersectLineWithNavMesh(object, high, low, hit, normal);
				if (f != f || f < 0.0f)
					__builtin_trap();
				const float down[3] = {start[0], start[1], start[2] - 500.0f};
				PhysicAttributes::intersectLineWithNavMesh(object, high, down, hit, normal);
				++walks;
			}
			float q[3];
			for (int step = 0; step < 6; ++step)
			{
				mesh.stepAlongNavMesh(q, object, 0, step & 1, start);
				object.updateJunctionTimer(3000);
			}
			std::uint16_t position = 0;
			if (mesh.randomNavPoint(q, g, &position, start, 0.0f, 0.0f) && (position % 3 != 0 || position >= mesh.indexCount(g)))
				__builtin_trap();
			mesh.randomNavPoint(q, g, &position, start, 100.0f, 5000.0f);
			float rotation[4];
			mesh.laneRotation(g, static_cast<std::uint16_t>(3 * t), rotation);
		}
	}
	std::vector<SNavSpawnPoint> points;
	const float box[6] = {-1e6f, -1e6f, -1e6f, 1e6f, 1e6f, 1e6f};
	for (int type : {3, 5, 8})
		mesh.collectSpawnPoints(type, box, points);
	BodyRecord probe = object.records[0];
	const float somewhere[3] = {0.0f, 0.0f, 0.0f};
	mesh.locate(probe, somewhere);
	object.resetRecords();
	object.destroy();
	mesh.unload();
	return 0;
}

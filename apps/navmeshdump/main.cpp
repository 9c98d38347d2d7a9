// navmeshdump FILE [--walk X0 Y0 X1 Y1] [--ray X0 Y0 Z0 X1 Y1 Z1] [--locate X Y]
// Prints what a navigation mesh file holds, or walks, casts a ground ray or locates a point on it.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"

namespace
{

int usage()
{
	std::fprintf(stderr,
		"usage: navmeshdump FILE [--walk X0 Y0 X1 Y1] [--ray X0 Y0 Z0 X1 Y1 Z1] [--locate X Y]\n");
	return 2;
}

//! The role a group plays, by the first kind naming it in the order road, walkway, junction,
//! wall faces, water, second walkway, none.
const char* dumpGroupRole(const NavMesh& mesh, int group)
{
	// The entries hold each index from 0 to 7 once. A group named by several kinds gets only the
	// earliest of them here, so changing the order changes the printed roles.
	static const int kOrder[8] = {0, 1, 4, 5, 6, 2, 3, 7};
	for (int k : kOrder)
		if (mesh.groupOfKind(k) == group)
			return NavMesh::KindNames[k];
	return "unused";
}

// The bits from 13 up are the group and the kNoNumber bits the triangle. When all the kNoNumber
// bits are set there is no triangle, whatever the group bits say. For example 0x4005 prints as
// 2/5.
std::string dumpPacked(std::uint16_t packed)
{
	if ((packed & NavMesh::kNoNumber) == NavMesh::kNoNumber)
		return "-";
	return std::to_string(packed >> 13) + "/" + std::to_string(packed & NavMesh::kNoNumber);
}

void dumpMesh(const NavMesh& mesh)
{
	std::printf("groups %d vertices %d\n", mesh.groupCount(), mesh.vertexCount());
	std::printf("kinds");
	for (int k = 0; k < NavMesh::kKindCount; ++k)
		std::printf(" %d", mesh.storedGroupOfKind(k));
	std::printf("\n");
	for (int g = 0; g < mesh.groupCount(); ++g)
	{
		std::printf("group %d %s triangles %d cost pedestrian %g vehicle %g\n", g, dumpGroupRole(mesh, g),
			mesh.triangleCount(g), mesh.groupCost(0, g), mesh.groupCost(1, g));
		for (int t = 0; t < mesh.triangleCount(g); ++t)
		{
			// Three indices a triangle: triangle 2 starts at index 6.
			const std::uint16_t* idx = mesh.indices(g) + 3 * t;
			std::printf("  %d: vertices %u %u %u kind %d lane 0x%02x neighbours %s %s %s", t, idx[0], idx[1], idx[2],
				mesh.triangleKind(g, t), mesh.laneByte(g, t), dumpPacked(mesh.neighbour(g, t, 0)).c_str(),
				dumpPacked(mesh.neighbour(g, t, 1)).c_str(), dumpPacked(mesh.neighbour(g, t, 2)).c_str());
			if (mesh.linkCount(g, t) > 0)
			{
				std::printf(" links");
				for (int i = 0; i < mesh.linkCount(g, t); ++i)
					std::printf(" %s", dumpPacked(mesh.link(g, t, i)).c_str());
			}
			std::printf("\n");
		}
	}
	for (int v = 0; v < mesh.vertexCount(); ++v)
	{
		const std::int16_t* p = mesh.vertex(v);
		// The stored x and y are in steps of four while z is in single units: a stored (10, -3, 7)
		// prints as (40, -12, 7).
		std::printf("vertex %d (%d, %d, %d)", v, 4 * p[0], 4 * p[1], p[2]);
		// Each vertex has a pair in vertexWalls: the start of its run in wallList, then the run's
		// length. The pair (5, 2) prints entries 5 and 6. The bound is tested first because the
		// table may be shorter than the vertex list.
		if (2 * v + 1 < mesh.vertexWallCount() && mesh.vertexWalls()[2 * v + 1] > 0)
		{
			std::printf(" walls");
			for (int j = 0; j < mesh.vertexWalls()[2 * v + 1]; ++j)
				std::printf(" %u", mesh.wallList()[mesh.vertexWalls()[2 * v] + j]);
		}
		std::printf("\n");
	}
}

struct SWalkPrinter
{
	const NavMesh* mesh;
};

// Called by the mesh during a walk; context must be the SWalkPrinter given to setCrossingObserver.
// Here tri is already a triangle number, not an index offset.
void dumpCrossing(void* context, int group, int tri)
{
	const NavMesh& mesh = *static_cast<SWalkPrinter*>(context)->mesh;
	std::printf("cross group %d (%s) triangle %d kind %d\n", group, dumpGroupRole(mesh, group), tri,
		mesh.triangleKind(group, tri));
}

// Reads count numbers from argv[at] on. Too few arguments, an empty one or trailing characters
// ("1.5x") give false, and out may then be partly filled.
bool dumpNumbers(char** argv, int at, int argc, int count, float* out)
{
	if (at + count > argc)
		return false;
	for (int i = 0; i < count; ++i)
	{
		char* end = nullptr;
		out[i] = std::strtof(argv[at + i], &end);
		if (end == argv[at + i] || *end != 0)
			return false;
	}
	return true;
}

} // namespace

// With the file alone the whole mesh is printed. Otherwise the options run in the order given,
// each from its own start point, and the first malformed one ends the run with status 2 after the
// earlier ones have printed.
int main(int argc, char** argv)
{
	if (argc < 2)
		return usage();
	const char* file = argv[1];
	std::ifstream in(file, std::ios::binary);
	if (!in)
	{
		std::fprintf(stderr, "%s: cannot open the file\n", file);
		return 1;
	}
	const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	// Loaded into the mesh that PhysicAttributes hands out, because the walk and ray calls below
	// go through that class and are given no mesh of their own.
	NavMesh& mesh = PhysicAttributes::navMesh();
	if (!mesh.loadFromMemory(bytes.data(), bytes.size(), file))
	{
		std::fprintf(stderr, "%s: refused the navigation mesh: %s\n", file, mesh.lastError());
		return 1;
	}
	if (argc == 2)
	{
		dumpMesh(mesh);
		return 0;
	}
	PhysicAttributes object;
	object.create(1, nullptr, false);
	int status = 0;
	for (int a = 2; a < argc && status == 0;)
	{
		float v[6] = {0, 0, 0, 0, 0, 0};
		const std::string option = argv[a];
		const int count = option == "--walk" ? 4 : option == "--ray" ? 6 : option == "--locate" ? 2 : -1;
		if (count < 0 || !dumpNumbers(argv, a + 1, argc, count, v))
		{
			status = usage();
			break;
		}
		// Steps over the option and its numbers: a --walk at argument 2 has the next option at 7.
		a += 1 + count;
		// The search works on a copy of the record, so a point off the mesh leaves the object as
		// it was.
		BodyRecord probe = object.records[0];
		const float at[3] = {v[0], v[1], 0.0f};
		const bool found = mesh.locate(probe, at);
		if (option == "--locate")
		{
			// navTriangle is an offset into the group's index list, three to a triangle, so 12 is
			// triangle 4 in the mesh dump's numbering.
			if (found)
				std::printf("locate group %d (%s) triangle %d\n", probe.navGroup, dumpGroupRole(mesh, probe.navGroup),
					probe.navTriangle / 3);
			else
				std::printf("locate none\n");
			continue;
		}
		if (!found)
		{
			// The option's two dashes are skipped. A start off the mesh is a result, not an error:
			// the status stays 0 and the next option runs.
			std::printf("%s start none\n", option.c_str() + 2);
			continue;
		}
		// Puts the object on the triangle found, since both the walk and the ray start from the
		// object's own place. The offset is passed on undivided.
		object.setNavTriangle(probe.navGroup, probe.navTriangle, at);
		if (option == "--walk")
		{
			std::printf("start group %d (%s) triangle %d kind %d\n", probe.navGroup, dumpGroupRole(mesh, probe.navGroup),
				probe.navTriangle / 3, mesh.triangleKind(probe.navGroup, probe.navTriangle / 3));
			SWalkPrinter printer{&mesh};
			// The observer is set just around the move and cleared after it, because printer lives
			// only in this block and the mesh would otherwise keep a dangling pointer.
			mesh.setCrossingObserver(&dumpCrossing, &printer);
			const float to[3] = {v[2], v[3], 0.0f};
			// r is a reference and shows the record after the move, so the old position has to be
			// copied out first.
			const BodyRecord& r = object.records[0];
			const float before[2] = {r.position[0], r.position[1]};
			const float height = object.setPosition(to, 0.0f, 0, 1);
			mesh.setCrossingObserver(nullptr, nullptr);
			// An unchanged position means the walk was refused, unless the target was the start
			// itself; that case still prints its end.
			if (r.position[0] == before[0] && r.position[1] == before[1] && (to[0] != before[0] || to[1] != before[1]))
				std::printf("end none\n");
			else
				std::printf("end group %d triangle %d height %g\n", r.navGroup, r.navTriangle / 3, height);
		}
		else
		{
			const float s[3] = {v[0], v[1], v[2]}, e[3] = {v[3], v[4], v[5]};
			float hit[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
			const float fraction = PhysicAttributes::intersectLineWithNavMesh(object, s, e, hit, normal);
			// The fraction is the part of the segment covered before the hit; 1 means the ray
			// reached its end without one.
			if (fraction < 1.0f)
				std::printf("ray fraction %.6g point (%g, %g, %g) normal (%g, %g, %g)\n", fraction, hit[0], hit[1], hit[2],
					normal[0], normal[1], normal[2]);
			else
				std::printf("ray fraction 1 none\n");
		}
	}
	// Reached after a malformed option too, which is why the loop breaks instead of returning.
	object.destroy();
	return status;
}

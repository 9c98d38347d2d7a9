// Writes the seeds of fuzz_nav_mesh: small meshes of the navigation-mesh writer (a road quad, a
// corridor with wall faces and a link, a road into a junction beside water, a row with blocked
// triangles). Usage: nav_mesh_seeds FOLDER
#include <cstdio>
#include <string>

#include "fixtures/NavMeshWriter.h"

namespace
{
// Groups 1 and 2 share kind 1, and indexes 3, 5 and 7 share kind 3. Kinds are set for eight
// indexes although the group count is 5; the quads below use groups 0, 1, 2 and 4.
void seedKinds(NavMeshWriter& w)
{
	const int kinds[8] = {0, 1, 1, 3, 2, 3, 4, 3};
	for (int k = 0; k < 8; ++k)
		w.setGroupOfKind(k, kinds[k]);
	w.setGroupCount(5);
}

// Lays square cells of side 400 along x; each begins on the edge where the previous one ends, so
// cell 1 starts at x = 400. A blocked index of -1 matches no cell.
void seedStrip(NavMeshWriter& w, int group, int cells, int blocked, int z)
{
	for (int i = 0; i < cells; ++i)
	{
		const std::int32_t a[3] = {400 * i, 0, z}, b[3] = {400 * i + 400, 0, z}, c[3] = {400 * i + 400, 400, z},
						   d[3] = {400 * i, 400, z};
		w.addQuad(group, a, b, c, d, i == blocked ? 1 : 0, 0x80 | 0x30, 0x80 | 0x0D);
	}
}

bool seedWrite(const std::string& folder, const char* name, const NavMeshWriter& w)
{
	const std::string bytes = w.bytes();
	FILE* file = std::fopen((folder + "/" + name).c_str(), "wb");
	if (file == nullptr || bytes.empty())
		return false;
	const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
	// Closing comes first in the test so that the file is closed after a short write too, and a
	// failed flush counts as failure.
	return std::fclose(file) == 0 && ok;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: nav_mesh_seeds FOLDER\n");
		return 2;
	}
	const std::string folder = argv[1];
	NavMeshWriter road;
	seedKinds(road);
	seedStrip(road, 0, 1, -1, 0);
	NavMeshWriter corridor;
	seedKinds(corridor);
	seedStrip(corridor, 1, 3, -1, 0);
	for (int i = 0; i < 3; ++i)
		corridor.addWallFace(3, 400 * i, 400, 400 * i + 400, 400, 0, 800);
	corridor.addLink(1, 0, 1, 5);
	NavMeshWriter junction;
	seedKinds(junction);
	seedStrip(junction, 0, 2, -1, 0);
	// Starts at x = 800, where the two cells of the strip end (2 * 400).
	const std::int32_t j0[3] = {800, 0, 0}, j1[3] = {1200, 0, 0}, j2[3] = {1200, 400, 0}, j3[3] = {800, 400, 0};
	junction.addQuad(2, j0, j1, j2, j3);
	// Meets the road's y = 0 edge in plan but lies 100 lower.
	const std::int32_t s0[3] = {0, -800, -100}, s1[3] = {1200, -800, -100}, s2[3] = {1200, 0, -100}, s3[3] = {0, 0, -100};
	junction.addQuad(4, s0, s1, s2, s3);
	NavMeshWriter blocked;
	seedKinds(blocked);
	seedStrip(blocked, 1, 3, 1, 0);
	// The first failed write stops the rest.
	const bool ok = seedWrite(folder, "writer-road", road) && seedWrite(folder, "writer-corridor", corridor) &&
					seedWrite(folder, "writer-junction", junction) && seedWrite(folder, "writer-blocked", blocked);
	return ok ? 0 : 1;
}

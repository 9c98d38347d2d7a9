/*
 * Runs the navigation mesh dump tool as a separate process on meshes written to a temporary
 * folder, and checks its output, error text and exit code. dumpOf writes the mesh, puts the
 * options behind its path and returns the finished run. The expected texts are compared literally,
 * so a change to the tool's wording or spacing has to be made here too. The tests exist only in
 * builds that define NAVMESHDUMP_PATH.
 */
#include <string>

#include <gtest/gtest.h>

#include "NavMeshFixtures.h"
#include "fixtures/TempDir.h"
#include "game/pack/SamplePackRun.h"

#ifdef NAVMESHDUMP_PATH

namespace
{
using namespace nav_fixtures;

// The options are appended as they are, so they must begin with a space. Each call overwrites
// mesh.bin, which lets one folder serve several runs.
pack_test::SRun dumpOf(const TempDir& dir, const NavMeshWriter& writer, const std::string& options = "")
{
	dir.write("mesh.bin", writer.bytes());
	// Built in steps: one long chain of temporaries trips the compiler's bounds warning.
	std::string command = NAVMESHDUMP_PATH;
	command += ' ';
	command += pack_test::quoted(dir.file("mesh.bin"));
	command += options;
	return pack_test::runCommand(command);
}

TEST(NavMeshDump, PrintsTheRoadQuadAsWritten)
{
	TempDir dir;
	const pack_test::SRun run = dumpOf(dir, roadQuad());
	EXPECT_EQ(0, run.Exit) << run.Err;
	// Neighbours stand in edge order as group/triangle, with a dash for an open edge. The
	// triangles share the edge from vertex 0 to 2: it is the third edge of triangle 0, hence "- -
	// 0/1", and the first of triangle 1, hence "0/0 - -".
	EXPECT_EQ("groups 5 vertices 4\n"
			  "kinds 0 1 1 3 2 3 4 3\n"
			  "group 0 road triangles 2 cost pedestrian 999 vehicle 1\n"
			  "  0: vertices 0 1 2 kind 0 lane 0xb0 neighbours - - 0/1\n"
			  "  1: vertices 0 2 3 kind 0 lane 0x8d neighbours 0/0 - -\n"
			  "group 1 walkway triangles 0 cost pedestrian 1 vehicle 999\n"
			  "group 2 junction triangles 0 cost pedestrian 999 vehicle 1\n"
			  "group 3 wall faces triangles 0 cost pedestrian 999 vehicle 999\n"
			  "group 4 water triangles 0 cost pedestrian 999 vehicle 999\n"
			  "vertex 0 (0, 0, 0)\n"
			  "vertex 1 (1000, 0, 0)\n"
			  "vertex 2 (1000, 800, 0)\n"
			  "vertex 3 (0, 800, 0)\n",
		run.Out);
}

TEST(NavMeshDump, PrintsWallsLinksBlockedTrianglesAndCosts)
{
	TempDir dir;
	{
		NavMeshWriter w = corridor(true);
		// The extra link joins two walkway triangles that share no edge in the printed neighbours,
		// so it must appear in the links part of the line.
		w.addLink(kWalkway, 1, kWalkway, 4);
		const pack_test::SRun run = dumpOf(dir, w);
		EXPECT_NE(std::string::npos, run.Out.find("group 3 wall faces triangles 6 cost pedestrian 999 vehicle 999\n"));
		EXPECT_NE(std::string::npos, run.Out.find("  1: vertices 0 2 3 kind 0 lane 0x00 neighbours 1/0 - - links 1/4\n"))
			<< run.Out;
		// (400, 400) is a corner of the first face and of both triangles of the second: positions 0, 6, 9.
		EXPECT_NE(std::string::npos, run.Out.find("vertex 2 (400, 400, 0) walls 0 6 9\n")) << run.Out;
	}
	{
		// The two triangles over vertices 1, 4, 5 and 2 are the blocked ones. The text searched
		// for ends at the kind, so lanes and neighbours are left open here.
		const pack_test::SRun run = dumpOf(dir, blockedRow());
		EXPECT_NE(std::string::npos, run.Out.find("  2: vertices 1 4 5 kind 1")) << run.Out;
		EXPECT_NE(std::string::npos, run.Out.find("  3: vertices 1 5 2 kind 1")) << run.Out;
	}
	{
		// A group playing road and walkway: vehicles 1.0, pedestrians 999 (the road kind comes later).
		NavMeshWriter w = roadJunctionWater();
		w.setGroupOfKind(1, 0);
		const pack_test::SRun run = dumpOf(dir, w);
		EXPECT_NE(std::string::npos, run.Out.find("group 0 road triangles 2 cost pedestrian 999 vehicle 1\n")) << run.Out;
		EXPECT_NE(std::string::npos, run.Out.find("group 4 water triangles 2")) << run.Out;
		// The entry 2/1 leads out of the group: the second edge of this road triangle borders on
		// triangle 1 of the junction.
		EXPECT_NE(std::string::npos, run.Out.find("  0: vertices 0 1 2 kind 0 lane 0x43 neighbours - 2/1 0/1\n"))
			<< run.Out;
	}
}

TEST(NavMeshDump, WalksLocatesAndCastsRays)
{
	TempDir dir;
	// With options given, the answers replace the dump. The walk prints a line for each triangle
	// it enters, even within one group, and a place off the mesh gives "none" while the exit code
	// stays 0.
	const pack_test::SRun walk = dumpOf(dir, roadJunctionWater(), " --walk 600 200 1200 300 --locate 800 -400 --locate 5000 5000");
	EXPECT_EQ(0, walk.Exit) << walk.Err;
	EXPECT_EQ("start group 0 (road) triangle 0 kind 0\n"
			  "cross group 2 (junction) triangle 1 kind 0\n"
			  "cross group 2 (junction) triangle 0 kind 0\n"
			  "end group 2 triangle 0 height 0\n"
			  "locate group 4 (water) triangle 0\n"
			  "locate none\n",
		walk.Out);
	// The ray falls from height 10 to -10 and meets the ground at half its length: x = 100 + 0.5 *
	// 1000 = 600.
	const pack_test::SRun ray = dumpOf(dir, corridor(false), " --ray 100 100 10 1100 100 -10");
	EXPECT_EQ("ray fraction 0.5 point (600, 100, 0) normal (0, 0, 1)\n", ray.Out);
}

TEST(NavMeshDump, ARefusedFileGivesOneLineAndExit1)
{
	TempDir dir;
	NavMeshWriter w = corridor(true);
	// Only the wall list is written wrongly, so the message has to name that part and its reason.
	w.setFault(NavMeshWriter::ENF_WALL_LIST);
	const pack_test::SRun run = dumpOf(dir, w);
	EXPECT_EQ(1, run.Exit);
	// Nothing may reach the normal output before the file is refused, so a caller never gets half
	// a dump.
	EXPECT_EQ("", run.Out);
	EXPECT_EQ(dir.file("mesh.bin") + ": refused the navigation mesh: wall list: an entry is no wall-group triangle\n", run.Err);
}

} // namespace

#endif

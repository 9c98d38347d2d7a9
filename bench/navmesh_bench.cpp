// The navigation mesh's hot paths on a writer-made mesh of about 8,000 triangles per group, each
// against a plain reference in the same run (counter "ratio" = mesh time / reference time):
// - walks: in one triangle, over one crossing, and a failed walk that falls back to the whole-mesh
//   search, against a scan of every triangle with the same point test;
// - wall rebuilds, against making and destroying the same bodies directly;
// - 5,000-unit ground rays, against intersectLimitedLine over every triangle;
// - segments against a 500-triangle collision mesh (box hit and box missed), against the same loop
//   without the box;
// - loading the whole mesh file (about 700 KB) through the game's file system, against fread.
// Heap blocks per walk and per ray are counted (counter "heap_blocks_per_call").
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <brix/Fs.h>
#include <physics/Box2D.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/World/CollisionMesh.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "fixtures/NavMeshWriter.h"
#include "lumora/core/triangle3d.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3d;

constexpr int kColumns = 100; // 200-unit cells: 100 x 40 cells, 8,000 triangles a group
constexpr int kRows = 40;
constexpr int kCell = 200;
constexpr int kGroupOffsetY = 20000;

//! Road, walkway (with its wall faces along every inner row line), junction and water grids.
const std::string& benchMeshBytes()
{
	static const std::string bytes = [] {
		NavMeshWriter w;
		const int kinds[8] = {0, 1, 1, 3, 2, 3, 4, 3};
		for (int k = 0; k < 8; ++k)
			w.setGroupOfKind(k, kinds[k]);
		w.setGroupCount(5);
		const int groups[4] = {1, 0, 2, 4};
		for (int n = 0; n < 4; ++n)
		{
			const int g = groups[n];
			const int z = g == 4 ? -100 : 0;
			for (int r = 0; r < kRows; ++r)
				for (int c = 0; c < kColumns; ++c)
				{
					const std::int32_t x0 = c * kCell, y0 = n * kGroupOffsetY + r * kCell;
					const std::int32_t a[3] = {x0, y0, z}, b[3] = {x0 + kCell, y0, z}, cc[3] = {x0 + kCell, y0 + kCell, z},
									   d[3] = {x0, y0 + kCell, z};
					w.addQuad(g, a, b, cc, d);
				}
		}
		// Faces every fourth row, every other cell: enough of them round any body for full rebuilds.
		for (int r = 4; r < kRows; r += 4)
			for (int c = 0; c < kColumns; c += 2)
				w.addWallFace(3, c * kCell, r * kCell, (c + 1) * kCell, r * kCell, 0, 300);
		return w.bytes();
	}();
	return bytes;
}

struct SBenchLevel
{
	SBenchLevel()
	{
		const std::string& bytes = benchMeshBytes();
		if (!PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "bench"))
			std::abort();
		PhysicAttributes::createWorld();
		object.create(1, nullptr, true);
	}
	~SBenchLevel()
	{
		object.destroy();
		PhysicAttributes::unloadNavMesh();
		PhysicAttributes::destroyWorld();
	}
	PhysicAttributes object;
};

//! Walkway triangle number of the lower triangle of cell (c, r).
int cellTriangle(int c, int r)
{
	return 2 * (r * kColumns + c);
}

//! The plain reference: the first triangle of every group holding the point, by the same test.
int scanEveryTriangle(const NavMesh& mesh, float x, float y)
{
	for (int g = 0; g < mesh.groupCount(); ++g)
		for (int t = 0; t < mesh.triangleCount(g); ++t)
		{
			float c[9];
			mesh.corners(g, t, c);
			if (NavMesh::insideTriangle(c, x, y))
				return g * 8192 + t;
		}
	return -1;
}

enum E_WALK_CASE
{
	EWC_SAME_TRIANGLE,
	EWC_ONE_CROSSING,
	EWC_FAILED_AND_LOCATE
};

void BM_Walk(benchmark::State& state)
{
	SBenchLevel level;
	NavMesh& mesh = PhysicAttributes::navMesh();
	PhysicAttributes& o = level.object;
	const int walkCase = static_cast<int>(state.range(0));
	o.setBodyActive(0, 0); // walls are timed on their own
	// The cell (50, 20): its lower triangle and, across the diagonal, its upper one.
	const float lower[3] = {50 * kCell + 150.0f, 20 * kCell + 40.0f, 0.0f};
	const float lowerToo[3] = {50 * kCell + 160.0f, 20 * kCell + 30.0f, 0.0f};
	const float upper[3] = {50 * kCell + 40.0f, 20 * kCell + 150.0f, 0.0f};
	const float offMesh[3] = {50 * kCell + 100.0f, -5000.0f, 0.0f};
	o.setNavTriangle(1, static_cast<std::uint16_t>(3 * cellTriangle(50, 20)), lower);
	double engineNs = 0, plainNs = 0;
	std::uint64_t blocks = 0, calls = 0;
	bool flip = false;
	for (auto _ : state)
	{
		const float* to = walkCase == EWC_SAME_TRIANGLE ? (flip ? lower : lowerToo)
						  : walkCase == EWC_ONE_CROSSING ? (flip ? lower : upper)
														 : offMesh;
		flip = !flip;
		const std::uint64_t before = bench::mallocCalls();
		auto t0 = Clock::now();
		benchmark::DoNotOptimize(o.setPosition(to, 50.0f, 0, 0));
		auto t1 = Clock::now();
		blocks += bench::mallocCalls() - before;
		++calls;
		benchmark::DoNotOptimize(scanEveryTriangle(mesh, to[0], to[1]));
		auto t2 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, 1.0, "walks");
	state.counters["heap_blocks_per_call"] = calls ? double(blocks) / double(calls) : 0;
}
BENCHMARK(BM_Walk)->Arg(EWC_SAME_TRIANGLE)->Arg(EWC_ONE_CROSSING)->Arg(EWC_FAILED_AND_LOCATE)->ArgName("case");

void BM_WallRebuild(benchmark::State& state)
{
	SBenchLevel level;
	PhysicAttributes& o = level.object;
	const float at[3] = {50 * kCell + 100.0f, 4 * kCell - 60.0f, 0.0f};
	o.setNavTriangle(1, static_cast<std::uint16_t>(3 * cellTriangle(50, 3)), at);
	const int walls = o.wallCount(0);
	// The same bodies made directly: the record's walls' positions and polygons.
	std::vector<physics::b2BodyDef> defs(walls);
	std::vector<physics::b2PolygonDef> shapes(walls);
	for (int i = 0; i < walls; ++i)
	{
		physics::b2Body* body = o.records[0].walls[i];
		defs[i].position = body->GetPosition();
		const auto* polygon = static_cast<const physics::b2PolygonShape*>(body->GetShapeList());
		shapes[i].vertexCount = polygon->GetVertexCount();
		for (int v = 0; v < shapes[i].vertexCount; ++v)
			shapes[i].vertices[v] = polygon->GetVertices()[v];
		shapes[i].density = 1.0f;
		shapes[i].filter = polygon->GetFilterData();
	}
	physics::b2World* world = PhysicAttributes::world();
	std::vector<physics::b2Body*> made(walls);
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		auto t0 = Clock::now();
		o.rebuildWalls(0);
		auto t1 = Clock::now();
		for (int i = 0; i < walls; ++i)
		{
			made[i] = world->CreateBody(&defs[i]);
			made[i]->SetUserData(new PhysicsBodyData(nullptr, 0, 300, 0, 0, 0, -1, 0, 0));
			made[i]->CreateShape(&shapes[i]);
		}
		for (int i = 0; i < walls; ++i)
		{
			delete static_cast<PhysicsBodyData*>(made[i]->GetUserData());
			world->DestroyBody(made[i]);
		}
		auto t2 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, 1.0, "rebuilds");
	state.counters["walls"] = walls;
}
BENCHMARK(BM_WallRebuild);

void BM_GroundRay(benchmark::State& state)
{
	SBenchLevel level;
	NavMesh& mesh = PhysicAttributes::navMesh();
	PhysicAttributes& o = level.object;
	const float start[3] = {2 * kCell + 150.0f, 20 * kCell + 40.0f, 0.0f};
	o.setNavTriangle(1, static_cast<std::uint16_t>(3 * cellTriangle(2, 20)), start);
	// 5,000 units along the walkway, down from 100 above to 1 below the ground.
	const float s[3] = {start[0], start[1], 100.0f}, e[3] = {start[0] + 5000.0f, start[1] + 30.0f, -1.0f};
	const lumora::core::line3d<float> line(vector3d<float>(s[0], s[1], s[2]), vector3d<float>(e[0], e[1], e[2]));
	double engineNs = 0, plainNs = 0;
	std::uint64_t blocks = 0, calls = 0;
	for (auto _ : state)
	{
		float hit[3], normal[3];
		const std::uint64_t before = bench::mallocCalls();
		auto t0 = Clock::now();
		benchmark::DoNotOptimize(PhysicAttributes::intersectLineWithNavMesh(o, s, e, hit, normal));
		auto t1 = Clock::now();
		blocks += bench::mallocCalls() - before;
		++calls;
		float best = 2.0f;
		for (int t = 0; t < mesh.triangleCount(1); ++t)
		{
			float c[9];
			mesh.corners(1, t, c);
			const lumora::core::triangle3d<float> tri(vector3d<float>(c[0], c[1], c[2]), vector3d<float>(c[3], c[4], c[5]),
				vector3d<float>(c[6], c[7], c[8]));
			vector3d<float> p;
			if (tri.intersectLimitedLine(line, p))
			{
				const float f = p.getDistanceFrom(line.start) / line.getLength();
				best = f < best ? f : best;
			}
		}
		benchmark::DoNotOptimize(best);
		auto t2 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, 1.0, "rays");
	state.counters["heap_blocks_per_call"] = calls ? double(blocks) / double(calls) : 0;
	state.counters["triangles_crossed"] = mesh.lastCrossings();
}
BENCHMARK(BM_GroundRay);

void BM_CollisionSegment(benchmark::State& state)
{
	// 500 triangles: a 10 x 25 sheet of quads in the x-z plane at y 0.
	std::vector<float> positions;
	std::vector<std::uint16_t> indices;
	for (int r = 0; r <= 10; ++r)
		for (int c = 0; c <= 25; ++c)
		{
			positions.push_back(c * 10.0f);
			positions.push_back(0.0f);
			positions.push_back(r * 10.0f);
		}
	for (int r = 0; r < 10; ++r)
		for (int c = 0; c < 25; ++c)
		{
			const std::uint16_t a = static_cast<std::uint16_t>(r * 26 + c), b = a + 1, d = a + 26, e = d + 1;
			indices.insert(indices.end(), {a, b, e, a, e, d});
		}
	CollisionMesh mesh;
	mesh.append(positions.data(), static_cast<std::uint32_t>(positions.size() / 3), indices.data(),
		static_cast<std::uint32_t>(indices.size()));
	const bool hit = state.range(0) != 0;
	const vector3d<float> s(120.0f, hit ? -50.0f : 500.0f, 50.0f), e(121.0f, 50.0f, 51.0f);
	std::vector<vector3d<float>> corners;
	for (std::size_t i = 0; i < positions.size(); i += 3)
		corners.emplace_back(positions[i], positions[i + 1], positions[i + 2]);
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		float f = 0;
		vector3d<float> p;
		auto t0 = Clock::now();
		benchmark::DoNotOptimize(mesh.intersectSegment(s, e, f, p));
		auto t1 = Clock::now();
		float best = 1.0f;
		const vector3d<float> d = e - s;
		for (std::size_t i = 0; i < indices.size(); i += 3)
		{
			float t = 0;
			if (CollisionMesh::rayTriangle(s, d, corners[indices[i]], corners[indices[i + 1]], corners[indices[i + 2]], t) &&
				t > 0 && t < best)
				best = t;
		}
		benchmark::DoNotOptimize(best);
		auto t2 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, 1.0, "segments");
}
BENCHMARK(BM_CollisionSegment)->Arg(1)->Arg(0)->ArgName("box_hit");

void BM_Load(benchmark::State& state)
{
	const std::string& bytes = benchMeshBytes();
	char folder[] = "/tmp/navmesh_bench_XXXXXX";
	if (mkdtemp(folder) == nullptr)
	{
		state.SkipWithError("no temporary folder");
		return;
	}
	const std::string path = std::string(folder) + "/nav_mesh_arrays.bin";
	FILE* out = std::fopen(path.c_str(), "wb");
	std::fwrite(bytes.data(), 1, bytes.size(), out);
	std::fclose(out);
	brix::Fs roots;
	roots.SetDataDir((std::string(folder) + "/").c_str());
	FileSystemBase fs;
	NavMesh mesh;
	std::vector<char> buffer(bytes.size());
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		auto t0 = Clock::now();
		if (!mesh.load("./nav_mesh_arrays.bin"))
			state.SkipWithError("the mesh did not load");
		auto t1 = Clock::now();
		FILE* in = std::fopen(path.c_str(), "rb");
		benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
		std::fclose(in);
		auto t2 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, 1.0, "loads");
	state.counters["bytes"] = double(bytes.size());
	std::remove(path.c_str());
	std::remove(folder);
}
BENCHMARK(BM_Load);

} // namespace

BENCHMARK_MAIN();

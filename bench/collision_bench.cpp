// The collision manager's two triangle queries over a 10,000-triangle floor, each beside a plain
// loop of the same tests over the triangle array in the same run:
// - getCollisionResultPosition with gravity (a short walk then the gravity pass) beside the
//   swept-sphere test run over every triangle, scaled into ellipsoid space, for the same steps;
// - getCollisionPoint of a falling segment beside the plane and inside tests over every triangle.
// Each prints the ratio (manager over plain) and how far the manager's triangle buffer grew.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchRatio.h"
#include "fixtures/TriangleListSelector.h"
#include "lumora/scene/CSceneCollisionManager.h"

namespace
{
using lumora::core::line3d;
using lumora::core::triangle3d;
using lumora::scene::CSceneCollisionManager;
using vec3 = lumora::core::vector3d<float>;
using Clock = std::chrono::steady_clock;

//! 50 x 100 cells of 10 units in the y = 0 plane, two triangles each, facing up.
void buildFloor(TriangleListSelector& floor)
{
	for (int i = 0; i < 50; ++i)
	{
		for (int j = 0; j < 100; ++j)
		{
			const float x = 10.0f * i, z = 10.0f * j;
			floor.addQuad({x, 0, z}, {x + 10, 0, z}, {x + 10, 0, z + 10}, {x, 0, z + 10}, {x + 5, 10, z + 5});
		}
	}
}

void BM_CollisionResultPosition(benchmark::State& state)
{
	TriangleListSelector floor;
	buildFloor(floor);
	auto* collisions = new CSceneCollisionManager(nullptr, nullptr);
	const vec3 radius(5, 5, 5), start(250, 5.01f, 500), velocity(3, 0, 2), gravity(0, -1, 0);
	// The plain loop: the same two passes' first steps, every triangle scaled and swept.
	std::vector<triangle3d<float>> scaled(floor.Triangles);
	for (triangle3d<float>& t : scaled)
	{
		t.pointA /= radius;
		t.pointB /= radius;
		t.pointC /= radius;
	}
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		triangle3d<float> hit;
		bool falling = false;
		const Clock::time_point a = Clock::now();
		benchmark::DoNotOptimize(
			collisions->getCollisionResultPosition(&floor, start, radius, velocity, hit, falling, 0.0005f, gravity));
		const Clock::time_point b = Clock::now();
		for (const vec3& move : {velocity, gravity})
		{
			CSceneCollisionManager::SCollisionData data;
			data.radius = radius;
			data.basePoint = start / radius;
			data.velocity = move / radius;
			data.unitVelocity = vec3(data.velocity).normalize();
			data.nearestDistance = 3.4e38f;
			for (const triangle3d<float>& t : scaled)
				CSceneCollisionManager::testTriangleIntersection(data, t);
			benchmark::DoNotOptimize(data.nearestDistance);
		}
		const Clock::time_point c = Clock::now();
		engineNs += elapsedNs(a, b);
		plainNs += elapsedNs(b, c);
	}
	reportRatio(state, engineNs, plainNs, static_cast<double>(floor.Triangles.size()), "triangles");
	state.counters["buffer_triangles"] = static_cast<double>(collisions->getTriangleBufferSize());
	state.counters["selector_queries_per_run"] = static_cast<double>(floor.Queries) / static_cast<double>(state.iterations());
	collisions->drop();
}
BENCHMARK(BM_CollisionResultPosition);

void BM_CollisionPoint(benchmark::State& state)
{
	TriangleListSelector floor;
	buildFloor(floor);
	auto* collisions = new CSceneCollisionManager(nullptr, nullptr);
	const line3d<float> segment(253, 50, 507, 251, -50, 502);
	const vec3 direction = segment.getVector().normalize();
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		vec3 point;
		triangle3d<float> hit;
		const Clock::time_point a = Clock::now();
		benchmark::DoNotOptimize(collisions->getCollisionPoint(segment, &floor, point, hit));
		const Clock::time_point b = Clock::now();
		float nearest = 3.4e38f;
		for (const triangle3d<float>& t : floor.Triangles)
		{
			vec3 p;
			if (t.intersectPlaneWithLine(segment.start, direction, p) && t.containsPoint(p))
				nearest = std::min(nearest, p.getDistanceFromSQ(segment.start));
		}
		benchmark::DoNotOptimize(nearest);
		const Clock::time_point c = Clock::now();
		engineNs += elapsedNs(a, b);
		plainNs += elapsedNs(b, c);
	}
	reportRatio(state, engineNs, plainNs, static_cast<double>(floor.Triangles.size()), "triangles");
	state.counters["buffer_triangles"] = static_cast<double>(collisions->getTriangleBufferSize());
	collisions->drop();
}
BENCHMARK(BM_CollisionPoint);
} // namespace

BENCHMARK_MAIN();

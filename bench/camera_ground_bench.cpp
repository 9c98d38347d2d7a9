// The cameras' ground tracker: `Camera::getGroundHeight` each frame along a walk over a
// writer-made walkway grid, against the bare `PhysicAttributes::setPosition` it makes on a record
// of its own (counter "ratio" = camera time / bare time, target 1.2). Heap blocks per frame are
// counted (counter "allocs_per_frame", expected 0).
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Camera/OnFootCamera.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/NavMeshWriter.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;

constexpr int kColumns = 60;
constexpr int kRows = 60;
constexpr int kCell = 200;
constexpr int kFrames = 2000;

std::string groundBytes()
{
	NavMeshWriter w;
	const int kinds[8] = {0, 1, 1, 3, 2, 3, 4, 3};
	for (int k = 0; k < 8; ++k)
		w.setGroupOfKind(k, kinds[k]);
	w.setGroupCount(5);
	for (int r = 0; r < kRows; ++r)
		for (int c = 0; c < kColumns; ++c)
		{
			const std::int32_t x0 = c * kCell, y0 = r * kCell;
			const std::int32_t a[3] = {x0, y0, 0}, b[3] = {x0 + kCell, y0, 0}, cc[3] = {x0 + kCell, y0 + kCell, 0},
							   d[3] = {x0, y0 + kCell, 0};
			w.addQuad(1, a, b, cc, d);
		}
	return w.bytes();
}

//! A walk round the grid, about a cell every ten frames, as a camera behind a runner moves.
vector3df walkPoint(int frame)
{
	const float t = static_cast<float>(frame % kFrames) / kFrames * 6.2831853f;
	const float middle = kColumns * kCell / 2.0f;
	return vector3df(middle + std::cos(t) * middle * 0.6f, middle + std::sin(t) * middle * 0.6f, 250.0f);
}

void BM_CameraGroundHeight(benchmark::State& state)
{
	const std::string bytes = groundBytes();
	if (!PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "bench"))
		std::abort();
	PhysicAttributes::createWorld();
	{
		OnFootCamera camera;
		PhysicAttributes bare;
		bare.create(1, nullptr, false);
		const vector3df start = walkPoint(0);
		const float at[3] = {start.X, start.Y, 0.0f};
		bare.setNavTriangle(1, 0, at);
		bare.setBodyActive(0, 0);
		camera.getGroundTracker()->copyBodyFrom(bare, 0, 0);
		camera.getGroundTracker()->setBodyActive(0, 0);
		bare.setPosition(at, Camera::kTrackerStepHeight, 0, 0);
		camera.getGroundHeight(start);

		double cameraNs = 0.0, bareNs = 0.0;
		std::uint64_t allocations = 0;
		float sink = 0.0f;
		for (auto _ : state)
		{
			const std::uint64_t before = bench::mallocCalls();
			const Clock::time_point a = Clock::now();
			for (int f = 0; f < kFrames; ++f)
				sink += camera.getGroundHeight(walkPoint(f));
			const Clock::time_point b = Clock::now();
			for (int f = 0; f < kFrames; ++f)
			{
				const vector3df p = walkPoint(f);
				const float point[3] = {p.X, p.Y, p.Z};
				sink += bare.setPosition(point, Camera::kTrackerStepHeight, 0, 0);
			}
			const Clock::time_point c = Clock::now();
			allocations += bench::mallocCalls() - before;
			cameraNs += elapsedNs(a, b);
			bareNs += elapsedNs(b, c);
		}
		benchmark::DoNotOptimize(sink);
		reportRatio(state, cameraNs, bareNs, kFrames, "frames");
		state.counters["allocs_per_frame"] = double(allocations) / (double(state.iterations()) * kFrames * 2);
		bare.destroy();
	}
	Camera::destroyGroundTracker();
	PhysicAttributes::destroyWorld();
	PhysicAttributes::unloadNavMesh();
}
BENCHMARK(BM_CameraGroundHeight)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();

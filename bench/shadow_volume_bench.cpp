// Shadow volumes over bumpy sheets of about 1k, 5k and 20k triangles lit by a point light above:
// - the per-frame rebuild of each method (facing triangles or silhouette edges, depth-pass or
//   depth-fail) beside a plain loop of the same face-light products over the positions, with
//   the ratio (rebuild over plain);
// - the connectivity build (welding and the edge list), its growth with the triangle count
//   printed as the fitted complexity.

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchRatio.h"
#include "fixtures/ShadowMeshFixture.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CMeshConnectivity.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CShadowVolumeSceneNode.h"
#include "lumora/scene/ShadowMeshData.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CNullDriver.h"

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;

// Cells per side: 2 n² triangles.
std::uint32_t cellsFor(std::int64_t triangles)
{
	std::uint32_t n = 1;
	while (2 * (n + 1) * (n + 1) <= triangles)
		++n;
	return n;
}

void BM_ShadowRebuild(benchmark::State& state)
{
	auto* driver = new video::CNullDriver(static_cast<IDevice*>(nullptr));
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	const std::uint32_t n = cellsFor(state.range(0));
	boost::intrusive_ptr<scene::CMesh> sheet = shadow_meshes::sheetMesh(driver, n);
	auto* parent = new scene::CEmptySceneNode();
	manager->getRootSceneNode()->addChild(parent);
	parent->drop();
	auto* node = new scene::CShadowVolumeSceneNode(driver, sheet, -1, static_cast<std::uint32_t>(state.range(1)), 1000.0f);
	parent->addChild(node);
	node->drop();
	const core::vector3d<float> light(n * 0.5f, 20.0f, n * 0.5f);
	boost::intrusive_ptr<video::CLight> lamp = video::CLight::allocate();
	lamp->transformationSource.matrix->setTranslation(light);
	driver->addDynamicLight(lamp);

	scene::SShadowMeshData data;
	scene::readShadowMeshData(*sheet->getMeshBuffer(0), true, data);
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		const Clock::time_point a = Clock::now();
		node->updateShadowVolumes();
		const Clock::time_point b = Clock::now();
		std::uint32_t lit = 0;
		for (std::size_t t = 0; t + 2 < data.Indices.size(); t += 3)
		{
			const core::vector3d<float>& p = data.Positions[data.Indices[t]];
			const core::vector3d<float> normal =
				(data.Positions[data.Indices[t + 1]] - p).crossProduct(data.Positions[data.Indices[t + 2]] - p);
			lit += normal.dotProduct(light - p) >= 0.0f ? 1 : 0;
		}
		benchmark::DoNotOptimize(lit);
		const Clock::time_point c = Clock::now();
		engineNs += elapsedNs(a, b);
		plainNs += elapsedNs(b, c);
	}
	state.counters["triangles"] = double(data.Indices.size() / 3);
	state.counters["volume_indices"] = double(node->getShadowVolumes().at(0).indexCount);
	reportRatio(state, engineNs, plainNs, double(data.Indices.size() / 3), "triangles");
	manager->drop();
	driver->drop();
}

void BM_ConnectivityBuild(benchmark::State& state)
{
	auto* driver = new video::CNullDriver(static_cast<IDevice*>(nullptr));
	boost::intrusive_ptr<scene::CMesh> sheet = shadow_meshes::sheetMesh(driver, cellsFor(state.range(0)));
	std::size_t edges = 0;
	for (auto _ : state)
	{
		scene::CMeshConnectivity connectivity(sheet->getMeshBuffer(0));
		benchmark::DoNotOptimize(connectivity.creatEdgeList(true));
		edges = connectivity.getEdges().size();
	}
	state.counters["edges"] = double(edges);
	state.SetComplexityN(state.range(0));
	driver->drop();
}
} // namespace

// Types: 16 facing depth-pass, 32 facing depth-fail, 64 silhouette depth-pass, 128 silhouette
// depth-fail (all rebuilt every frame).
BENCHMARK(BM_ShadowRebuild)->ArgsProduct({{1000, 5000, 20000}, {16, 32, 64, 128}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConnectivityBuild)->Arg(1000)->Arg(5000)->Arg(20000)->Complexity()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// The world node's hot paths over the writer-made city of 48 x 48 cells, each beside plain code
// doing the same work in the same run:
// - turning camera-facing segments: 200 walls in view of a camera that swings by 0.4 radians every
//   frame, so every wall turns every frame. The engine's frame (one render-lock pair and one
//   vertex-buffer commit per turned wall, counted) beside a plain loop that turns the same vertices
//   in an array with the same arithmetic; "ratio" is the engine's time over the plain loop's;
// - loading along a path: the window walks across the city and back, and each step's newly
//   resident segments are read again plainly, range by range, from the same bytes in memory;
//   "speed_vs_plain" is the engine's bytes a second over the plain reads'.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "fixtures/ContainerMembers.h"
#include "fixtures/GridCityContainer.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;
constexpr int kWalls = 200;

//! Wall k: 40 wide and 40 high across x, at the centre of cell (25 + k / 10, 20 + k % 10).
gridcity::SCitySegment wall(int k)
{
	const float cx = 2550.0f + 100.0f * float(k / 10), cy = 2050.0f + 100.0f * float(k % 10);
	gridcity::SCitySegment s;
	s.Box = core::aabbox3df(cx - 20, cy - 1, 0, cx + 20, cy + 1, 40);
	s.Vertices = {core::vector3df(cx - 20, cy, 0), core::vector3df(cx + 20, cy, 0), core::vector3df(cx - 20, cy, 40),
				  core::vector3df(cx + 20, cy, 40)};
	return s;
}

//! The plain turn of one wall's four vertices (x, y, z) towards the view direction.
void plainTurn(float* xyz, float cx, float cy, float vx, float vy)
{
	const float e1[3] = {xyz[0] - xyz[3], xyz[1] - xyz[4], xyz[2] - xyz[5]};
	const float e2[3] = {xyz[6] - xyz[3], xyz[7] - xyz[4], xyz[8] - xyz[5]};
	float nx = e1[1] * e2[2] - e1[2] * e2[1], ny = e1[2] * e2[0] - e1[0] * e2[2];
	const float length = std::sqrt(nx * nx + ny * ny);
	if (length > 0)
		nx /= length, ny /= length;
	float angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, vx * nx + vy * ny)));
	if (std::fabs(angle) < 0.01f)
		return;
	if (vy * nx - vx * ny < 0)
		angle = -angle;
	const float cs = std::cos(angle), sn = std::sin(angle);
	const float ox = cx - cx * cs + cy * sn, oy = cy - cx * sn - cy * cs;
	for (int v = 0; v < 4; ++v)
	{
		const float x = xyz[3 * v], y = xyz[3 * v + 1];
		xyz[3 * v] = x * cs - y * sn + ox;
		xyz[3 * v + 1] = y * cs + x * sn + oy;
	}
}

struct SWorld
{
	SWorld()
	{
		video::CMaterialRendererManager& renderers = *Driver.getMaterialRendererManager();
		boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(3, "walls", &Driver);
		renderers.beginMaterialRenderer("walls", true);
		renderers.beginTechnique("t", true);
		renderers.addRenderPass(shader, video::detail::renderpass::SRenderState());
		renderers.endTechnique(true, 0);
		Materials = std::make_unique<gridcity::CCityMaterials>(std::vector<boost::intrusive_ptr<video::CMaterial>>{
			video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()))});
		std::vector<gridcity::SCitySegment> walls;
		for (int k = 0; k < kWalls; ++k)
			walls.push_back(wall(k));
		Bytes = gridcity::writeCity(Driver, 1, 48, walls, Materials->get());
		Mesh = gridcity::loadCity(Bytes, Driver, 48);
		Record.type = 2;
		const std::uint32_t handle = Table.add(&Record);
		for (std::uint32_t id = 0; Mesh && id < Mesh->getSegmentCount(); ++id)
			SegmentGameDataTable::writeHandle(Mesh->getSegmentExtension(id), id >= gridcity::kGrid * gridcity::kGrid ? handle : 0);
		Manager = new scene::CSceneManager(&Driver, nullptr, nullptr, nullptr, nullptr);
		Camera = new scene::CCameraSceneNode(-1, {1000, 2450, 50}, {2000, 2450, 50});
		Manager->getRootSceneNode()->addChild(Camera);
		Camera->drop();
		Camera->setFarValue(4000);
		Manager->setActiveCamera(Camera);
		Node = new CCustomBatchGridSceneNode(core::dimension2d<std::uint32_t>(48, 48), 2, -1, Mesh);
		Manager->getRootSceneNode()->addChild(Node);
		Node->drop();
		Node->postCompile();
		Node->setGameDataTable(&Table);
		Node->setThreadedLoading(false);
		scene::SViewVolume frustum;
		// A window over every wall: all of them resident and listed.
		Node->update(frustum, core::vector3df(3500, 2500, 0), 1100, 550);
	}
	~SWorld()
	{
		Mesh = nullptr;
		Manager->drop();
		Materials.reset();
		CCustomBatchGridSceneNode::clearCollisionQueues();
	}
	//! The camera's view swung to +0.2 or -0.2 radians about +x.
	void swing(int frame, float& vx, float& vy)
	{
		const float angle = frame % 2 == 0 ? 0.2f : -0.2f;
		vx = std::cos(angle), vy = std::sin(angle);
		Camera->setTarget({1000 + 1000 * vx, 2450 + 1000 * vy, 50});
	}

	video::CNullDriver Driver{static_cast<IDevice*>(nullptr)};
	std::unique_ptr<gridcity::CCityMaterials> Materials;
	std::vector<std::uint8_t> Bytes;
	boost::intrusive_ptr<scene::CStreamedBatchMesh> Mesh;
	BatchSegmentInfo Record;
	SegmentGameDataTable Table;
	scene::CSceneManager* Manager = nullptr;
	scene::CCameraSceneNode* Camera = nullptr;
	CCustomBatchGridSceneNode* Node = nullptr;
};

void BM_FacingSegmentsFrame(benchmark::State& state)
{
	SWorld world;
	std::vector<float> plain(kWalls * 12);
	for (int k = 0; k < kWalls; ++k)
	{
		const gridcity::SCitySegment s = wall(k);
		for (int v = 0; v < 4; ++v)
		{
			plain[12 * k + 3 * v] = s.Vertices[v].X;
			plain[12 * k + 3 * v + 1] = s.Vertices[v].Y;
			plain[12 * k + 3 * v + 2] = s.Vertices[v].Z;
		}
	}
	double engineNs = 0, plainNs = 0;
	int frame = 0;
	const std::uint64_t locks0 = world.Node->getFacingLockPairs(), commits0 = world.Node->getFacingCommits();
	for (auto _ : state)
	{
		float vx = 1, vy = 0;
		world.swing(frame++, vx, vy);
		auto t0 = Clock::now();
		world.Node->orientFacingSegments();
		auto t1 = Clock::now();
		for (int k = 0; k < kWalls; ++k)
			plainTurn(&plain[12 * k], 2550.0f + 100.0f * float(k / 10), 2050.0f + 100.0f * float(k % 10), vx, vy);
		benchmark::DoNotOptimize(plain.data());
		auto t2 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	const double frames = double(state.iterations());
	reportRatio(state, engineNs, plainNs, kWalls, "walls");
	state.counters["ms_per_frame"] = frames > 0 ? engineNs / frames / 1e6 : 0;
	state.counters["lock_pairs_per_frame"] = frames > 0 ? double(world.Node->getFacingLockPairs() - locks0) / frames : 0;
	state.counters["commits_per_frame"] = frames > 0 ? double(world.Node->getFacingCommits() - commits0) / frames : 0;
}
BENCHMARK(BM_FacingSegmentsFrame);

void BM_WorldNodeLoadingAlongPath(benchmark::State& state)
{
	SWorld world;
	const batchtest::Members members = batchtest::containerMembers(world.Bytes);
	const batchtest::Bytes* data = nullptr;
	for (const auto& member : members)
		if (member.first == "batch_data.bin")
			data = &member.second;
	if (data == nullptr || !world.Mesh)
	{
		state.SkipWithError("the city has no batch data");
		return;
	}
	const scene::SViewVolume frustum;
	// Without the loader's throttle, which sleeps 5 ms every third loaded segment by design.
	const std::uint8_t savedYield = CCustomBatchGridSceneNode::streamYield.exchange(0);
	const std::uint32_t segments = world.Mesh->getSegmentCount();
	std::vector<bool> wasResident(segments);
	std::vector<std::uint8_t> sink(1 << 16);
	double engineNs = 0, plainNs = 0, bytes = 0;
	std::uint64_t steps = 0;
	for (auto _ : state)
	{
		// Across the city along y = 2400 and back, 100 units (one cell) a step.
		for (int k = 0; k < 80; ++k, ++steps)
		{
			const float x = k < 40 ? 250.0f + 100.0f * float(k) : 4150.0f - 100.0f * float(k - 40);
			for (std::uint32_t s = 0; s < segments; ++s)
				wasResident[s] = world.Mesh->isResident(s);
			const auto t0 = Clock::now();
			world.Node->update(frustum, core::vector3df(x, 2400, 0), 500, 250);
			const auto t1 = Clock::now();
			for (std::uint32_t s = 0; s < segments; ++s)
				if (!wasResident[s] && world.Mesh->isResident(s))
				{
					const auto* stream = world.Mesh->getSegmentStream(s);
					for (const auto& [offset, size] : {std::pair{stream->VertexFileOffset, stream->VertexBytes},
													  std::pair{stream->IndexFileOffset, stream->IndexBytes}})
					{
						if (std::size_t(offset) + size > data->size())
							continue;
						if (size > sink.size())
							sink.resize(size);
						std::memcpy(sink.data(), data->data() + offset, size);
						bytes += size;
					}
					benchmark::DoNotOptimize(sink.data());
				}
			plainNs += elapsedNs(t1, Clock::now());
			engineNs += elapsedNs(t0, t1);
		}
	}
	CCustomBatchGridSceneNode::streamYield = savedYield;
	const double mb = bytes / 1e6;
	state.counters["steps"] = double(steps);
	state.counters["loaded_MB"] = mb;
	state.counters["engine_MB_per_s"] = engineNs > 0 ? mb / (engineNs / 1e9) : 0;
	state.counters["plain_MB_per_s"] = plainNs > 0 ? mb / (plainNs / 1e9) : 0;
	state.counters["speed_vs_plain"] = engineNs > 0 ? plainNs / engineNs : 0;
}
BENCHMARK(BM_WorldNodeLoadingAlongPath);
} // namespace

BENCHMARK_MAIN();

// The terrain's per-frame index rebuild on a 257 x 257 height map with patch size 17 (16 x 16
// patches), on the null driver, beside a plain loop writing as many 16-bit indices of the same
// grid. Two level mixes: every patch at level 0 (the worst case, 393,216 indices) and the levels
// a camera at one corner picks. A third run times whole frames (drawAll: level choice, rebuild and draw) with the
// camera moving beyond the deltas every frame. Each prints "ratio", the engine's time over the
// plain loop's, and indices per millisecond.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "BenchRatio.h"
#include "fixtures/ImageFixtures.h"
#include "fixtures/StubDevice.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CTerrainSceneNode.h"
#include "lumora/video/CNullDriver.h"

namespace terrainbench
{
using Clock = std::chrono::steady_clock;
using Vec = lumora::core::vector3d<float>;
constexpr std::uint32_t kSize = 257;
constexpr std::uint32_t kCells = 16;

class BenchDevice : public StubDevice
{
public:
	BenchDevice() { VideoDriver = new lumora::video::CNullDriver(this); }
};

//! Rolling hills as an RGB PNG.
image_fixtures::Bytes hills()
{
	std::vector<image_fixtures::Bytes> rows(kSize, image_fixtures::Bytes(kSize * 3));
	for (std::uint32_t y = 0; y < kSize; ++y)
		for (std::uint32_t x = 0; x < kSize; ++x)
			for (std::uint32_t k = 0; k < 3; ++k)
				rows[y][x * 3 + k] = static_cast<std::uint8_t>((x * 7 + y * 3) % 256);
	return image_fixtures::png(kSize, kSize, 8, 2, rows);
}

//! A scene manager on a device's null driver, a terrain of the hills and a camera at a corner.
struct Scene
{
	Scene()
	{
		manager = new lumora::scene::CSceneManager(device->getVideoDriver(), device->getFileSystem(), nullptr, nullptr,
												   nullptr);
		camera = new lumora::scene::CCameraSceneNode(-1, Vec(0, 40, 0), Vec(256, 0, 256));
		camera->setFarValue(100000);
		manager->getRootSceneNode()->addChild(camera);
		manager->setActiveCamera(camera);
		camera->drop();
		terrain = new lumora::scene::CTerrainSceneNode(nullptr, -1, 0x20003, 5, lumora::scene::ETPS_17);
		manager->getRootSceneNode()->addChild(terrain);
		terrain->drop();
		image_fixtures::Bytes png = hills();
		auto* file = new lumora::io::CMemoryReadFile(png.data(), static_cast<int>(png.size()), "hills.png", false);
		terrain->loadHeightMap(file);
		file->drop();
	}
	~Scene()
	{
		manager->drop();
		device->drop();
	}

	//! The indices of every patch at level 0, as a plain loop over the grid writes them.
	static void plainIndices(std::vector<std::uint16_t>& out)
	{
		std::uint32_t n = 0;
		for (std::uint32_t pr = 0; pr < kCells; ++pr)
			for (std::uint32_t pc = 0; pc < kCells; ++pc)
				for (std::uint32_t z = 0; z < 16; ++z)
					for (std::uint32_t x = 0; x < 16; ++x)
					{
						const std::uint32_t r = pr * 16 + z, c = pc * 16 + x;
						const auto at = [](std::uint32_t row, std::uint32_t column) {
							return static_cast<std::uint16_t>(row * kSize + column);
						};
						out[n++] = at(r + 1, c);
						out[n++] = at(r, c);
						out[n++] = at(r + 1, c + 1);
						out[n++] = at(r + 1, c + 1);
						out[n++] = at(r, c);
						out[n++] = at(r, c + 1);
					}
		benchmark::DoNotOptimize(out.data());
	}

	//! Times the engine's work and a plain loop of as many indices alternately.
	template <class TFrame>
	void run(benchmark::State& state, TFrame frame)
	{
		std::vector<std::uint16_t> plainOut(kCells * kCells * 16 * 16 * 6);
		double engine = 0, plain = 0, indices = 0;
		for (auto _ : state)
		{
			Clock::time_point start = Clock::now();
			frame();
			engine += elapsedNs(start, Clock::now());
			const std::uint32_t written = terrain->getIndicesToRender();
			indices += written;
			start = Clock::now();
			plainIndices(plainOut);
			// The plain loop writes the level-0 count; scale it to what the engine wrote.
			plain += elapsedNs(start, Clock::now()) * written / static_cast<double>(plainOut.size());
		}
		const double perFrame = state.iterations() > 0 ? indices / double(state.iterations()) : 0;
		reportRatio(state, engine, plain, perFrame, "indices");
		state.counters["indices_per_frame"] = perFrame;
	}

	BenchDevice* device = new BenchDevice;
	lumora::scene::CSceneManager* manager;
	lumora::scene::CCameraSceneNode* camera;
	lumora::scene::CTerrainSceneNode* terrain;
};

void BM_IndexRebuildAllLevel0(benchmark::State& state)
{
	Scene scene;
	for (std::int32_t r = 0; r < scene.terrain->getPatchCount(); ++r)
		for (std::int32_t c = 0; c < scene.terrain->getPatchCount(); ++c)
			scene.terrain->setCurrentLOD(r, c, 0);
	scene.run(state, [&] { scene.terrain->preRenderIndicesCalculations(); });
}
BENCHMARK(BM_IndexRebuildAllLevel0)->Unit(benchmark::kMicrosecond);

void BM_IndexRebuildCameraLevels(benchmark::State& state)
{
	Scene scene;
	scene.camera->onRegisterSceneNode(); // its view volume
	scene.terrain->onRegisterSceneNode(); // the levels it sees
	scene.run(state, [&] { scene.terrain->preRenderIndicesCalculations(); });
}
BENCHMARK(BM_IndexRebuildCameraLevels)->Unit(benchmark::kMicrosecond);

void BM_FramesWithAMovingCamera(benchmark::State& state)
{
	Scene scene;
	float x = 0;
	scene.run(state, [&] {
		x = x > 256 ? 0 : x + 11; // beyond the 10-unit delta every frame
		scene.camera->setPosition(Vec(x, 40, 0));
		scene.camera->updateAbsolutePosition(false);
		scene.manager->drawAll();
	});
}
BENCHMARK(BM_FramesWithAMovingCamera)->Unit(benchmark::kMicrosecond);

} // namespace terrainbench

BENCHMARK_MAIN();

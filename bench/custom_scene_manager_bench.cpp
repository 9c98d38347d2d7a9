// The game's scene manager over 3,000 registered nodes (four fifths solid, one fifth
// transparent, on 24 materials, a tenth of them too big for batching) on the null driver:
// frames that reuse last frame's lists beside frames that rebuild them, timed in the same run.
// Printed: the reuse/rebuild ratio (aim: at most 0.3), the sort time of the solid and transparent
// lists of a rebuild, the batching toggles and the draws of a frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Game/Camera/CameraManager.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/core/heapsort.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/RenderListOrder.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"

namespace
{
using namespace lumora;
using namespace lumora::scene;
using Clock = std::chrono::steady_clock;

constexpr int kNodes = 3000;
constexpr int kMaterials = 24;

//! Counts draws (node renders) and switches of the batching option.
class CountingDriver : public video::CNullDriver
{
public:
	CountingDriver() : CNullDriver(static_cast<IDevice*>(nullptr)) {}
	// The old state is read before the base call, so only a real change counts: setting batching
	// on twice in a row adds one to Toggles, not two.
	void setOption(unsigned int bits, bool on) override
	{
		if ((bits & video::EVDO_BATCHING) != 0 && getOption(video::EVDO_BATCHING) != on)
			++Toggles;
		CNullDriver::setOption(bits, on);
	}
	std::uint64_t Toggles = 0;
	std::uint64_t Draws = 0;
};

// A node without geometry. It puts itself in the manager's lists with a fixed pass and material,
// and its render only bumps the driver's counter, so frame times show the manager's own walk and
// sorting rather than drawing work.
class BenchNode : public ISceneNode
{
public:
	BenchNode(CountingDriver* driver, E_SCENE_NODE_RENDER_PASS pass, boost::intrusive_ptr<video::CMaterial> material,
			  std::int32_t vertices)
		: Driver(driver), Pass(pass), Material(std::move(material)), Vertices(vertices)
	{
	}
	bool onRegisterSceneNode() override
	{
		SceneManager->registerNodeForRendering(this, Material, nullptr, Pass, nullptr, kOwnRenderingLayer);
		return true;
	}
	void render(void*) override { ++Driver->Draws; }
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	// A stored number with no vertices behind it; it is what makes a node look small or too big
	// for batching.
	std::int32_t getRenderVertexCount(void*) const override { return Vertices; }

	CountingDriver* Driver;
	E_SCENE_NODE_RENDER_PASS Pass;
	boost::intrusive_ptr<video::CMaterial> Material;
	std::int32_t Vertices;
	core::aabbox3d<float> Box;
};

// Opens the two lists to the benchmark, which copies them to time their sorting apart from a
// frame.
class OpenManager : public CCustomSceneManager
{
public:
	using CCustomSceneManager::CCustomSceneManager;
	using CCustomSceneManager::SolidList;
	using CCustomSceneManager::TransparentList;
};

// The scene both benchmarks share. It changes process-wide settings and the camera manager's
// pointer, so two of these must not live at once: the first to be destroyed would reset the
// globals under the other.
struct BenchScene
{
	// The manager is built from the driver pointer, which works because driver is declared before
	// manager; members are initialised in declaration order, whatever order this list has.
	BenchScene() : driver(new CountingDriver), manager(new OpenManager(driver, nullptr, nullptr, nullptr, nullptr))
	{
		gPerformanceProfile.perfFarHighRes = 7500;
		gPerformanceProfile.perfFarLowRes = 30000;
		video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
		std::vector<boost::intrusive_ptr<video::CMaterial>> materials;
		for (int m = 0; m < kMaterials; ++m)
		{
			const std::string name = "bench material " + std::to_string(m);
			// m / 2 gives two neighbouring materials the same number: materials 0 and 1 get
			// 0x0100, 22 and 23 get 0x010B. The 24 materials thus spread over 12 numbers, though
			// each has its own shader object and name.
			boost::intrusive_ptr<const video::IShader> shader =
				new video::CNullShader(static_cast<unsigned short>(0x0100 + m / 2), name.c_str(), driver);
			video::detail::renderpass::SRenderState state;
			renderers.beginMaterialRenderer(name.c_str(), true);
			renderers.beginTechnique("t", true);
			renderers.addRenderPass(shader, state);
			renderers.endTechnique(true, 0);
			materials.push_back(video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()),
														   name.c_str()));
		}
		// The fixed seed gives the same materials, sizes and positions each time a scene is built,
		// so both benchmarks and repeated runs walk equal scenes.
		std::mt19937 random(7);
		for (int i = 0; i < kNodes; ++i)
		{
			// Nodes 4, 9, 14 and so on are transparent: 600 of the 3,000, mixed among the solid
			// ones in the order they are added.
			const E_SCENE_NODE_RENDER_PASS pass = i % 5 == 4 ? ESNRP_TRANSPARENT : ESNRP_SOLID;
			// About one node in ten gets 400 vertices; the others get 4 to 63.
			const std::int32_t vertices = random() % 10 == 0 ? 400 : static_cast<std::int32_t>(4 + random() % 60);
			auto* node = new BenchNode(driver, pass, materials[random() % kMaterials], vertices);
			node->setPosition(core::vector3d<float>(static_cast<float>(random() % 4000), static_cast<float>(random() % 4000), 0));
			manager->getRootSceneNode()->addChild(node);
			node->updateAbsolutePosition(false);
			// Gives up the reference from new; the parent's reference keeps the node alive from
			// here on.
			node->drop();
		}
		camera = new CCameraSceneNode(-1, core::vector3d<float>(2000, -500, 300), core::vector3d<float>(2000, 2000, 0));
		camera->setNearValue(1.0f);
		manager->getRootSceneNode()->addChild(camera);
		camera->drop();
		camera->updateAbsolutePosition(false);
		manager->setActiveCamera(camera);
		CameraManager::getInstance()->camera = camera;
		gRegisterSceneNodeResetDelay = INT_MAX; // only the scene-changed flag rebuilds
	}
	~BenchScene()
	{
		// The camera goes away with the scene, so the global pointer is cleared first. The manager
		// is released before the driver it was built on.
		CameraManager::getInstance()->camera = nullptr;
		gRegisterSceneNodeResetDelay = 4;
		gPerformanceProfile = PerformanceProfile{};
		manager->drop();
		driver->drop();
	}

	CountingDriver* driver;
	OpenManager* manager;
	CCameraSceneNode* camera = nullptr;
};

void BM_ReuseBesideRebuild(benchmark::State& state)
{
	BenchScene scene;
	// The first frame has to build the lists from nothing; drawing it here keeps that start-up
	// cost out of the measured frames.
	scene.manager->drawAll();
	double rebuildNs = 0, reuseNs = 0, sortNs = 0;
	std::uint64_t reuseToggles = 0, reuseDraws = 0;
	std::vector<SSolidEntry> solids;
	std::vector<STransparentEntry> transparents;
	for (auto _ : state)
	{
		// Marks the scene as changed, so the next drawAll rebuilds. The second drawAll has no such
		// call before it and, with the reset delay at INT_MAX, runs on the lists just built.
		scene.manager->notifyVisibilityChanged();
		const Clock::time_point a = Clock::now();
		scene.manager->drawAll();
		const Clock::time_point b = Clock::now();
		// Taken between the two frames, so the toggles and draws reported belong to the reuse
		// frame alone.
		const std::uint64_t toggles = scene.driver->Toggles, draws = scene.driver->Draws;
		scene.manager->drawAll();
		const Clock::time_point c = Clock::now();
		reuseToggles += scene.driver->Toggles - toggles;
		reuseDraws += scene.driver->Draws - draws;
		benchmark::DoNotOptimize(scene.manager->getListsRebuilt());
		rebuildNs += elapsedNs(a, b);
		reuseNs += elapsedNs(b, c);

		// The sorts a rebuild does, on the lists in registration order.
		state.PauseTiming();
		// Copies are sorted, so the manager's own lists stay as the frame left them. The shuffle
		// seeds are constant, which gives the sorts the same permutation of equal lists in every
		// pass.
		solids = scene.manager->SolidList;
		transparents = scene.manager->TransparentList;
		std::shuffle(solids.begin(), solids.end(), std::mt19937(1));
		std::shuffle(transparents.begin(), transparents.end(), std::mt19937(2));
		state.ResumeTiming();
		// Read after the copying and shuffling, so sort_us holds just the two heapsorts. Pausing
		// affects only the library's own timer, which covers both frames and the sorts together;
		// the counters are what separate them.
		const Clock::time_point d = Clock::now();
		core::heapsort(solids.data(), solids.size(), solidEntryLess);
		core::heapsort(transparents.data(), transparents.size(), transparentEntryLess);
		sortNs += elapsedNs(d, Clock::now());
	}
	const double frames = static_cast<double>(state.iterations());
	state.counters["rebuild_us"] = rebuildNs / frames / 1e3;
	state.counters["reuse_us"] = reuseNs / frames / 1e3;
	// Below 1 means reuse is cheaper: 30 us against 100 us gives 0.3. The test avoids a division
	// by zero when nothing was timed.
	state.counters["reuse_over_rebuild"] = rebuildNs > 0 ? reuseNs / rebuildNs : 0;
	state.counters["sort_us"] = sortNs / frames / 1e3;
	state.counters["toggles_per_frame"] = static_cast<double>(reuseToggles) / frames;
	state.counters["draws_per_frame"] = static_cast<double>(reuseDraws) / frames;
}
BENCHMARK(BM_ReuseBesideRebuild)->Unit(benchmark::kMicrosecond);

void BM_BatchingSwitchedOff(benchmark::State& state)
{
	// The same reuse frames with every node above the batching limit: the walk without runs.
	BenchScene scene;
	scene.driver->BatchIndexRangeLimit = 0;
	scene.manager->drawAll();
	// Read after the first frame, so the toggles of building the lists stay out. Nothing in the
	// loop marks the scene as changed, so the frames there reuse the lists.
	const std::uint64_t toggles = scene.driver->Toggles;
	for (auto _ : state)
		scene.manager->drawAll();
	state.counters["toggles_per_frame"] =
		static_cast<double>(scene.driver->Toggles - toggles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BatchingSwitchedOff)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

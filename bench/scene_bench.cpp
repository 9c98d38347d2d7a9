// The scene graph's two hot paths beside plain code doing the same work in the same run:
// - update of a 10,000-node tree (nothing moving, a tenth animated, the root moving) beside a loop
//   of the same affine products over flat arrays;
// - drawAll of 5,000 mesh-like nodes on the null driver beside the same plane tests and a plain
//   sort of the same keys.
// Each prints the ratio (scene over plain) and the heap allocations per frame after warm-up.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lumora/core/CMatrix4.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/RenderListOrder.h"
#include "lumora/scene/SFrustumBoxIntersector3.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"

#include "MallocCounter.h"

namespace
{
using namespace lumora;
using namespace lumora::scene;
using Clock = std::chrono::steady_clock;

constexpr int kWarmUpFrames = 3;

double elapsedNs(Clock::time_point start, Clock::time_point end)
{
	return std::chrono::duration<double, std::nano>(end - start).count();
}

// A node that draws nothing and registers nothing: the update path only.
class PlainNode : public ISceneNode
{
public:
	void render(void*) override {}
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	core::aabbox3d<float> Box;
};

class Mover : public ISceneNodeAnimator
{
public:
	void animateNode(ISceneNode* node, std::uint32_t timeMs) override
	{
		node->setPosition(core::vector3d<float>(static_cast<float>(timeMs % 100), 1.0f, 0.0f));
	}
	ISceneNodeAnimator* createClone() override { return nullptr; }
};

enum EUpdateCase
{
	ENothingMoving = 0,
	ETenthAnimated = 1,
	ERootMoving = 2
};

// The tree breadth first with fan-out 8, as nodes and as the flat arrays of the plain loop.
struct UpdateScene
{
	explicit UpdateScene(EUpdateCase moving)
		: driver(static_cast<IDevice*>(nullptr)), manager(new CSceneManager(&driver, nullptr, nullptr, nullptr, nullptr))
	{
		constexpr int kNodes = 10000;
		constexpr int kFanOut = 8;
		nodes.reserve(kNodes);
		parents.reserve(kNodes);
		for (int i = 0; i < kNodes; ++i)
		{
			PlainNode* node = new PlainNode();
			const int parent = i == 0 ? -1 : (i - 1) / kFanOut;
			node->setPosition(core::vector3d<float>(1.0f, 0.5f, 0.25f));
			(parent < 0 ? manager->getRootSceneNode() : nodes[parent])->addChild(node);
			node->drop();
			nodes.push_back(node);
			parents.push_back(parent);
			const bool animated = (moving == ETenthAnimated && i % 10 == 5) || (moving == ERootMoving && i == 0);
			moved.push_back(animated);
			dirty.push_back(animated || (parent >= 0 && dirty[parent]));
			if (animated)
			{
				Mover* mover = new Mover();
				node->addAnimator(mover);
				mover->drop();
			}
		}
		local.assign(kNodes, nodes[1]->getRelativeTransformation());
		world.assign(kNodes, core::CMatrix4<float>());
		manager->update(0, false);
	}
	~UpdateScene() { manager->drop(); }

	// What the tree does in a frame, on flat arrays: the moved nodes' local matrices and the
	// affine products of every node below a moved one.
	void plainFrame(std::uint32_t timeMs)
	{
		for (std::size_t i = 0; i < nodes.size(); ++i)
		{
			if (!dirty[i])
				continue;
			if (moved[i])
				local[i].setTranslation(core::vector3d<float>(static_cast<float>(timeMs % 100), 1.0f, 0.0f));
			if (parents[i] < 0)
				world[i] = local[i];
			else
				core::CMatrix4<float>::setAffineProduct(world[parents[i]], local[i], world[i]);
		}
	}

	video::CNullDriver driver;
	CSceneManager* manager;
	std::vector<PlainNode*> nodes;
	std::vector<int> parents;
	std::vector<bool> moved, dirty;
	std::vector<core::CMatrix4<float>> local, world;
};

void BM_SceneUpdate(benchmark::State& state)
{
	UpdateScene scene(static_cast<EUpdateCase>(state.range(0)));
	std::uint32_t time = 0;
	for (int i = 0; i < kWarmUpFrames; ++i)
		scene.manager->update(16, false);
	double sceneNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		time += 16;
		const std::uint64_t before = bench::mallocCalls();
		const Clock::time_point start = Clock::now();
		scene.manager->update(16, false);
		const Clock::time_point middle = Clock::now();
		allocations += bench::mallocCalls() - before;
		scene.plainFrame(time);
		const Clock::time_point end = Clock::now();
		benchmark::DoNotOptimize(scene.world.back());
		sceneNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	const double frames = static_cast<double>(state.iterations());
	state.counters["scene_us"] = sceneNs / frames / 1000.0;
	state.counters["plain_us"] = plainNs / frames / 1000.0;
	state.counters["ratio"] = plainNs > 0 ? sceneNs / plainNs : 0;
	state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_SceneUpdate)->Arg(ENothingMoving)->Arg(ETenthAnimated)->Arg(ERootMoving)->ArgName("case");

// A mesh-like node: box culling with the six planes, one solid entry with its material, and a
// draw of its transform, material and primitives.
class MeshLikeNode : public ISceneNode
{
public:
	MeshLikeNode(const boost::intrusive_ptr<video::CMaterial>& material, std::int32_t vertices)
		: Material(material), Vertices(vertices)
	{
		setAutomaticCulling(EAC_FRUSTUM_BOX);
	}
	bool onRegisterSceneNode() override
	{
		SceneManager->registerNodeForRendering(this, Material, nullptr, ESNRP_SOLID, nullptr, kOwnRenderingLayer);
		return true;
	}
	void render(void*) override
	{
		video::IVideoDriver* driver = SceneManager->getVideoDriver();
		driver->setTransform(video::ETS_WORLD, getAbsoluteTransformation());
		driver->setMaterial(Material, Material->getTechnique(), nullptr);
		driver->draw(nullptr,
					 video::CPrimitiveStream(nullptr, 0, static_cast<std::uint32_t>(Vertices), 0,
											 static_cast<std::uint32_t>(Vertices), video::EIT_NONE, video::EPT_TRIANGLES),
					 nullptr, nullptr);
	}
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::int32_t getRenderVertexCount(void*) const override { return Vertices; }

	boost::intrusive_ptr<video::CMaterial> Material;
	std::int32_t Vertices;
	core::aabbox3d<float> Box;
};

// The keys of the plain sort: what the solid order compares.
struct SPlainKey
{
	std::int32_t layer;
	std::uint32_t hash;
	std::int32_t vertices;
	std::uint32_t index;
	bool operator<(const SPlainKey& o) const
	{
		if (layer != o.layer)
			return layer > o.layer;
		if (hash != o.hash)
			return hash < o.hash;
		return vertices < o.vertices;
	}
};

struct DrawScene
{
	DrawScene()
		: driver(static_cast<IDevice*>(nullptr)), manager(new CSceneManager(&driver, nullptr, nullptr, nullptr, nullptr))
	{
		video::CMaterialRendererManager& renderers = *driver.getMaterialRendererManager();
		std::vector<boost::intrusive_ptr<video::CMaterial>> materials;
		for (int m = 0; m < 8; ++m)
		{
			const std::string name = "bench material " + std::to_string(m);
			renderers.beginMaterialRenderer(name.c_str(), true);
			renderers.beginTechnique("t", true);
			renderers.addRenderPass(new video::CNullShader(static_cast<unsigned short>(0x100 * m + 1), name.c_str(), &driver),
									video::detail::renderpass::SRenderState());
			renderers.endTechnique(true, 0);
			materials.push_back(video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer())));
		}

		camera = new CCameraSceneNode(-1, {0, 0, 0}, {0, 0, 100});
		manager->getRootSceneNode()->addChild(camera);
		camera->drop();
		manager->setActiveCamera(camera);

		std::mt19937 random(7);
		std::uniform_real_distribution<float> spread(-2000.0f, 2000.0f);
		for (int i = 0; i < 5000; ++i)
		{
			MeshLikeNode* node = new MeshLikeNode(materials[i % materials.size()], 24 + (i % 37));
			node->setPosition(core::vector3d<float>(spread(random), spread(random), spread(random)));
			manager->getRootSceneNode()->addChild(node);
			node->drop();
			nodes.push_back(node);
		}
		manager->update(0, false);
		camera->onRegisterSceneNode();
		for (MeshLikeNode* node : nodes)
			worldBoxes.push_back(node->getTransformedBoundingBox());
		keys.reserve(nodes.size());
	}
	~DrawScene() { manager->drop(); }

	// The same plane tests on the same boxes, then the same keys sorted.
	void plainFrame()
	{
		const SViewVolume& volume = camera->getViewFrustum();
		keys.clear();
		for (std::size_t i = 0; i < nodes.size(); ++i)
		{
			const core::aabbox3d<float>& box = worldBoxes[i];
			if (!box.intersectsWithBox(volume.boundingBox))
				continue;
			bool culled = false;
			for (const core::plane3d<float>& plane : volume.planes)
				culled = culled || isBoxInFrontOfPlane(box, plane);
			if (culled)
				continue;
			keys.push_back(SPlainKey{0, getCurrentHashCode(*nodes[i]->Material), nodes[i]->Vertices,
									 static_cast<std::uint32_t>(i)});
		}
		std::sort(keys.begin(), keys.end());
	}

	video::CNullDriver driver;
	CSceneManager* manager;
	CCameraSceneNode* camera;
	std::vector<MeshLikeNode*> nodes;
	std::vector<core::aabbox3d<float>> worldBoxes;
	std::vector<SPlainKey> keys;
};

void BM_SceneDrawAll(benchmark::State& state)
{
	DrawScene scene;
	const std::uint64_t beforeWarmUp = bench::mallocCalls();
	for (int i = 0; i < kWarmUpFrames; ++i)
		scene.manager->drawAll();
	// The first frame grows the lists: a non-zero figure here shows the counter counts.
	state.counters["warmup_allocs"] = static_cast<double>(bench::mallocCalls() - beforeWarmUp);
	double sceneNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const Clock::time_point start = Clock::now();
		scene.manager->drawAll();
		const Clock::time_point middle = Clock::now();
		allocations += bench::mallocCalls() - before;
		scene.plainFrame();
		const Clock::time_point end = Clock::now();
		benchmark::DoNotOptimize(scene.keys.data());
		sceneNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	const double frames = static_cast<double>(state.iterations());
	state.counters["drawn"] = static_cast<double>(scene.keys.size());
	state.counters["scene_us"] = sceneNs / frames / 1000.0;
	state.counters["plain_us"] = plainNs / frames / 1000.0;
	state.counters["ratio"] = plainNs > 0 ? sceneNs / plainNs : 0;
	state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_SceneDrawAll);

} // namespace

BENCHMARK_MAIN();

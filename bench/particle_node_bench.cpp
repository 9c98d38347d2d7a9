// The particle nodes against the plain work they stand for, in the same run.
// Collada nodes: 20 billboard emitters of 1,000 particles each, per frame animated, registered and
// drawn on the null driver, beside the library's own step and bake of 20 systems of the same
// container (aim: within 1.2x). Classic node: a step at 1,000 and at 16,250 particles with about
// 10 % of them dying, scattered, in each step, beside a stable compaction with std::remove_if and
// the same integration of the same records (aim: within 1.5x at both sizes: the removal is linear).
// "ratio" is the node's time over the reference's; "mallocs_per_frame" counts the heap blocks a
// steady frame asks for (aim: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CParticleEmitterBase.h"
#include "lumora/scene/CParticleSystemSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/IParticleEmitter.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "particlesystem/include/IParticleSystem.h"

namespace
{
using Clock = std::chrono::steady_clock;
using Vec = lumora::core::vector3d<float>;
using lumora::scene::SParticle;

constexpr int kEmitters = 20;
constexpr int kFramesPerIteration = 30;
constexpr std::uint32_t kFrameMs = 16;

// --- collada nodes -------------------------------------------------------------------------------

//! A billboard emitter of 1,000 particles: born faster than they die, so the maximum stays full.
ColladaWriter::SShapeEmitter billboardEmitter(int i)
{
	ColladaWriter::SShapeEmitter e;
	e.Id = "e" + std::to_string(i);
	e.setInt(8, 0);
	e.Sizes = {20.0f, 20.0f, 20.0f};
	e.setInt(24, 1000);
	e.setFloat(32, 800.0f);
	e.setFloat(40, 2.0f);
	e.setFloat(44, 0.2f);
	e.setFloat(48, 4.0f);
	e.setFloat(56, 0.3f);
	e.setFloat(60, 0.5f);
	e.setFloat(64, 30.0f);
	e.setFloat(68, 0.3f);
	e.setInt(72, 1);
	e.Direction = {0.0f, 0.0f, 1.0f, 0.3f};
	return e;
}

std::string emittersContainer()
{
	return writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addEffect({"fx", {}, {{"t", {ColladaWriter::SPass{}}}}});
		c.addMaterial({"m", 0, "", "#fx", {}});
		std::vector<ColladaWriter::SNode> nodes;
		for (int i = 0; i < kEmitters; ++i)
		{
			c.addShapeEmitter(billboardEmitter(i));
			ColladaWriter::SNode n;
			n.Uid = n.Name = "at-" + std::to_string(i);
			n.Position[0] = static_cast<float>(i * 100);
			nodes.push_back(n);
			c.addEmitterInstance({n.Uid, "#e" + std::to_string(i), {{"", "", 0}}, 0, {}});
		}
		c.addVisualScene("world", nodes);
		c.addSceneInstance("#world");
	});
}

void collect(lumora::scene::ISceneNode* at, std::vector<lumora::collada::CParticleSystemSceneNode*>& found)
{
	if (at->getType() == lumora::collada::CParticleSystemSceneNode::TypeCode)
		found.push_back(static_cast<lumora::collada::CParticleSystemSceneNode*>(at));
	for (lumora::scene::ISceneNode* child : at->getChildren())
		collect(child, found);
}

//! Two scenes of the container: one drawn through the scene manager, one whose systems are stepped
//! by the library alone.
struct ColladaWorld
{
	ColladaWorld()
	{
		dir.write("emitters.bdae", emittersContainer());
		device = new ColladaDevice(dir);
		scenes = new lumora::scene::CSceneManager(device->getVideoDriver(), nullptr, nullptr, nullptr, nullptr);
		auto* camera = new lumora::scene::CCameraSceneNode(-1, Vec(1000, -3000, 500), Vec(1000, 0, 0));
		camera->setUpVector(Vec(0, 0, 1));
		camera->setFarValue(100000.0f);
		scenes->getRootSceneNode()->addChild(camera);
		scenes->setActiveCamera(camera);
		camera->drop();
		drawn = lumora::collada::CColladaDatabase::constructScene(device->getVideoDriver(), "emitters.bdae", false, nullptr);
		stepped = lumora::collada::CColladaDatabase::constructScene(device->getVideoDriver(), "emitters.bdae", false, nullptr);
		if (drawn != nullptr)
		{
			scenes->getRootSceneNode()->addChild(drawn);
			collect(drawn, drawnNodes);
		}
		if (stepped != nullptr)
			collect(stepped, steppedNodes);
	}
	~ColladaWorld()
	{
		if (drawn != nullptr)
			drawn->drop();
		if (stepped != nullptr)
			stepped->drop();
		scenes->drop();
		device->drop();
	}

	void drawFrame()
	{
		Time += kFrameMs;
		drawn->onAnimate(Time);
		scenes->drawAll();
	}

	void stepFrame()
	{
		LibraryTime += kFrameMs;
		for (lumora::collada::CParticleSystemSceneNode* node : steppedNodes)
		{
			lumora::ps::IParticleSystem* system = node->getParticleSystem();
			system->update(static_cast<float>(LibraryTime) / 1000.0f);
			benchmark::DoNotOptimize(system->getRenderData(0).Primitives.IndexCount);
		}
	}

	std::int64_t liveParticles(const std::vector<lumora::collada::CParticleSystemSceneNode*>& nodes) const
	{
		std::int64_t n = 0;
		for (const auto* node : nodes)
			n += node->getParticleCount();
		return n;
	}

	TempDir dir;
	ColladaDevice* device = nullptr;
	lumora::scene::CSceneManager* scenes = nullptr;
	lumora::collada::CRootSceneNode* drawn = nullptr;
	lumora::collada::CRootSceneNode* stepped = nullptr;
	std::vector<lumora::collada::CParticleSystemSceneNode*> drawnNodes, steppedNodes;
	std::uint32_t Time = 1000, LibraryTime = 1000;
};

void BM_ColladaNodesAgainstLibraryStep(benchmark::State& state)
{
	ColladaWorld world;
	if (world.drawnNodes.size() != kEmitters || world.steppedNodes.size() != kEmitters)
	{
		state.SkipWithError("the container did not give its particle nodes");
		return;
	}
	// Three seconds to fill every system up to its maximum.
	for (int i = 0; i < 190; ++i)
	{
		world.drawFrame();
		world.stepFrame();
	}
	double nodeNs = 0, libraryNs = 0;
	std::uint64_t mallocs = 0;
	std::int64_t live = 0;
	for (auto _ : state)
	{
		const auto a = Clock::now();
		const std::uint64_t before = bench::mallocCalls();
		for (int f = 0; f < kFramesPerIteration; ++f)
			world.drawFrame();
		mallocs += bench::mallocCalls() - before;
		const auto b = Clock::now();
		for (int f = 0; f < kFramesPerIteration; ++f)
			world.stepFrame();
		const auto c = Clock::now();
		nodeNs += elapsedNs(a, b);
		libraryNs += elapsedNs(b, c);
		live += world.liveParticles(world.drawnNodes);
	}
	const double iterations = static_cast<double>(state.iterations());
	reportRatio(state, nodeNs, libraryNs, kFramesPerIteration, "frames");
	state.counters["particles"] = static_cast<double>(live) / iterations;
	state.counters["library_particles"] = static_cast<double>(world.liveParticles(world.steppedNodes));
	state.counters["mallocs_per_frame"] = static_cast<double>(mallocs) / (iterations * kFramesPerIteration);
}
BENCHMARK(BM_ColladaNodesAgainstLibraryStep)->Unit(benchmark::kMillisecond);

// --- classic node --------------------------------------------------------------------------------

//! Life in steps of the particle born k-th: 1 to 19, 10 on average, so about a tenth of the
//! particles die in each step, scattered through the array.
std::uint32_t lifeSteps(std::uint32_t k) { return (k * 7u) % 19u + 1u; }

//! Hands the node the same batch each step, its death times set afresh from the step's time.
class BatchEmitter : public lumora::scene::CParticleEmitterBase<lumora::scene::IParticleEmitter>
{
public:
	explicit BatchEmitter(std::uint32_t perStep)
		: CParticleEmitterBase(Vec(0, 0.01f, 0), 1, 1, lumora::video::SColor(), lumora::video::SColor(), 0, 0, 0),
		  Batch(perStep)
	{
		for (std::uint32_t k = 0; k < perStep; ++k)
		{
			Batch[k].velocity = Batch[k].birthVelocity = Vec(0.001f * static_cast<float>(k % 13), 0.01f, 0.0f);
			Batch[k].position = Vec(static_cast<float>(k % 31), 0.0f, static_cast<float>(k % 17));
		}
	}

	std::uint32_t emitt(std::uint32_t now, std::uint32_t, SParticle*& out) override
	{
		fill(Batch, now);
		out = Batch.data();
		return static_cast<std::uint32_t>(Batch.size());
	}

	static void fill(std::vector<SParticle>& batch, std::uint32_t now)
	{
		for (std::uint32_t k = 0; k < batch.size(); ++k)
		{
			batch[k].birthTime = now;
			// Alive through the step at now + life - 1 steps, removed in the one after.
			batch[k].deathTime = now + (lifeSteps(k) - 1) * kFrameMs;
		}
	}

	std::vector<SParticle> Batch;
};

constexpr std::size_t kLimit = lumora::scene::CParticleSystemSceneNode::kMaxParticles;

//! The same records kept by hand: appended, compacted with std::remove_if, moved and boxed.
struct PlainParticles
{
	explicit PlainParticles(std::uint32_t perStep, const std::vector<SParticle>& batch) : Batch(batch)
	{
		Particles.reserve(perStep * 20 + 16);
	}

	void step(std::uint32_t now)
	{
		BatchEmitter::fill(Batch, now);
		// The node's limit holds here too, so both keep the same records.
		const std::size_t room = Particles.size() < kLimit ? kLimit - Particles.size() : 0;
		Particles.insert(Particles.end(), Batch.begin(), Batch.begin() + std::min(room, Batch.size()));
		Particles.erase(std::remove_if(Particles.begin(), Particles.end(),
									   [now](const SParticle& p) { return now > p.deathTime; }),
						Particles.end());
		const float dt = static_cast<float>(kFrameMs);
		Box.reset(0, 0, 0);
		for (SParticle& p : Particles)
		{
			p.position += p.velocity * dt;
			Box.addInternalPoint(p.position);
		}
		benchmark::DoNotOptimize(Box);
	}

	std::vector<SParticle> Batch;
	std::vector<SParticle> Particles;
	lumora::core::aabbox3d<float> Box;
};

void BM_ClassicStepAgainstRemoveIf(benchmark::State& state)
{
	const auto target = static_cast<std::uint32_t>(state.range(0));
	const std::uint32_t perStep = target / 10;
	auto* node = new lumora::scene::CParticleSystemSceneNode(false, -1);
	node->setParticlesAreGlobal(false);
	auto* emitter = new BatchEmitter(perStep);
	node->setEmitter(emitter);
	emitter->drop();
	PlainParticles plain(perStep, emitter->Batch);
	std::uint32_t now = 1000;
	node->doParticleSystem(now);
	for (int i = 0; i < 40; ++i)
	{
		now += kFrameMs;
		node->doParticleSystem(now);
		plain.step(now);
	}
	double nodeNs = 0, plainNs = 0;
	std::uint64_t mallocs = 0;
	for (auto _ : state)
	{
		const std::uint32_t start = now;
		const auto a = Clock::now();
		const std::uint64_t before = bench::mallocCalls();
		for (int f = 0; f < kFramesPerIteration; ++f)
			node->doParticleSystem(now += kFrameMs);
		mallocs += bench::mallocCalls() - before;
		const auto b = Clock::now();
		for (std::uint32_t t = start + kFrameMs; t <= now; t += kFrameMs)
			plain.step(t);
		const auto c = Clock::now();
		nodeNs += elapsedNs(a, b);
		plainNs += elapsedNs(b, c);
	}
	const double iterations = static_cast<double>(state.iterations());
	reportRatio(state, nodeNs, plainNs, kFramesPerIteration, "steps");
	state.counters["particles"] = node->getParticleCount();
	state.counters["plain_particles"] = static_cast<double>(plain.Particles.size());
	state.counters["mallocs_per_frame"] = static_cast<double>(mallocs) / (iterations * kFramesPerIteration);
	node->drop();
}
// About 1,000 and the node's limit of 16,250 live particles.
BENCHMARK(BM_ClassicStepAgainstRemoveIf)->Arg(1000)->Arg(16250)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

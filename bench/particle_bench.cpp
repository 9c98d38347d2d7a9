// Cost of one particle-system step (update and bake) against a plain loop that integrates the same
// number of particles and writes the same vertices, in the same run: 100, 1,000 and 5,000
// particles in one system and 20 systems per frame, billboard and mesh variants. Particles live
// about two seconds under gravity, a turbulent wind and a deflector; each system is warmed up for
// three seconds first. The counters give microseconds per frame, the ratio, and the bytes taken
// from the heap per update after the warm-up (0 means no allocation at all).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "memory/TrackedAllocator.h"
#include "particlesystem/include/PDeflector.h"
#include "particlesystem/include/PForceProxy.h"
#include "particlesystem/include/PGravity.h"
#include "particlesystem/include/PSManager.h"
#include "particlesystem/include/PWind.h"

using namespace lumora;
using namespace lumora::ps;

namespace
{

using Clock = std::chrono::steady_clock;
using vector3df = core::vector3d<float>;
using matrix4 = core::CMatrix4<float>;

constexpr int kFramesPerIteration = 60;
constexpr float kDt = 1.0f / 60.0f;
constexpr std::uint32_t kMeshVertices = 24;

boost::intrusive_ptr<video::IBuffer> cpuBuffer(video::E_BUFFER_TYPE type, std::uint32_t size)
{
	return new video::CNullDriver::CBuffer(type, video::EBU_CLIENT, size, new std::uint8_t[size](), true);
}

//! The billboard quad, or a mesh of 24 vertices (three crossed squares, both faces).
SRenderData makeTemplate(bool billboard)
{
	const std::uint32_t mask = billboard ? 0x60003 : 0x20003;
	const std::uint32_t vertices = billboard ? 4 : kMeshVertices;
	SRenderData t;
	t.Streams = video::CVertexStreams::allocate(mask);
	auto buffer = cpuBuffer(video::EBT_VERTEX, vertices * 36);
	const std::uint32_t stride = t.Streams->setupStreams(buffer, mask);
	t.Streams->setVertexCount(vertices);
	auto* bytes = static_cast<std::uint8_t*>(buffer->getData());
	for (std::uint32_t v = 0; v < vertices; ++v)
	{
		const float p[3] = {((v & 1) ? 0.5f : -0.5f), ((v & 2) ? 0.5f : -0.5f), (v % 3) * 0.25f};
		std::memcpy(bytes + v * stride, p, sizeof p);
	}
	const std::uint32_t indices = billboard ? 6 : 36;
	t.Primitives = video::CPrimitiveStream(cpuBuffer(video::EBT_INDEX, indices * 2), 0, indices, 0, vertices,
	                                       video::EIT_16BIT, video::EPT_TRIANGLES);
	return t;
}

struct SForces
{
	matrix4 Ground;      // the deflector: a wide plane at z = -2
	matrix4 Up;
	SGravityParameters Gravity{&Up, 0.0098f, 0, 0};
	SWindParameters Wind{&Up, 0.001f, 0, 1.5f, 2, 1, 0};
	SDeflectorParameters Deflector{&Ground, 0.6f, 0.2f, 0.1f, 0.3f, 0, 50, 50};

	SForces() { Ground.setTranslation(vector3df(0, 0, -2)); }
};

struct SScene
{
	SScene(bool billboard, std::int32_t particles, int systems) : Template(makeTemplate(billboard))
	{
		auto material = video::CMaterial::allocate(
			Driver.getMaterialRendererManager()->createPinkWireFrameMaterialRenderer("bench particles"));
		for (int i = 0; i < systems; ++i)
		{
			IParticleSystem* s = billboard ? PSManager::createBillboardParticleSystem()
			                               : PSManager::createMeshParticleSystem();
			s->setParameter("MaxParticles", particles);
			s->setParameter("BirthRate", particles / 2.0f + 1);
			s->setParameter("Life", 2.0f);
			s->setParameter("LifeVariation", 0.2f);
			s->setParameter("Speed", 3.0f);
			s->setParameter("SpeedVariation", 0.3f);
			s->setParameter("SizeGrowthTime", 0.3f);
			s->setParameter("SizeFadeTime", 0.5f);
			s->setParameter("SpinTime", 1.5f);
			s->setParameter("RenderMesh", static_cast<const SRenderData*>(&Template));
			s->setParameter("RenderMaterial", material);
			s->setParameter("OutIndexBuffer", cpuBuffer(video::EBT_INDEX, particles * Template.Primitives.IndexCount * 2));
			s->addForce(PForceProxy<PGravity>::create(&Forces.Gravity, PGravity::Priority, PGravity(&Forces.Gravity)));
			s->addForce(PForceProxy<PWind>::create(&Forces.Wind, PWind::Priority, PWind(&Forces.Wind)));
			s->addForce(PForceProxy<PDeflector>::create(&Forces.Deflector, PDeflector::Priority,
			                                            PDeflector(&Forces.Deflector, Forces.Ground)));
			s->setTransform(&Node);
			s->reset();
			Systems.emplace_back(s);
		}
	}

	void frame()
	{
		Time += kDt;
		for (auto& s : Systems)
		{
			s->update(Time);
			benchmark::DoNotOptimize(s->getRenderData(0).Primitives.IndexCount);
		}
	}

	std::size_t particleCount() const
	{
		std::size_t n = 0;
		for (const auto& s : Systems)
			n += s->Particles.size();
		return n;
	}

	video::CNullDriver Driver{static_cast<IDevice*>(nullptr)}; // its renderer outlives the systems
	SRenderData Template;
	SForces Forces;
	matrix4 Node;
	std::vector<std::unique_ptr<IParticleSystem>> Systems;
	float Time = 0;
};

//! The same particles in a plain array: integrated under gravity and written as the same vertices.
struct SPlainLoop
{
	struct SPoint
	{
		vector3df position, velocity;
		float size;
		std::uint32_t color;
	};

	SPlainLoop(bool billboard, std::size_t count) : Billboard(billboard), Points(count)
	{
		for (std::size_t i = 0; i < count; ++i)
			Points[i] = {vector3df(i * 0.01f, 0, 0), vector3df(0, 1, 2), 1, 0xFFFFFFFFu};
		Vertices.resize(count * (billboard ? 4 : kMeshVertices) * 9);
	}

	void frame()
	{
		float* out = Vertices.data();
		const vector3df right(0.5f, 0, 0), up(0, 0.5f, 0);
		for (SPoint& p : Points)
		{
			p.velocity.Z -= 9.8f * kDt;
			p.position += p.velocity * kDt;
			const std::uint32_t n = Billboard ? 4 : kMeshVertices;
			for (std::uint32_t v = 0; v < n; ++v, out += 9)
			{
				const vector3df corner = ((v & 1) ? right : -right) + ((v & 2) ? up : -up);
				const vector3df at = p.position + corner * p.size;
				out[0] = at.X;
				out[1] = at.Y;
				out[2] = at.Z;
				out[5] = out[6] = 0;
				out[7] = -1;
				std::memcpy(out + 8, &p.color, 4);
			}
		}
		benchmark::DoNotOptimize(Vertices.data());
	}

	bool Billboard;
	std::vector<SPoint> Points;
	std::vector<float> Vertices;
};

void BM_ParticleStepAgainstPlainLoop(benchmark::State& state)
{
	const bool billboard = state.range(0) != 0;
	const auto particles = static_cast<std::int32_t>(state.range(1));
	const int systems = static_cast<int>(state.range(2));
	SScene scene(billboard, particles, systems);
	for (int i = 0; i < 180; ++i)
		scene.frame();
	SPlainLoop plain(billboard, scene.particleCount());

	// A one-byte arena: every allocation overflows it to the heap as usual, and is counted.
	static unsigned char counterBuffer[1];
	SMemTempArena* counter = MemBeginTempArena(sizeof counterBuffer, counterBuffer);
	counter->overflowBytes = 0;
	double systemMicros = 0, plainMicros = 0;
	std::size_t live = 0;
	for (auto _ : state)
	{
		const auto a = Clock::now();
		for (int f = 0; f < kFramesPerIteration; ++f)
			scene.frame();
		const auto b = Clock::now();
		for (int f = 0; f < kFramesPerIteration; ++f)
			plain.frame();
		const auto c = Clock::now();
		systemMicros += std::chrono::duration<double, std::micro>(b - a).count();
		plainMicros += std::chrono::duration<double, std::micro>(c - b).count();
		live += scene.particleCount();
	}
	const std::uint32_t allocated = counter->overflowBytes;
	MemEndTempArena(counter);

	const double frames = static_cast<double>(state.iterations()) * kFramesPerIteration;
	state.counters["system_us_per_frame"] = systemMicros / frames;
	state.counters["plain_us_per_frame"] = plainMicros / frames;
	state.counters["ratio"] = plainMicros > 0 ? systemMicros / plainMicros : 0;
	state.counters["particles"] = static_cast<double>(live) / static_cast<double>(state.iterations());
	state.counters["heap_bytes_per_update"] = allocated / (frames * systems);
}

} // namespace

// variant (1 billboard, 0 mesh), particles per system, systems per frame
BENCHMARK(BM_ParticleStepAgainstPlainLoop)
	->ArgNames({"billboard", "particles", "systems"})
	->Args({1, 100, 1})
	->Args({1, 1000, 1})
	->Args({1, 5000, 1})
	->Args({1, 100, 20})
	->Args({0, 100, 1})
	->Args({0, 1000, 1})
	->Args({0, 5000, 1})
	->Args({0, 100, 20})
	->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

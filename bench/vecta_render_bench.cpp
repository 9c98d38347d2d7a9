// The movie renderer's batching and the nested-mask intersection, each beside a plain reference
// in the same run:
// - 1,000 small strips queued with 1, 2 and 4 alternating textures on a counting null driver,
//   beside copying the same vertices into one array drawn once (vertices per millisecond, the
//   draw calls each makes, and the ratio);
// - n triangles of a nested mask cut against m of the enclosing one through the tessellator,
//   beside clipping each pair by the three edge lines of the other, with the largest use of the
//   8192-record vertex pool seen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <chrono>
#include <random>
#include <vector>

#include "BenchRatio.h"
#include "brix/Fs.h"
#include "fixtures/StubDevice.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CNullDriver.h"
#include "vecta/render/MenuEffectsFixture.h"
#include "vecta/vecta_render_handler_lumora.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/ITexture.h"
#include "vecta/BufferedRenderer.h"
#include "vecta/log.h"
#include "vecta/tesselator_accepter.h"
#include "vecta/triangle_intersector.h"

namespace
{
using Vertex = vecta::BufferedRenderer::Vertex;
namespace lv = lumora::video;
constexpr int kStrips = 1000;
constexpr int kStripVertices = 4;

// Swallows log messages, so that printing them does not disturb the timings.
void quiet(bool, const char*) {}

//! The null driver counting its draws, on a device whose data folder holds the effect file.
class CountingDriver : public lv::CNullDriver
{
public:
	explicit CountingDriver(lumora::IDevice* device) : CNullDriver(device) {}
	bool draw(const boost::intrusive_ptr<const lv::CVertexStreams>& streams, const lv::CPrimitiveStream& primitives,
			  lv::CDriverBinding** binding, const boost::intrusive_ptr<const lumora::scene::CMeshBuffer>& mesh) override
	{
		// Counts the request before forwarding it, so a draw that the null driver refuses is
		// counted too.
		++Draws;
		return CNullDriver::draw(streams, primitives, binding, mesh);
	}
	std::size_t Draws = 0;
};

class EffectsDevice : public StubDevice
{
public:
	EffectsDevice()
	{
		// mkdtemp writes the unique folder name over the six X characters, so the pattern has to
		// be a modifiable string. If it fails, the current folder is used instead.
		std::string pattern = (std::filesystem::temp_directory_path() / "vecta_render_bench_XXXXXX").string();
		Folder = mkdtemp(pattern.data()) ? pattern : ".";
		const std::string bytes = render_test::menuEffectsContainer();
		if (FILE* f = std::fopen((Folder + "/gamemenu_effects.bdae").c_str(), "wb"))
		{
			std::fwrite(bytes.data(), 1, bytes.size(), f);
			std::fclose(f);
		}
		// The effect file is written before this, and the driver is created after the file system,
		// so the device is complete when a render handler is built on it. If the file could not be
		// opened, construction goes on without it.
		Roots.SetDataDir(Folder.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		// The same driver is kept under its own type as well as in VideoDriver, so the benchmark
		// can read Draws without a cast.
		Driver = new CountingDriver(this);
		VideoDriver = Driver;
	}
	~EffectsDevice() override { std::remove((Folder + "/gamemenu_effects.bdae").c_str()); }
	std::string Folder;
	brix::Fs Roots;
	CountingDriver* Driver;
};

void BM_QueuedStrips(benchmark::State& state)
{
	vecta::register_log_callback(quiet);
	const int textureCount = static_cast<int>(state.range(0));
	auto* device = new EffectsDevice();
	CountingDriver& driver = *device->Driver;
	{
	// The inner block makes the handler, textures, buffer and streams go away before
	// device->drop() below. Without it they would outlive the device whose driver they were made
	// from.
	vecta::render_handler_lumora handler(&driver);
	vecta::BufferedRenderer& renderer = handler.get_renderer();
	// These pointers hold the references to the textures. setTexture is given raw pointers from
	// them, so the vector has to last while the renderer uses the textures.
	std::vector<boost::intrusive_ptr<lv::ITexture>> textures;
	for (int t = 0; t < textureCount; ++t)
		textures.push_back(driver.getTextureManager()->addTexture(lumora::core::dimension2d<int>(4, 4),
																	("strip" + std::to_string(t)).c_str(), lv::A8));
	std::vector<Vertex> strip(kStripVertices);
	// The two changing floats run through (0, 0), (1, 1), (2, 0) and (3, 1), a zigzag that forms a
	// strip of two triangles.
	for (int i = 0; i < kStripVertices; ++i)
		strip[i] = Vertex{0, 0, {255, 255, 255, 255}, float(i), float(i % 2), 0};

	const boost::intrusive_ptr<lv::IBuffer> plainBuffer = driver.createBuffer(lv::EBT_VERTEX, lv::EBU_CLIENT, 0, nullptr, true);
	const auto plainStreams = vecta::BufferedRenderer::makeStreams(plainBuffer);
	// Sized once for 1,000 * 4 = 4,000 vertices. The buffer below is given this vector's data
	// pointer, and the loop only overwrites elements in place, so the storage must not be resized
	// later.
	std::vector<Vertex> plain(static_cast<std::size_t>(kStrips) * kStripVertices);
	plainBuffer->reset(static_cast<std::uint32_t>(plain.size() * sizeof(Vertex)), plain.data(), false);

	double engineNs = 0, plainNs = 0;
	std::size_t engineDraws = 0;
	for (auto _ : state)
	{
		// Set back to zero each iteration, so the reported draw count is that of one pass and not
		// a total that grows with the number of iterations.
		driver.Draws = 0;
		auto start = std::chrono::steady_clock::now();
		renderer.reset();
		for (int s = 0; s < kStrips; ++s)
		{
			// With four textures strip 5 gets texture 1, and with one texture every strip gets the
			// same. With two or four, each strip has a different texture from the one before it.
			renderer.setTexture(textures[static_cast<std::size_t>(s % textureCount)].get());
			renderer.queueBuffer(strip.data(), kStripVertices, lv::EPT_TRIANGLE_STRIP);
		}
		// Flushed inside the timed part, so that the drawing of strips still queued is charged to
		// the renderer and counted.
		renderer.flush();
		auto middle = std::chrono::steady_clock::now();
		// Read before the plain draw below, which goes through the same driver and would add one
		// to the count.
		engineDraws = driver.Draws;
		// Strip s starts at vertex s * 4, so strip 999 fills vertices 3,996 to 3,999 and the array
		// is exactly full.
		for (int s = 0; s < kStrips; ++s)
			std::copy(strip.begin(), strip.end(), plain.begin() + static_cast<std::ptrdiff_t>(s) * kStripVertices);
		plainStreams->setVertexCount(static_cast<std::uint32_t>(plain.size()));
		driver.draw(plainStreams,
					lv::CPrimitiveStream(nullptr, 0, static_cast<std::uint32_t>(plain.size()), 0,
										 static_cast<std::uint32_t>(plain.size()), lv::EIT_NONE, lv::EPT_TRIANGLES),
					nullptr, nullptr);
		auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
		benchmark::DoNotOptimize(plain.data());
	}
	reportRatio(state, engineNs, plainNs, double(kStrips) * kStripVertices, "vertices");
	state.counters["draw_calls"] = double(engineDraws);
	state.counters["plain_draw_calls"] = 1;
	// The textures vector was declared after the handler and is destroyed before it, so the
	// renderer's textures are cleared here while both still exist.
	renderer.clearTextures();
	}
	device->drop();
	// Done after the device is dropped, so messages logged while it shuts down still go to quiet.
	vecta::register_log_callback(nullptr);
}
BENCHMARK(BM_QueuedStrips)->Arg(1)->Arg(2)->Arg(4);

struct STriangle
{
	vecta::point p[3];
};

// All triangles have the same orientation: the cross product of their first two sides is s * s -
// 0.3s * 0.2s = 0.94 * s * s, which is 94 for s = 10. With s at least 5, none is degenerate.
std::vector<STriangle> triangles(int count, std::mt19937& random)
{
	std::uniform_real_distribution<float> at(0.0f, 100.0f), size(5.0f, 40.0f);
	std::vector<STriangle> out(static_cast<std::size_t>(count));
	for (STriangle& t : out)
	{
		// The draws happen in the order x, y, s. Changing that order, or adding a draw, changes
		// every triangle that follows from the same seed.
		const float x = at(random), y = at(random), s = size(random);
		t.p[0] = vecta::point(x, y);
		t.p[1] = vecta::point(x + s, y + s * 0.3f);
		t.p[2] = vecta::point(x + s * 0.2f, y + s);
	}
	return out;
}

//! The part of the polygon on the left of the line a→b (counter-clockwise inside).
void clipByLine(std::vector<vecta::point>& polygon, const vecta::point& a, const vecta::point& b, float sign,
				std::vector<vecta::point>& scratch)
{
	scratch.clear();
	// Positive on the kept side, zero on the line and negative beyond it. The value grows with the
	// length of a→b, but that factor cancels out in the quotient below. A sign of -1 keeps the
	// other side, for clockwise triangles.
	const auto side = [&](const vecta::point& p) {
		return sign * ((b.m_x - a.m_x) * (p.m_y - a.m_y) - (b.m_y - a.m_y) * (p.m_x - a.m_x));
	};
	for (std::size_t i = 0; i < polygon.size(); ++i)
	{
		const vecta::point& p = polygon[i];
		const vecta::point& q = polygon[(i + 1) % polygon.size()];
		const float sp = side(p), sq = side(q);
		// A corner exactly on the line counts as inside and is kept. If no corner is inside,
		// scratch stays empty, and so does the resulting polygon.
		if (sp >= 0)
			scratch.push_back(p);
		if ((sp >= 0) != (sq >= 0))
		{
			// The share of the way from p to q at which the side crosses the line: with sp = 3 and
			// sq = -1 it is 3 / 4 = 0.75. One value is at least zero and the other below it, so
			// the divisor is never zero.
			const float t = sp / (sp - sq);
			scratch.emplace_back(p.m_x + t * (q.m_x - p.m_x), p.m_y + t * (q.m_y - p.m_y));
		}
	}
	// Swapping hands the result back without copying and leaves the old storage in scratch for the
	// next call, which saves allocations in the timed loop.
	polygon.swap(scratch);
}

void BM_NestedMaskIntersection(benchmark::State& state)
{
	const int n = static_cast<int>(state.range(0)), m = static_cast<int>(state.range(1));
	std::mt19937 random(7);
	// Both sets come from one generator with a fixed seed, inner first, so runs with the same n
	// and m work on the same triangles.
	const std::vector<STriangle> inner = triangles(n, random), outer = triangles(m, random);
	vecta::triangle_intersector intersector;
	vecta::array<vecta::point> strip;
	std::vector<vecta::point> polygon, scratch;
	double engineNs = 0, plainNs = 0;
	std::size_t kept = 0;
	for (auto _ : state)
	{
		auto start = std::chrono::steady_clock::now();
		for (const STriangle& a : inner)
			for (const STriangle& b : outer)
			{
				intersector.process(a.p, b.p, strip);
				// Both halves add to kept, which is passed to DoNotOptimize at the end, so that
				// neither half's work can be removed as unused. The sum itself has no meaning.
				kept += static_cast<std::size_t>(strip.size());
			}
		auto middle = std::chrono::steady_clock::now();
		for (const STriangle& a : inner)
			for (const STriangle& b : outer)
			{
				// Clipping changes the polygon in place, so each pair has to start again from the
				// three corners of a.
				polygon.assign(a.p, a.p + 3);
				const float orientation =
					(b.p[1].m_x - b.p[0].m_x) * (b.p[2].m_y - b.p[0].m_y) - (b.p[1].m_y - b.p[0].m_y) * (b.p[2].m_x - b.p[0].m_x);
				// The orientation is twice the signed area of b. Its sign tells clipByLine which
				// side of the edges is the inside, so b may wind either way.
				const float sign = orientation >= 0 ? 1.0f : -1.0f;
				// Stops as soon as nothing is left. Each line adds at most one corner to a convex
				// polygon, so a triangle ends with no more than 3 + 3 = 6.
				for (int e = 0; e < 3 && !polygon.empty(); ++e)
					clipByLine(polygon, b.p[e], b.p[(e + 1) % 3], sign, scratch);
				kept += polygon.size();
			}
		auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	benchmark::DoNotOptimize(kept);
	reportRatio(state, engineNs, plainNs, double(n) * m, "pairs");
	// Read once the loop is over, so the peak includes the pairs of this run. It is a static
	// figure of the tessellator, not one kept by this intersector.
	state.counters["pool_peak"] = vecta::tesselator_accepter::pool_peak();
	state.counters["pool_size"] = vecta::tesselator_accepter::kPoolSize;
}
// Runs all nine combinations of n and m, from 2 * 2 = 4 pairs to 200 * 200 = 40,000 pairs an
// iteration.
BENCHMARK(BM_NestedMaskIntersection)->ArgsProduct({{2, 20, 200}, {2, 20, 200}});
} // namespace

BENCHMARK_MAIN();

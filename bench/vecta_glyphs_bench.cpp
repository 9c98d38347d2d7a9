// The glyph texture cache on DejaVu Sans at 16 px, each beside FreeType rendering the same glyphs
// (FT_Load_Char with rendering) in the same run; "ratio" is the cache's time over FreeType's:
// - glyphs per ms into an empty 512 x 512 cache, plain, with glow 2 and with blur 2;
// - the cost of a hit (the region of a cached glyph);
// - the cost of an eviction in a full cache (the oldest of every used region found and refilled).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchRatio.h"
#include "vecta/fonts/FontTestSupport.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"

namespace
{
using Clock = std::chrono::steady_clock;
using vecta::glyph_texture_cache;

constexpr int kSize = 16;

struct Rig
{
	Rig()
	{
		Files.copyDejaVu("font.ttf");
		Files.map("Sans", "font.ttf");
		for (unsigned short c = 33; c < 127; ++c)
			Codes.push_back(c);
	}
	//! FreeType alone rendering the codes.
	double plainNs()
	{
		const auto start = Clock::now();
		for (unsigned short c : Codes)
			benchmark::DoNotOptimize(Reference.load(c, kSize, FT_LOAD_RENDER));
		return elapsedNs(start, Clock::now());
	}

	vecta_test::LockableRenderHandler Handler;
	vecta_test::FontFiles Files;
	vecta_test::ReferenceFace Reference;
	std::vector<unsigned short> Codes;
};

Rig& rig()
{
	static Rig s_rig;
	return s_rig;
}

glyph_texture_cache::filter_info filterOf(int kind)
{
	glyph_texture_cache::filter_info f;
	if (kind == 1)
		f.m_glow = 2;
	if (kind == 2)
		f.m_blur_x = f.m_blur_y = 2;
	return f;
}

void BM_ColdGlyphs(benchmark::State& state)
{
	Rig& r = rig();
	vecta::glyph_provider provider(512, 512, true, 1.0f);
	vecta::face_entity* face = provider.get_face_entity("Sans", false, false);
	glyph_texture_cache::filter_info filter = filterOf(static_cast<int>(state.range(0)));
	double engine = 0;
	double plain = 0;
	for (auto _ : state)
	{
		provider.get_texture_cache()->reset();
		const auto start = Clock::now();
		vecta::rect region;
		for (unsigned short c : r.Codes)
			benchmark::DoNotOptimize(provider.get_texture_cache()->get_glyph_region(c, face, kSize, filter, region));
		engine += elapsedNs(start, Clock::now());
		plain += r.plainNs();
	}
	reportRatio(state, engine, plain, static_cast<double>(r.Codes.size()), "glyphs");
}
BENCHMARK(BM_ColdGlyphs)->Arg(0)->Arg(1)->Arg(2)->ArgName("plain0_glow1_blur2")->Unit(benchmark::kMicrosecond);

void BM_Hit(benchmark::State& state)
{
	Rig& r = rig();
	vecta::glyph_provider provider(512, 512, true, 1.0f);
	vecta::face_entity* face = provider.get_face_entity("Sans", false, false);
	glyph_texture_cache::filter_info none;
	vecta::rect region;
	for (unsigned short c : r.Codes)
		provider.get_texture_cache()->get_glyph_region(c, face, kSize, none, region);
	double engine = 0;
	double plain = 0;
	for (auto _ : state)
	{
		const auto start = Clock::now();
		for (unsigned short c : r.Codes)
			benchmark::DoNotOptimize(provider.get_texture_cache()->get_glyph_region(c, face, kSize, none, region));
		engine += elapsedNs(start, Clock::now());
		plain += r.plainNs();
	}
	reportRatio(state, engine, plain, static_cast<double>(r.Codes.size()), "glyphs");
}
BENCHMARK(BM_Hit)->Unit(benchmark::kMicrosecond);

void BM_EvictInAFullCache(benchmark::State& state)
{
	Rig& r = rig();
	vecta::glyph_provider provider(512, 512, true, 1.0f);
	glyph_texture_cache* cache = provider.get_texture_cache();
	vecta::face_entity* face = provider.get_face_entity("Sans", false, false);
	glyph_texture_cache::filter_info none;
	// Fill every cell: the codes at growing sizes until nothing free is left.
	int size = kSize;
	for (bool added = true; added; ++size)
		for (unsigned short c : r.Codes)
			if (!(added = cache->add_glyph_region(c, face, size, none, false)))
				break;
	state.counters["used_regions"] = cache->get_used_count();
	double engine = 0;
	double plain = 0;
	unsigned short next = 0;
	for (auto _ : state)
	{
		const auto start = Clock::now();
		// Latin Extended-A letters: codes the cache does not hold yet.
		for (std::size_t i = 0; i < r.Codes.size(); ++i)
			benchmark::DoNotOptimize(
				cache->add_glyph_region(static_cast<unsigned short>(0x100 + next++ % 0x80), face, kSize, none, true));
		engine += elapsedNs(start, Clock::now());
		plain += r.plainNs();
	}
	reportRatio(state, engine, plain, static_cast<double>(r.Codes.size()), "glyphs");
}
BENCHMARK(BM_EvictInAFullCache)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

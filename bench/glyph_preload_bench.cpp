// The menus' language reload preloading the sample pack's 14 French glyph lists (the characters of
// each style, at the sizes of its field) into a cold 512 x 512 glyph cache, beside FreeType alone
// rendering the same characters at the same sizes (FT_Set_Pixel_Sizes and FT_Load_Char with
// rendering, each character once per size) in the same run; "ratio" is the preload's time over
// FreeType's (target: within 2), "preload_ms" the time of one preload.
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BenchRatio.h"
#include "fixtures/MenuMovieWriter.h"
#include "menufx/RenderFX.h"
#include "samplepack/SampleTown.h"
#include "vecta/MovieTestSupport.h"
#include "vecta/fonts/FontTestSupport.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/menufx/RenderFXTestSupport.h"
#include "vecta/player_context.h"
#include "vecta/utf8.h"

namespace
{
using Clock = std::chrono::steady_clock;
namespace st = sample_town;

//! The pack's French list of a style: the loading percentage's few characters, else printable
//! ASCII and the French letters.
std::string frenchList(const st::SGlyphListStyle& row)
{
	if (std::string(row.Style) == "default")
		return st::kGlyphListPercentChars;
	std::string text;
	for (char c = ' '; c <= '~'; ++c)
		text += c;
	return text + st::kGlyphListFrenchExtra;
}

//! The field sizes in pixels, one per row: the pack's styles span small to big.
constexpr int kSizes[st::kGlyphListRows] = {18, 16, 16, 14, 12, 20, 16, 16, 20, 16, 14, 12, 14, 18};

struct Rig
{
	Rig()
	{
		Fonts.copyDejaVu("font_latin.ttf");
		std::vector<menu_movie::SMenuClip> fields;
		for (int i = 0; i < st::kGlyphListRows; ++i)
		{
			const st::SGlyphListStyle& row = st::kGlyphListStyles[i];
			Fonts.map(row.Style, "font_latin.ttf");
			fields.push_back(menu_movie::fontField("field" + std::to_string(i), row.Style, kSizes[i] * 20, 0, 0, 8000, 600));
			Lists.push_back(frenchList(row));
		}
		RenderFX::InitializationParameters parameters{};
		parameters.glyphCacheWidth = parameters.glyphCacheHeight = 512;
		parameters.loadFontsInMemory = true;
		parameters.glyphScale = 1.0f;
		Context = RenderFX::CreateContext(parameters);
		Files.add("menu.swf", menu_movie::MenuMovieBuilder().build(fields));
		Loaded = Fx.Load("menu.swf", Context.get_ptr());
		for (int i = 0; i < st::kGlyphListRows; ++i)
		{
			Fx.SetText(("field" + std::to_string(i)).c_str(), Lists[static_cast<std::size_t>(i)].c_str(), false);
			const char* at = Lists[static_cast<std::size_t>(i)].c_str();
			while (const unsigned c = vecta::decode_next_unicode_character(&at))
				Glyphs.insert({kSizes[i], c});
		}
	}
	//! FreeType alone rendering each character once at each size its lists show it in: the styles
	//! share one font file, so the cache holds a glyph once per size too.
	double plainNs()
	{
		const auto start = Clock::now();
		for (const auto& [size, code] : Glyphs)
			benchmark::DoNotOptimize(Reference.load(code, size, FT_LOAD_RENDER));
		return elapsedNs(start, Clock::now());
	}

	vecta_test::SRuntimeSetUp Runtime;
	vecta_test::LockableRenderHandler Handler;
	vecta_test::MemoryFileSystem Files;
	vecta_test::FontFiles Fonts;
	vecta_test::ReferenceFace Reference;
	vecta::smart_ptr<vecta::player_context> Context;
	RenderFX Fx;
	std::vector<std::string> Lists;
	bool Loaded = false;
	std::set<std::pair<int, unsigned>> Glyphs;
};

void BM_PreloadFrenchLists(benchmark::State& state)
{
	static Rig r;
	if (!r.Loaded)
	{
		state.SkipWithError("the movie did not load");
		return;
	}
	vecta::glyph_texture_cache* cache = r.Context->m_glyph_provider->get_texture_cache();
	double engine = 0;
	double plain = 0;
	for (auto _ : state)
	{
		cache->reset();
		const auto start = Clock::now();
		r.Fx.PreloadGlyphs(static_cast<vecta::character*>(nullptr));
		engine += elapsedNs(start, Clock::now());
		plain += r.plainNs();
	}
	state.counters["cached_regions"] = cache->get_used_count();
	state.counters["preload_ms"] = state.iterations() > 0 ? engine / 1e6 / double(state.iterations()) : 0;
	reportRatio(state, engine, plain, static_cast<double>(r.Glyphs.size()), "glyphs");
}
BENCHMARK(BM_PreloadFrenchLists)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

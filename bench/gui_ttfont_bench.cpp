// The TrueType font's hot paths with DejaVu Sans, each beside plain code in the same run; "ratio"
// is the font's time over the plain code's:
// - the first use of 1,000 distinct characters (each rendered by FreeType into a new texture),
//   beside FreeType rendering the same glyphs alone;
// - drawing a 100-character string whose glyphs are cached, beside FreeType rendering those
//   100 glyphs (what drawing would cost without the cache);
// - getDimension of a 5,000-character string, beside a plain sum of the cached advances;
// and the memory each attached size costs: the two glyph arrays for the face's glyph count
// (counter "bytes_per_size", about 6,000 glyphs for DejaVu Sans).
// Drawing goes to a recorder that counts the calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "../tests/fixtures/GUITestEnvironment.h"
#include "../tests/fixtures/Capture2DDriver.h"
#include "lumora/gui/CGUITTFace.h"
#include "lumora/gui/CGUITTFont.h"
#include "lumora/io/IReadFile.h"

#include "BenchRatio.h"

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;
using Rect = core::rect<std::int32_t>;

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr std::uint32_t kSize = 16;

struct Rig
{
	Rig()
	{
		std::ifstream in(kDejaVuSans, std::ios::binary);
		std::ostringstream bytes;
		bytes << in.rdbuf();
		Bytes = bytes.str();
		io::IReadFile* file = io::createMemoryReadFile(Bytes.data(), int(Bytes.size()), "DejaVuSans.ttf", false);
		Face = new gui::CGUITTFace();
		Loaded = Face->load(file);
		file->drop();
		FT_Init_FreeType(&Library);
		FT_New_Memory_Face(Library, reinterpret_cast<const FT_Byte*>(Bytes.data()), FT_Long(Bytes.size()), 0, &Plain);
		FT_Set_Pixel_Sizes(Plain, 0, kSize);
	}
	//! A font of its own, so its glyphs are rendered afresh.
	gui::CGUITTFont* newFont() const
	{
		gui::CGUITTFont* font = new gui::CGUITTFont(Driver);
		font->attach(Face, kSize);
		return font;
	}
	void renderPlain(std::uint32_t c) const
	{
		FT_Load_Glyph(Plain, FT_Get_Char_Index(Plain, c), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
		FT_Render_Glyph(Plain->glyph, FT_RENDER_MODE_NORMAL);
		benchmark::DoNotOptimize(Plain->glyph->bitmap.buffer);
	}

	capture::CaptureDevice Device;
	GUITextureDriver* Driver = Device.hang(new GUITextureDriver(&Device));
	std::string Bytes;
	gui::CGUITTFace* Face = nullptr;
	bool Loaded = false;
	FT_Library Library = nullptr;
	FT_Face Plain = nullptr;
};

Rig& rig()
{
	static Rig* instance = new Rig(); // kept for the process: benchmarks run in any order
	return *instance;
}

// The first count characters from 0x21 on that the face has.
std::vector<std::uint32_t> charactersOfFace(std::size_t count)
{
	std::vector<std::uint32_t> out;
	for (std::uint32_t c = 0x21; out.size() < count && c < 0x10000; ++c)
		if (FT_Get_Char_Index(rig().Plain, c) != 0)
			out.push_back(c);
	return out;
}

void BM_TTFontFirstUseOf1000Characters(benchmark::State& state)
{
	Rig& r = rig();
	if (!r.Loaded)
		return state.SkipWithError("DejaVu Sans is missing: install fonts-dejavu-core");
	const std::vector<std::uint32_t> characters = charactersOfFace(1000);
	double font = 0, plain = 0;
	for (auto _ : state)
	{
		state.PauseTiming();
		gui::CGUITTFont* fresh = r.newFont();
		state.ResumeTiming();
		const Clock::time_point start = Clock::now();
		for (std::uint32_t c : characters)
			benchmark::DoNotOptimize(fresh->getGlyphByValue(c));
		const Clock::time_point middle = Clock::now();
		for (std::uint32_t c : characters)
			r.renderPlain(c);
		const Clock::time_point end = Clock::now();
		font += elapsedNs(start, middle);
		plain += elapsedNs(middle, end);
		state.PauseTiming();
		fresh->drop();
		state.ResumeTiming();
	}
	reportRatio(state, font, plain, double(characters.size()), "glyphs");
}

void BM_TTFontDraw100CachedCharacters(benchmark::State& state)
{
	Rig& r = rig();
	if (!r.Loaded)
		return state.SkipWithError("DejaVu Sans is missing: install fonts-dejavu-core");
	gui::CGUITTFont* font = r.newFont();
	std::wstring text;
	for (int i = 0; i < 100; ++i)
		text.push_back(wchar_t(L'A' + i % 58));
	font->draw(text.c_str(), Rect(0, 0, 2000, 40), video::SColor(255, 255, 255, 255));
	double drawing = 0, plain = 0;
	std::uint64_t calls = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = r.Device.Capture->Count;
		const Clock::time_point start = Clock::now();
		font->draw(text.c_str(), Rect(0, 0, 2000, 40), video::SColor(255, 255, 255, 255));
		const Clock::time_point middle = Clock::now();
		calls += r.Device.Capture->Count - before;
		for (wchar_t c : text)
			r.renderPlain(std::uint32_t(c));
		const Clock::time_point end = Clock::now();
		drawing += elapsedNs(start, middle);
		plain += elapsedNs(middle, end);
	}
	state.counters["calls_per_draw"] = double(calls) / double(state.iterations());
	state.counters["bytes_per_size"] =
		double(2 * sizeof(gui::CGUITTGlyph)) * double(r.Face->getGlyphCount());
	state.counters["glyphs_per_size"] = double(r.Face->getGlyphCount());
	reportRatio(state, drawing, plain, double(text.size()), "characters");
	font->drop();
}

void BM_TTFontDimensionOf5000Characters(benchmark::State& state)
{
	Rig& r = rig();
	if (!r.Loaded)
		return state.SkipWithError("DejaVu Sans is missing: install fonts-dejavu-core");
	gui::CGUITTFont* font = r.newFont();
	std::wstring text;
	for (int i = 0; i < 5000; ++i)
		text.push_back(wchar_t(i % 11 == 10 ? L' ' : L'a' + i % 26));
	benchmark::DoNotOptimize(font->getDimension(text.c_str()));
	// The cached advances, read once: what a plain sum adds up.
	std::vector<std::int32_t> advances(128, 0);
	for (wchar_t c : text)
		advances[std::size_t(c)] = font->getAdvance(std::uint32_t(c));
	double measuring = 0, plain = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		benchmark::DoNotOptimize(font->getDimension(text.c_str()));
		const Clock::time_point middle = Clock::now();
		std::int64_t sum = 0;
		for (wchar_t c : text)
			sum += advances[std::size_t(c)];
		benchmark::DoNotOptimize(sum);
		const Clock::time_point end = Clock::now();
		measuring += elapsedNs(start, middle);
		plain += elapsedNs(middle, end);
	}
	reportRatio(state, measuring, plain, double(text.size()), "characters");
	font->drop();
}
} // namespace

BENCHMARK(BM_TTFontFirstUseOf1000Characters)->Iterations(3);
BENCHMARK(BM_TTFontDraw100CachedCharacters);
BENCHMARK(BM_TTFontDimensionOf5000Characters);

BENCHMARK_MAIN();

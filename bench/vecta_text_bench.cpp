// Text fields in DejaVu Sans at 12 px, each beside a plain reference in the same run; "ratio" is
// the engine's time over the reference's:
// - a layout of 20, 200 and 2,000 characters, plain and as HTML, beside a loop summing the same
//   glyph advances;
// - draw_glyph_records of 1,000 glyphs, unrotated and rotated, beside a loop writing the same
//   quads into an array.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "vecta/edit_text_character.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/fonts/FontTestSupport.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_records.h"
#include "vecta/player.h"
#include "vecta/player_context.h"

namespace
{
using Clock = std::chrono::steady_clock;
using vecta_test::FontFiles;
using vecta_test::LockableBitmap;

// Counts quads; draws nothing.
class CountingHandler : public vecta::render_handler
{
public:
	// The handler installs itself as the global renderer and remembers the one it replaced, which
	// the destructor puts back. Nested handlers must therefore be destroyed in reverse order of
	// their construction.
	CountingHandler() : Previous(vecta::s_render_handler) { vecta::s_render_handler = this; }
	~CountingHandler() override { vecta::s_render_handler = Previous; }
	vecta::bitmap_info* create_bitmap_info_alpha(int w, int h, unsigned char*) override { return bitmap(w, h); }
	vecta::bitmap_info* create_bitmap_info_rgb(vecta::image_rgb*) override { return nullptr; }
	vecta::bitmap_info* create_bitmap_info_rgba(vecta::image_rgba* image) override { return bitmap(image->m_width, image->m_height); }
	vecta::bitmap_info* create_bitmap_info_texture(lumora::video::ITexture*) override { return nullptr; }
	vecta::bitmap_info* create_bitmap_info_native(int, int, const vecta::membuf*) override { return nullptr; }
	void draw_bitmap(const vecta::matrix&, vecta::bitmap_info*, const vecta::rect&, const vecta::rect&, vecta::rgba) override
	{
		++Quads;
	}
	long Quads = 0;

private:
	vecta::bitmap_info* bitmap(int w, int h)
	{
		// Each bitmap gets a pointer to Events, which is declared before Made and so is destroyed
		// after the references held there. The reference in Made keeps the returned raw pointer
		// valid for as long as the handler lives.
		LockableBitmap* b = new (swf::MEMHINT_NONE) LockableBitmap(&Events, w, h, 1);
		Made.push_back(vecta::smart_ptr<LockableBitmap>(b));
		return b;
	}
	std::vector<std::string> Events;
	std::vector<vecta::smart_ptr<LockableBitmap>> Made;
	vecta::render_handler* Previous;
};

struct Rig
{
	// The name given to the font is the one mapped to the copied file. The definition takes the
	// font before the field is built from that definition.
	Rig()
	{
		Files.copyDejaVu("font.ttf");
		Files.map("Sans", "font.ttf");
		Context.m_glyph_provider = new vecta::glyph_provider(512, 512, true, 1.0f);
		Sans = new (swf::MEMHINT_NONE) vecta::font(Player.get_ptr());
		Sans->set_name("Sans");
		Def = new (swf::MEMHINT_NONE) vecta::edit_text_character_def(Player.get_ptr(), 400, 4000);
		Def->m_font = Sans;
		Def->m_multiline = true;
		Field = new (swf::MEMHINT_NONE) vecta::edit_text_character(Player.get_ptr(), nullptr, Def.get_ptr(), 1);
	}
	static std::string text(int n)
	{
		const std::string words = "The quick brown fox jumps over the lazy dog. ";
		std::string out;
		// Whole copies of the 45-character sentence are appended until there are at least n
		// characters, then the excess is cut. For n = 200 that is five copies, 225 characters, cut
		// to 200; for n = 20 it is one copy, cut after "fox ".
		while (static_cast<int>(out.size()) < n)
			out += words;
		return out.substr(0, static_cast<std::size_t>(n));
	}

	// Member order matters: the handler is installed before the player, font and field exist and
	// removed after they are gone, and Context is built before Player, whose initialiser takes its
	// address.
	CountingHandler Handler;
	FontFiles Files;
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player{new (swf::MEMHINT_NONE) vecta::player(&Context)};
	vecta::smart_ptr<vecta::font> Sans;
	vecta::smart_ptr<vecta::edit_text_character_def> Def;
	vecta::smart_ptr<vecta::edit_text_character> Field;
};

void BM_Layout(benchmark::State& state)
{
	Rig rig;
	const int n = static_cast<int>(state.range(0));
	const bool html = state.range(1) != 0;
	const std::string plain = Rig::text(n);
	const std::string body = html ? "<p><font size=\"+1\">" + plain + "</font></p>" : plain;
	rig.Field->set_text(body.c_str(), html);
	// The advances are copied out of the records once, after set_text and before timing, so the
	// reference pays for the additions alone and not for walking the nested arrays.
	std::vector<float> advances;
	for (int r = 0; r < rig.Field->get_records().size(); ++r)
		for (int g = 0; g < rig.Field->get_records()[r].m_glyphs.size(); ++g)
			advances.push_back(rig.Field->get_records()[r].m_glyphs[g].m_advance);
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		auto start = Clock::now();
		rig.Field->format_text(html);
		engineNs += elapsedNs(start, Clock::now());
		start = Clock::now();
		float sum = 0;
		for (float a : advances)
			sum += a;
		benchmark::DoNotOptimize(sum);
		plainNs += elapsedNs(start, Clock::now());
	}
	// The count is n in both modes, so the markup added for HTML does not count as characters.
	reportRatio(state, engineNs, plainNs, n, "chars");
	state.counters["us_per_layout"] = engineNs / 1e3 / double(state.iterations());
}
BENCHMARK(BM_Layout)->ArgsProduct({{20, 200, 2000}, {0, 1}})->ArgNames({"chars", "html"})->Unit(benchmark::kMicrosecond);

void BM_DrawGlyphRecords(benchmark::State& state)
{
	Rig rig;
	rig.Def->m_rect.m_x_max = 1e7f; // one long line
	rig.Field->set_text(Rig::text(1000).c_str(), false);
	vecta::matrix turn;
	// With argument 0 the matrix keeps its default value and the engine gets a null pointer
	// instead; the reference loop reads the matrix either way.
	if (state.range(0))
		turn.set_scale_rotation(1.0f, 1.0f, 0.5f);
	struct Quad
	{
		float m[6];
		float x0, x1, y0, y1;
	};
	std::vector<Quad> out(1000);
	double engineNs = 0, plainNs = 0;
	long quads = 0;
	for (auto _ : state)
	{
		// The handler's counter runs on for the life of the rig, so the difference gives this
		// iteration's quads. The number reported is what was really drawn in the last iteration,
		// not an assumed 1000.
		const long before = rig.Handler.Quads;
		auto start = Clock::now();
		vecta::array<vecta::text_glyph_record>& records = rig.Field->m_text_glyph_records;
		vecta::draw_glyph_records(state.range(0) ? &turn : nullptr, rig.Field.get_ptr(), records, nullptr, nullptr, 0, 0, 0);
		engineNs += elapsedNs(start, Clock::now());
		quads = rig.Handler.Quads - before;
		start = Clock::now();
		float x = 0;
		for (int i = 0; i < 1000; ++i)
		{
			Quad& q = out[static_cast<std::size_t>(i)];
			// k / 3 is the row and k % 3 the column, so k == 2 is row 0, column 2, the horizontal
			// offset, and it alone gets the running x. For i = 2 that adds 220, after two advances
			// of 110.
			for (int k = 0; k < 6; ++k)
				q.m[k] = turn.m_[k / 3][k % 3] + (k == 2 ? x : 0.0f);
			q.x0 = 0;
			q.x1 = 100;
			q.y0 = -100;
			q.y1 = 0;
			x += 110;
		}
		benchmark::DoNotOptimize(out.data());
		plainNs += elapsedNs(start, Clock::now());
	}
	reportRatio(state, engineNs, plainNs, double(quads), "quads");
}
BENCHMARK(BM_DrawGlyphRecords)->Arg(0)->Arg(1)->ArgName("rotated")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

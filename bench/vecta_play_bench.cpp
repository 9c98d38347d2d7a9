// The Flash player's per-frame hot paths, each beside a plain loop over the same records in the
// same run, with the ratio:
//   - advance and display of a movie of 200, 1,000 and 2,000 clips of which 10 % animate (ms per
//     frame, render-handler calls per frame), against a loop that moves the animating records and
//     composes every record's world matrix;
//   - a goto from frame 499 to 0 on a 500-frame clip with 50 placements a frame, against a loop
//     that copies the 500 × 50 matrices;
//   - get_topmost_mouse_entity on a 6-deep tree of 500 clips (µs per search), against a loop that
//     maps the point into each record and tests its box.
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "fixtures/SwfWriter.h"
#include "vecta/sprites/SpriteMovies.h"
#include "vecta/character_def.h"
#include "vecta/null_render_handler.h"
#include "vecta/matrix.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/rect.h"
#include "vecta/root.h"
#include "vecta/sprite_instance.h"
#include "vecta/stream.h"
#include "vecta/tag_loaders.h"

namespace
{

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
	return std::chrono::duration<double>(Clock::now() - start).count();
}

//! Counts every drawing call it gets.
class CountingRenderHandler : public vecta::null_render_handler
{
public:
	// Draws are counted whatever their arguments, and begin_display, end_display, set_blend_mode
	// and set_context below add to the same total. The render calls per frame are therefore higher
	// than the number of rectangles drawn.
	void draw_bitmap(const vecta::matrix&, vecta::bitmap_info*, const vecta::rect&, const vecta::rect&, vecta::rgba) override
	{
		++Calls;
	}
	void begin_display(vecta::rgba, int, int, int, int, float, float, float, float) override { ++Calls; }
	void end_display() override { ++Calls; }
	void set_blend_mode(int) override { ++Calls; }
	void set_context(vecta::player_context*) override { ++Calls; }
	long Calls = 0;
};

//! A definition that draws one rectangle through the handler (the shapes of the renderer will).
class DrawnDef : public vecta::character_def
{
public:
	explicit DrawnDef(vecta::player* owner) : character_def(owner) {}
	void display(vecta::character* instance) override
	{
		// The 400 by 400 box here must agree with get_bound and point_test_local. All three
		// describe the same rectangle, so changing one alone would make drawing, bounds and hit
		// tests disagree.
		vecta::rect box;
		box.m_x_max = box.m_y_max = 400.0f;
		vecta::s_render_handler->draw_bitmap(instance->get_world_matrix(), nullptr, box, box, vecta::rgba(255, 255, 255, 255));
	}
	void get_bound(vecta::rect* r) override
	{
		*r = vecta::rect();
		r->m_x_max = r->m_y_max = 400.0f;
	}
	bool point_test_local(float x, float y) override { return x >= 0 && y >= 0 && x <= 400 && y <= 400; }
};

// The tag code shared by the writer and the player: every movie built here writes its rectangle
// under it, and Stage registers loadDrawn for it. Both sides must use the same constant.
const int kDrawnTag = 251;

void loadDrawn(vecta::stream* in, int, vecta::movie_definition_sub* m)
{
	// The tag's body is only the character id that SwfWriter::idBytes wrote, so this single read
	// consumes it.
	const int id = in->read_u16();
	m->add_character(id, new (swf::MEMHINT_NONE) DrawnDef(m->get_player()));
}

//! A player over one movie's bytes.
struct Stage
{
	// Only one Stage may be alive at a time. The movie bytes and the file opener are global, so a
	// second Stage would replace the first one's bytes, and whichever is destroyed first would
	// remove the opener for both.
	explicit Stage(const SwfWriter& movie)
	{
		vecta::ensure_loaders_registered();
		vecta::register_tag_loader(kDrawnTag, loadDrawn);
		// The bytes go into a static vector because the opener below is a lambda without captures
		// and can reach only static storage. They must be in place before load_file asks the
		// opener for the movie; the file name it passes is ignored.
		bytes() = movie.bytes();
		vecta::register_file_opener_callback(
			[](const char*) { return vecta::get_memory_file(bytes().data(), static_cast<int>(bytes().size())); });
		Player = new (swf::MEMHINT_NONE) vecta::player(&Context);
		Root = Player->load_file("bench.swf");
		Root->set_display_viewport(0, 0, 480, 320);
		// Advances once so that callers can use the root's display list as soon as the constructor
		// returns. The goto benchmark fetches its clip from there without a further advance.
		Root->advance(1.0f, false);
	}
	~Stage()
	{
		// The root is released before the player, and both while Context and Render are still
		// alive. The opener is removed last.
		Root = nullptr;
		Player = nullptr;
		vecta::register_file_opener_callback(nullptr);
	}
	static std::vector<std::uint8_t>& bytes()
	{
		static std::vector<std::uint8_t> s_bytes;
		return s_bytes;
	}
	// The cast is unchecked, so it holds only as long as the root movie really is a
	// sprite_instance.
	vecta::sprite_instance* movie() const { return static_cast<vecta::sprite_instance*>(Root->get_root_movie()); }

	CountingRenderHandler Render;
	vecta::player_context Context;
	vecta::smart_ptr<vecta::player> Player;
	vecta::smart_ptr<vecta::root> Root;
};

// A record of the plain loops: what a clip needs to be moved and drawn.
struct SRecord
{
	vecta::matrix local;
	vecta::matrix world;
	bool animating;
};

// Character 1 is the rectangle, sprite 2 shows it without moving, and sprite 3 has two frames, the
// second of which moves it. The root places one of the two sprites for each clip, so the cost of
// animation comes from sprite 3 alone.
void BM_AdvanceAndDisplay(benchmark::State& state)
{
	const int clips = static_cast<int>(state.range(0));
	SwfWriter w;
	w.setFrameCount(1);
	w.tag(kDrawnTag, SwfWriter::idBytes(1));
	vecta_test::defineSpriteShowing(w, 2, {vecta_test::placing(1, 1, "")});
	SwfWriter animated;
	animated.placeObject2(vecta_test::placing(1, 1, ""));
	animated.showFrame();
	animated.placeObject2(vecta_test::moving(1, 200, 100));
	animated.showFrame();
	animated.end();
	w.defineSprite(3, 2, animated);
	// Every tenth clip is the animated sprite, so 200 clips hold 20 of them. The clips form rows
	// of 40, spaced 400 apart: clip 85 is in column 5 of row 2, at (2000, 800). Each has its own
	// depth, i + 1.
	for (int i = 0; i < clips; ++i)
		w.placeObject2(vecta_test::placing(i % 10 == 0 ? 3 : 2, i + 1, "", (i % 40) * 400, (i / 40) * 400));
	w.showFrame();
	w.end();
	Stage stage(w);
	vecta::root* r = stage.Root.get_ptr();
	r->advance(1.0f, false);

	std::vector<SRecord> records(static_cast<std::size_t>(clips));
	for (int i = 0; i < clips; ++i)
	{
		// The records get the same grid offsets as the placed clips, and the same choice of every
		// tenth one as animating. Elements [0][2] and [1][2] of the matrix are the x and y
		// translation.
		records[i].local.m_[0][2] = static_cast<float>((i % 40) * 400);
		records[i].local.m_[1][2] = static_cast<float>((i / 40) * 400);
		records[i].animating = i % 10 == 0;
	}
	long plainCalls = 0;
	auto plainFrame = [&](int frame) {
		for (SRecord& record : records)
		{
			// An animating record switches between x = 0 on even frames and x = 200 on odd ones,
			// which replaces its grid column.
			if (record.animating)
				record.local.m_[0][2] = static_cast<float>(frame & 1) * 200.0f;
			// Starting from identity and then concatenating makes each record pay for one matrix
			// composition, as a clip under an untransformed parent would. The DoNotOptimize below
			// keeps the compiler from dropping the unused result.
			record.world = vecta::matrix::identity;
			record.world.concatenate(record.local);
			benchmark::DoNotOptimize(record.world);
			++plainCalls;
		}
	};

	double playerSeconds = 0.0, plainSeconds = 0.0;
	long frames = 0;
	// Taken after loading and the warm-up advances, so that their handler calls are left out of
	// the per-frame count.
	const long callsBefore = stage.Render.Calls;
	for (auto _ : state)
	{
		// Player and plain loop run one after the other in each iteration, each with its own
		// clock. The library's own time covers both, so the counters are the figures to compare.
		const Clock::time_point start = Clock::now();
		r->advance(r->get_frame_period(), false);
		r->display();
		playerSeconds += secondsSince(start);
		const Clock::time_point plainStart = Clock::now();
		plainFrame(static_cast<int>(frames));
		plainSeconds += secondsSince(plainStart);
		++frames;
	}
	state.counters["ms_per_frame"] = playerSeconds * 1000.0 / frames;
	state.counters["plain_ms_per_frame"] = plainSeconds * 1000.0 / frames;
	state.counters["ratio"] = plainSeconds > 0 ? playerSeconds / plainSeconds : 0.0;
	state.counters["render_calls_per_frame"] = static_cast<double>(stage.Render.Calls - callsBefore) / frames;
	state.counters["plain_calls_per_frame"] = static_cast<double>(plainCalls) / frames;
}
BENCHMARK(BM_AdvanceAndDisplay)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// The first frame places 50 rectangles at depths 1 to 50 and each later frame moves all of them,
// which gives 25,000 placements. In frame 499, depth 50 is moved to x = 499 * 10 + 50 = 5040.
void BM_GotoFrame499To0(benchmark::State& state)
{
	const int frames = 500, placements = 50;
	SwfWriter w;
	w.tag(kDrawnTag, SwfWriter::idBytes(1));
	SwfWriter clip;
	for (int f = 0; f < frames; ++f)
	{
		for (int d = 1; d <= placements; ++d)
			clip.placeObject2(f == 0 ? vecta_test::placing(1, d, "", d, d * 20) : vecta_test::moving(d, f * 10 + d, d * 20));
		clip.showFrame();
	}
	clip.end();
	w.defineSprite(2, frames, clip);
	w.placeObject2(vecta_test::placing(2, 1, ""));
	w.showFrame();
	w.end();
	Stage stage(w);
	// Index 0 is the one clip the root places. It is on the list already because Stage advanced
	// the movie when it was built.
	vecta::sprite_instance* sprite =
		static_cast<vecta::sprite_instance*>(stage.movie()->get_display_list().get_character(0));

	// One flat array with the 50 matrices of a frame side by side: frame f, placement d is at f *
	// 50 + d, so the last is 499 * 50 + 49 = 24,999.
	std::vector<vecta::matrix> recorded(static_cast<std::size_t>(frames * placements));
	std::vector<vecta::matrix> shown(static_cast<std::size_t>(placements));
	for (int i = 0; i < frames * placements; ++i)
		recorded[i].m_[0][2] = static_cast<float>(i);

	double gotoSeconds = 0.0, plainSeconds = 0.0;
	long gotos = 0;
	for (auto _ : state)
	{
		// The measured goto leaves the clip on frame 0, so each iteration must first send it back
		// to the last frame. That trip is kept out of both the library's time and gotoSeconds.
		state.PauseTiming();
		sprite->goto_frame(frames - 1);
		state.ResumeTiming();
		const Clock::time_point start = Clock::now();
		sprite->goto_frame(0);
		gotoSeconds += secondsSince(start);
		const Clock::time_point plainStart = Clock::now();
		// Copies every frame from 499 down to 0 over the same 50 matrices, so that shown ends up
		// holding frame 0.
		for (int f = frames - 1; f >= 0; --f)
			for (int d = 0; d < placements; ++d)
				shown[d] = recorded[f * placements + d];
		benchmark::DoNotOptimize(shown.data());
		plainSeconds += secondsSince(plainStart);
		++gotos;
	}
	state.counters["ms_per_goto"] = gotoSeconds * 1000.0 / gotos;
	state.counters["plain_ms"] = plainSeconds * 1000.0 / gotos;
	state.counters["ratio"] = plainSeconds > 0 ? gotoSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_GotoFrame499To0)->Unit(benchmark::kMillisecond);

void BM_TopmostMouseEntity(benchmark::State& state)
{
	SwfWriter w;
	w.tag(kDrawnTag, SwfWriter::idBytes(1));
	vecta_test::defineSpriteShowing(w, 2, {vecta_test::placing(1, 1, "")});
	w.exportAssets({{2, "node"}});
	w.showFrame();
	w.end();
	Stage stage(w);

	// Breadth first, three children a clip, six levels deep, 500 clips.
	std::vector<std::pair<vecta::sprite_instance*, int>> open = {{stage.movie(), 0}};
	// One record for each attached clip, in the order of creation. Only its world matrix is used
	// by the search loop.
	std::vector<SRecord> records;
	int made = 0;
	// Walks by index because open grows inside the loop. Levels one to five hold 3 + 9 + 27 + 81 +
	// 243 = 363 clips, and the remaining 137 of the 500 land on level six.
	for (std::size_t at = 0; at < open.size() && made < 500; ++at)
	{
		// The pair must be copied, not bound by reference: the push_back below can reallocate open
		// and leave a reference dangling while the parent is still in use.
		auto [parent, level] = open[at];
		if (level == 6)
			continue;
		for (int c = 0; c < 3 && made < 500; ++c)
		{
			// Siblings share the instance name but take the depths 10, 11 and 12, so each has a
			// place of its own in the parent.
			vecta::character* child = parent->attach_movie(vecta::qs_string("node"), vecta::qs_string("n"), 10 + c);
			// The offset of 0, 30 or 60 is set before the world matrix is read below, otherwise
			// the record would miss it.
			child->set_member("_x", vecta::as_value(c * 30));
			open.push_back({static_cast<vecta::sprite_instance*>(child), level + 1});
			SRecord record;
			record.world = child->get_world_matrix();
			records.push_back(record);
			++made;
		}
	}
	vecta::character* movie = stage.movie();
	const float x = 100000.0f, y = 100000.0f; // hits nothing: every clip is searched
	double searchSeconds = 0.0, plainSeconds = 0.0;
	long searches = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		benchmark::DoNotOptimize(movie->get_topmost_mouse_entity(x, y));
		searchSeconds += secondsSince(start);
		const Clock::time_point plainStart = Clock::now();
		int hits = 0;
		for (const SRecord& record : records)
		{
			vecta::matrix inverse;
			// The inverse is worked out again for each record in every search, so its cost is part
			// of the plain time.
			inverse.set_inverse(record.world);
			vecta::point local;
			inverse.transform(&local, vecta::point(x, y));
			// Adds 1 for a point inside the box and 0 otherwise. The limits are inclusive, as in
			// DrawnDef::point_test_local.
			hits += local.m_x >= 0 && local.m_y >= 0 && local.m_x <= 400 && local.m_y <= 400;
		}
		benchmark::DoNotOptimize(hits);
		plainSeconds += secondsSince(plainStart);
		++searches;
	}
	// Reports the number of clips really attached, to show that the tree reached its 500.
	state.counters["clips"] = made;
	state.counters["us_per_search"] = searchSeconds * 1e6 / searches;
	state.counters["plain_us"] = plainSeconds * 1e6 / searches;
	state.counters["ratio"] = plainSeconds > 0 ? searchSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_TopmostMouseEntity)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

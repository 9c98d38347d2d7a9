// Sprites and roots given what they should never get: damaged sprite tags, placements of unknown
// or self-containing characters, a movie loaded into its own clips without end, and the callers'
// faults that are refused with a log line instead of being followed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "vecta/drag_state.h"
#include "vecta/movie_def_impl.h"
#include "vecta/sprite_definition.h"

using namespace vecta;
using namespace vecta_test;
using Lines = std::vector<std::string>;

namespace
{

class SpriteBadInput : public SpriteFixture
{
};

TEST_F(SpriteBadInput, DamagedSpritesKeepWhatCameBeforeAndSayWhatWasRefused)
{
	// Loading alone must produce the messages below: play() parses the movie and runs frame 0, and
	// nothing is advanced before the log is read.
	vecta::root* r = play(damagedSpritesMovie());
	ASSERT_NE(r, nullptr);
	for (const char* line : {"error: control tag after the last declared frame 1 of a sprite; dropped\n",
			 "runs past the end of its sprite", "add_character tag appears in sprite tags!\n", "can't export from sprite\n",
			 "sprite::add_display_object(): unknown cid = 60\n", "sprite::add_display_object(): unknown cid = 99\n",
			 "character 53 would stand inside itself"})
		EXPECT_TRUE(Log.contains(line)) << line << "\n" << Log.text();
	sprite_instance* movie = movieOf(r);
	// The clips of damaged sprites still stand on the root. Only the placement of unknown
	// character 99 at depth 5 leaves no entry.
	EXPECT_EQ(listOf(movie), (Lines{"1 50 over", "2 51 cut", "3 52 inside", "4 53 self"}));
	// Sprite 50 declares one frame, so "dropped", placed at depth 2 after the first ShowFrame,
	// must not appear.
	EXPECT_EQ(listOf(clipIn(movie, "over")), (Lines{"1 1 kept"}));
	// The last tag of sprite 51 claims 100 bytes but carries 3. The placement read before it
	// survives, even though the sprite has no ShowFrame or End.
	EXPECT_EQ(listOf(clipIn(movie, "cut")), (Lines{"1 1 before"}));
	// Shape 60 is defined inside sprite 52 and refused there, so placing it fails as an unknown
	// cid and the list stays empty.
	EXPECT_TRUE(listOf(clipIn(movie, "inside")).empty());
	EXPECT_TRUE(listOf(clipIn(movie, "self")).empty());
	// The refused shape must not have slipped into the movie's own dictionary either.
	EXPECT_EQ(static_cast<movie_def_impl*>(movie->get_movie_def())->get_character_def(60), nullptr);
	for (int i = 0; i < 5; ++i)
	{
		r->advance(1.0f, false);
		r->display();
	}
}

TEST_F(SpriteBadInput, AMovieLoadedIntoItsOwnClipsStopsAtTheNestingBound)
{
	vecta::root* r = play(mouseMovie(), "self.swf");
	sprite_instance* current = movieOf(r);
	int loads = 0;
	// Twice the bound ends the loop even if nesting is never refused; the upper check on loads
	// then fails instead of the test running forever.
	for (int i = 0; i < 2 * sprite_instance::kMaxClipNesting && current; ++i)
	{
		// Each loaded copy of the movie exports "box" again, so every round can attach a clip and
		// load the same file over it, one level further down.
		character* target = current->attach_movie(qs_string("box"), qs_string("slot"), 1);
		if (!target)
			break;
		character* loaded = current->get_environment()->load_file("self.swf", as_value(target));
		if (!loaded)
			break;
		++loads;
		current = static_cast<sprite_instance*>(loaded);
	}
	// The lower limit shows that nesting really took place, so an early failure to attach or load
	// can't pass for the bound.
	EXPECT_GT(loads, 10);
	EXPECT_LT(loads, sprite_instance::kMaxClipNesting);
	EXPECT_TRUE(Log.contains("clips would nest deeper than 64")) << Log.text();
	r->advance(1.0f, false);
	r->display();
}

TEST_F(SpriteBadInput, CallersFaultsAreRefusedWithALogLine)
{
	vecta::root* r = play(timelinesMovie());
	sprite_instance* movie = movieOf(r);
	sprite_instance* clip = clipIn(movie, "clip");
	struct Case
	{
		// A fragment of the expected log line, not the whole of it.
		const char* line;
		std::function<void()> call;
	};
	// Frames count from 0, so 3 is the first index past a clip of three. The casts of nullptr
	// choose between overloads. Calls reserved for the root movie are made on the nested clip.
	const Case cases[] = {
		{"no movie given", [&] { r->set_root_movie(nullptr); }},
		{"frame 3 is outside the clip's 3 frames", [&] { clip->execute_frame_tags(3, false); }},
		{"frame -1 is outside", [&] { clip->execute_frame_tags_reverse(-1); }},
		{"replace_me(): no definition given", [&] { clip->replace_me(static_cast<character_def*>(nullptr)); }},
		{"replace_me(): no movie given", [&] { clip->replace_me(static_cast<movie_definition*>(nullptr)); }},
		{"character can't replace _root", [&] { movie->replace_me(clip->get_character_def()); }},
		{"set_variable() is for the root movie", [&] { clip->set_variable("a", "b"); }},
		{"attach_display_callback() is for the root movie", [&] { clip->attach_display_callback("a", nullptr, nullptr); }},
		{"stop_drag() is for the root movie", [&] { clip->stop_drag(); }},
		{"replace_display_object(): no character given",
			[&] { clip->replace_display_object(static_cast<character*>(nullptr), qs_string(), 1, nullptr, nullptr, nullptr, 0.0f, 0); }},
		{"start_drag(): no character given", [&] { r->start_drag(nullptr, false, false, rect()); }},
		{"get_mouse_state(): a null pointer", [&] { r->get_mouse_state(nullptr, nullptr, nullptr); }},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.line);
		// Emptied before each call so that a line logged by an earlier case can't satisfy this
		// one.
		VectaLog::lines().clear();
		c.call();
		EXPECT_TRUE(Log.contains(c.line)) << Log.text();
	}
	// The refused calls must also leave no trace: same root movie, clip still showing frame 0,
	// nothing being dragged.
	EXPECT_EQ(r->get_root_movie(), movie);
	EXPECT_EQ(listOf(clip), (Lines{"1 1 a", "2 2 b"}));
	EXPECT_EQ(r->get_drag_state().m_character.get_ptr(), nullptr);
}

TEST_F(SpriteBadInput, ARootWithoutADefinitionOrWithAnEmptyFrameDoesNothingHarmful)
{
	{
		smart_ptr<vecta::root> none(new (swf::MEMHINT_NONE) vecta::root(Player.get_ptr(), nullptr));
		EXPECT_TRUE(Log.contains("m_def != NULL"));
		none->advance(1.0f, true);
		none->display();
		none->set_display_bounds(0, 0, 480, 320, SCALE_CROP);
		EXPECT_EQ(none->get_movie_width(), 0);
	}
	SwfWriter w;
	// A frame of no width or height leaves the viewport and both scale modes no size to scale
	// from. From here on nothing is asserted; the calls only have to return.
	w.setFrameRect(0, 0, 0, 0);
	w.showFrame();
	w.end();
	vecta::root* r = play(w, "empty.swf");
	r->set_display_viewport(0, 0, 480, 320);
	r->set_display_bounds(0, 0, 480, 320, SCALE_CROP);
	r->set_display_bounds(0, 0, 480, 320, SCALE_FIT);
	point p(10.0f, 10.0f);
	r->screen_to_logical(p);
	r->advance(1.0f, false);
	r->display();
}

} // namespace

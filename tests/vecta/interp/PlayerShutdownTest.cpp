// What clips, handlers and loaded movies leave behind when they leave the screen or the player
// dies: clips dying with their player run no handlers, nested clips give back every block,
// loaded movies are let go before the library, and focus does not outlive its field.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScriptTestSupport.h"
#include "ShutdownMovies.h"
#include "memory/TrackedAllocator.h"
#include "vecta/event_id.h"
#include "vecta/movie_def_impl.h"

namespace player_shutdown
{

using namespace vecta_test;
using Lines = std::vector<std::string>;

struct PlayerShutdown : ScriptFixture
{
	//! Plays the cached movie at path for frames frames on a new root, then lets the root go and
	//! runs a garbage pass, so only what the player keeps between movies stays.
	void playAndForget(const std::string& path, int frames)
	{
		{
			vecta::smart_ptr<vecta::root> r = Player->load_file(path.c_str());
			ASSERT_TRUE(r);
			ScriptFixture::frames(r.get_ptr(), frames);
		}
		Player->set_as_garbage();
		Player->clear_garbage();
	}
	static std::uint32_t liveBlocks()
	{
		SMemStats stats;
		MemGetStats(&stats);
		return stats.liveBlocks;
	}
	//! Lets the roots and then the player go; what the player printed meanwhile.
	std::string shutDown()
	{
		Movies.clear();
		testing::internal::CaptureStdout();
		Player = nullptr;
		return testing::internal::GetCapturedStdout();
	}
};


TEST_F(PlayerShutdown, ClipsThatDieWithTheirPlayerRunNoHandlers)
{
	// Each clip's unload and focus handlers would keep this._parent: run while the player dies,
	// after its cycles were broken, they would hold a dying parent or make a cycle never freed.
	struct SCase
	{
		const char* name;
		SwfWriter movie;
		Lines traces;
	};
	const std::vector<SCase> cases = {
		{"a nested clip", nestedClipMovie(ENestedExit::SHUTDOWN), {"unload", "placed", "gone"}},
		{"a focused clip", focusMovie(EFocus::CLIP), {"box.inner in", "true"}},
		{"a focused text field", focusMovie(EFocus::FIELD), {"box.field in", "true"}},
	};
	for (const SCase& c : cases)
	{
		Player = new (swf::MEMHINT_NONE) vecta::player(&Context);
		traces().clear();
		vecta::root* r = play(c.movie);
		ASSERT_NE(r, nullptr) << c.name;
		frames(r, 3);
		const std::string printed = shutDown();
		EXPECT_EQ(traces(), c.traces) << c.name;
		EXPECT_EQ(printed, "") << c.name;
	}
}

TEST_F(PlayerShutdown, ANestedClipThatLeavesWithItsParentGivesBackEveryBlock)
{
	struct SCase
	{
		const char* name;
		ENestedExit exit;
	};
	const SCase cases[] = {
		{"removed by its parent's RemoveObject2", ENestedExit::REMOVE_TAG},
		{"unloaded with unloadMovie on its parent", ENestedExit::UNLOAD_MOVIE},
		{"removed with removeMovieClip on its parent", ENestedExit::REMOVE_MOVIE_CLIP},
	};
	for (const SCase& c : cases)
	{
		const std::string path = std::string("nested") + std::to_string(static_cast<int>(c.exit)) + ".swf";
		Files.add(path, nestedClipMovie(c.exit).bytes());
		playAndForget(path, 4); // the definition is cached and the pools are filled once
		traces().clear();
		const std::uint32_t before = liveBlocks();
		playAndForget(path, 4);
		EXPECT_EQ(liveBlocks(), before) << c.name;
		EXPECT_EQ(traces(), (Lines{"unload", "placed", "unload", "gone"})) << c.name;
	}
}

TEST_F(PlayerShutdown, ANestedClipThatDiesWithItsPlayerGivesBackWhatOneRemovedBeforeDoes)
{
	// A player keeps the names it interned for good, so a player's whole life is compared with
	// that of the same movie whose clip leaves before the end: both intern the same names.
	auto lifeOf = [&](ENestedExit exit) {
		const std::string path = "life" + std::to_string(static_cast<int>(exit)) + ".swf";
		Files.add(path, nestedClipMovie(exit).bytes());
		const std::uint32_t before = liveBlocks();
		{
			vecta::smart_ptr<vecta::player> p(new (swf::MEMHINT_NONE) vecta::player(&Context));
			vecta::smart_ptr<vecta::root> r = p->load_file(path.c_str());
			if (r)
				frames(r.get_ptr(), 4);
		}
		return static_cast<long>(liveBlocks()) - static_cast<long>(before);
	};
	lifeOf(ENestedExit::REMOVE_TAG);
	lifeOf(ENestedExit::SHUTDOWN);
	EXPECT_EQ(lifeOf(ENestedExit::SHUTDOWN), lifeOf(ENestedExit::REMOVE_TAG));
}

TEST_F(PlayerShutdown, LoadedMoviesAreLetGoBeforeTheLibraryIsReleased)
{
	// The loaded movie's clip leaves the dying display lists after the pools were emptied: it
	// must not go back to a pool and hold its definition past the library's release.
	Files.add("loaded.swf", loadedMovie().bytes());
	vecta::root* r = play(mouseHandlersMovie());
	ASSERT_NE(r, nullptr);
	frames(r, 2);
	EXPECT_EQ(traces(), (Lines{"ready"}));
	const vecta::movie_def_impl* loaded = Player->create_movie("loaded.swf"); // the cached one
	ASSERT_NE(loaded, nullptr);
	vecta::character* other = movieOf(r)->get_display_list().get_character_by_name("other");
	ASSERT_NE(other, nullptr);
	EXPECT_EQ(other->get_movie_definition(), loaded) << "the copy shows the loaded movie";
	EXPECT_EQ(shutDown(), "") << "no definition is still held when the library is released";
}

TEST_F(PlayerShutdown, AFieldThatLosesFocusIsNoLongerTheRootsFocus)
{
	for (EFocus focus : {EFocus::FIELD, EFocus::FIELD_IN_REMOVED_CLIP})
	{
		traces().clear();
		vecta::root* r = play(focusMovie(focus));
		ASSERT_NE(r, nullptr);
		frames(r);
		if (focus == EFocus::FIELD)
		{
			ASSERT_NE(r->get_active_entity(), nullptr);
			EXPECT_EQ(r->get_active_entity()->get_name(), "field");
			r->get_active_entity()->on_event(vecta::event_id(vecta::event_id::KILLFOCUS));
		}
		else
		{
			EXPECT_EQ(traces(), (Lines{"box.field in", "true", "box.inner out", "box.field out"}));
		}
		EXPECT_EQ(r->get_active_entity(), nullptr) << "a removed field must not stay alive as the focus";
	}
}

TEST_F(PlayerShutdown, AFocusedClipThatIsRemovedLeavesNothingBehind)
{
	vecta::root* r = play(focusMovie(EFocus::CLIP_REMOVED));
	ASSERT_NE(r, nullptr);
	frames(r, 2);
	EXPECT_EQ(traces(), (Lines{"box.inner in", "true", "box.inner out"}));
	vecta::character* box = movieOf(r)->get_display_list().get_character_by_name("box");
	ASSERT_TRUE(box && box->is(vecta::AS_SPRITE));
	EXPECT_EQ(static_cast<vecta::sprite_instance*>(box)->get_display_list().size(), 1) << "only the field is left";
	EXPECT_EQ(shutDown(), "");
}

} // namespace player_shutdown

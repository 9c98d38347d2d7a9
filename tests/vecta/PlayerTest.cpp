// The player: creating movies through the file opener and its cache, the garbage pass, the
// built-ins of the global object, the context's player list and the player's destruction.
#include <string>

#include <gtest/gtest.h>

#include "MovieTestSupport.h"
#include "ObjectModelFixture.h"
#include "fixtures/SwfWriter.h"
#include "memory/TrackedAllocator.h"
#include "vecta/as_object.h"
#include "vecta/as_stage.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/root.h"
#include "vecta/sprite_definition.h"
#include "vecta/sprite_instance.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

// At twenty twips to the pixel the 9610-wide frame is 480.5 pixels, a fraction chosen cases can
// check: the width must come out as 481. The label is looked up as "START" by the last lifetime
// test.
std::vector<std::uint8_t> smallMovie()
{
	SwfWriter w;
	w.setFrameRect(0, 9610, 0, 4000);
	w.frameLabel("start");
	w.showFrame();
	w.end();
	return w.bytes(true);
}

// Members are destroyed in reverse order, so Player goes before the Context it was given by
// address and before the Log its messages are checked in. Keep Player declared last.
class PlayerFixture : public ::testing::Test
{
protected:
	// Each test starts with no opener and leaves the one it found.
	PlayerFixture() : SavedOpener(get_file_opener_callback()) { register_file_opener_callback(nullptr); }
	// This body runs before the members are destroyed, so the saved opener is already back in
	// place while Player is being torn down.
	~PlayerFixture() override { register_file_opener_callback(SavedOpener); }

	// Initialized before the constructor body registers null; reading the callback any later would
	// save that null instead of the opener found.
	file_opener_callback SavedOpener;
	VectaLog Log;
	player_context Context;
	smart_ptr<player> Player{new (swf::MEMHINT_NONE) player(&Context)};
};

TEST_F(PlayerFixture, CreateMovieOpensAPathOnceWhateverItsLetterCase)
{
	// Constructing the file system is enough to make its files reachable: the fixture registered a
	// null opener, and no other call here replaces it.
	MemoryFileSystem files;
	files.add("menus/Main.swf", smallMovie());
	movie_def_impl* first = Player->create_movie("menus/Main.swf");
	// Every letter of the path changes case, yet the same definition must come back without a
	// second open. This holds for the cache key; the file system sees the first spelling alone.
	movie_def_impl* second = Player->create_movie("MENUS/main.SWF");
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first, second);
	EXPECT_EQ(files.totalOpens(), 1);
	EXPECT_EQ(Player->get_definition_cache_size(), 1);
	EXPECT_EQ(first->get_width_pixels(), 481);
}

// Order matters here: the first call has to run while the fixture's null opener is still in force,
// because the file system below supplies one and leads to the other message.
TEST_F(PlayerFixture, MissingOpenerOrFileGivesNullAndItsMessage)
{
	EXPECT_EQ(Player->create_movie("a.swf"), nullptr);
	EXPECT_TRUE(Log.contains("error: no file opener function; can't create movie.\tSee vecta::register_file_opener_callback\n"));

	MemoryFileSystem files;
	// The two messages take different routes: the failed open is looked for in the log, while
	// load_file's own complaint is looked for on stderr, so stderr is captured around that one
	// call.
	testing::internal::CaptureStderr();
	smart_ptr<root> r = Player->load_file("missing.swf");
	const std::string stderrText = testing::internal::GetCapturedStderr();
	EXPECT_EQ(r.get_ptr(), nullptr);
	EXPECT_TRUE(Log.contains("failed to open 'missing.swf'; can't create movie.\n"));
	EXPECT_NE(stderrText.find("error: can't create a movie from 'missing.swf'\n"), std::string::npos);
	EXPECT_EQ(Player->get_definition_cache_size(), 0); // nothing is cached for a failure
}

TEST_F(PlayerFixture, FileInErrorIsRefusedAndDestroyed)
{
	// A lambda without captures converts to the plain function pointer the callback needs. It
	// returns a real, non-null file whose error flag is set, so a check for null alone would let
	// this file through.
	register_file_opener_callback([](const char*) {
		qs_file* f = MemoryFile::openCopy({1, 2, 3});
		f->set_error(true);
		return f;
	});
	EXPECT_EQ(Player->create_movie("broken.swf"), nullptr);
	EXPECT_TRUE(Log.contains("error: file opener can't open 'broken.swf'\n"));
	register_file_opener_callback(nullptr);
}

// A missing file arrives as an empty one instead of null, so creation goes on and yields a
// definition with no frames. That definition is cached like any other: the second request, in
// other letter case, returns it and the open count stays at 1. Compare the null case above, where
// nothing is cached.
TEST_F(PlayerFixture, GameStyleOpenerGivesAnEmptyCachedDefinitionForAMissingMovie)
{
	MemoryFileSystem files(MemoryFileSystem::MISSING_IS_EMPTY);
	movie_def_impl* def = Player->create_movie("gone.swf");
	ASSERT_NE(def, nullptr);
	EXPECT_EQ(def->get_frame_count(), 0);
	EXPECT_TRUE(Log.contains("file does not start with a SWF header"));
	EXPECT_EQ(Player->create_movie("GONE.swf"), def);
	EXPECT_EQ(files.totalOpens(), 1);
}

TEST_F(PlayerFixture, CachedDataSwitchReadsTheCompanionFile)
{
	registerTestLoaders();
	SwfWriter w;
	std::vector<std::uint8_t> body;
	SwfWriter::putU16(body, 5);
	w.tag(kTestDefineTag, body);
	w.showFrame();
	w.end();
	MemoryFileSystem files;
	files.add("m.swf", w.bytes());
	files.add("m.swf.gsc", {'g', 's', 'c', 6, 5, 0, 0xCD, 5, 0xFF, 0xFF});
	// The switch outlasts this test, so it is turned off right after the one call that needs it
	// and before the first ASSERT, which could leave the function early.
	set_use_cached_data(true);
	movie_def_impl* def = Player->create_movie("m.swf");
	set_use_cached_data(false);
	ASSERT_NE(def, nullptr);
	EXPECT_EQ(static_cast<CachedTestDef*>(def->get_character_def(5))->ReadBack, 5);
	// The companion's name is the movie's path with ".gsc" appended. Counting its opens shows that
	// the file itself was read and not merely that a definition turned up.
	EXPECT_EQ(files.opens("m.swf.gsc"), 1);
}

TEST_F(PlayerFixture, LoadFileMakesTheRootCurrentWithTheVersionOnItsMovie)
{
	MemoryFileSystem files;
	files.add("m.swf", smallMovie());
	smart_ptr<root> r = Player->load_file("m.swf");
	ASSERT_NE(r.get_ptr(), nullptr);
	EXPECT_EQ(Player->get_root(), r.get_ptr());
	as_value version;
	// The root movie answers "LINUX" for $version, while the global object answers "vectaSWF" in
	// the built-ins test; the two members must stay separate.
	ASSERT_TRUE(r->get_root_movie()->get_member(qs_stringi("$version"), &version));
	qs_string text;
	EXPECT_STREQ(version.to_string(text).c_str(), "LINUX");
}

TEST_F(PlayerFixture, GarbagePassFreesUnreachableCyclesAndKeepsWhatTheGlobalReaches)
{
	// Weak pointers let the test ask after the pass whether each object still exists, without a
	// reference of its own that would keep it alive.
	weak_ptr<as_object> a, b, kept;
	{
		smart_ptr<as_object> x(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
		smart_ptr<as_object> y(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
		x->set_member("other", as_value(y.get_ptr()));
		y->set_member("other", as_value(x.get_ptr()));
		a = x.get_ptr();
		b = y.get_ptr();
		smart_ptr<as_object> z(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
		z->set_member("self", as_value(z.get_ptr()));
		// Both kinds of object sit in a reference cycle, z through itself. The difference is this
		// link: the global reaches z, but nothing outside the pair reaches x or y once the block
		// ends.
		Player->get_global()->set_member("kept", as_value(z.get_ptr()));
		kept = z.get_ptr();
	}
	ASSERT_NE(a.get_ptr(), nullptr); // the cycle keeps them alive until a pass
	// The two calls belong together in this order: first the marking, then the pass that frees
	// what is not reached.
	Player->set_as_garbage();
	Player->clear_garbage();
	EXPECT_EQ(a.get_ptr(), nullptr);
	EXPECT_EQ(b.get_ptr(), nullptr);
	ASSERT_NE(kept.get_ptr(), nullptr);
	EXPECT_TRUE(Player->is_on_heap(kept.get_ptr()));
	as_value self;
	// The survivor must also be intact: its link to itself still has to lead to the same object,
	// so the pass may not strip members from objects it keeps.
	EXPECT_TRUE(kept->get_member(qs_stringi("self"), &self));
	EXPECT_EQ(self.to_object(), kept.get_ptr());
}

TEST_F(PlayerFixture, AGarbagePassLikeTheLastAllocatesNothing)
{
	// Two linked pairs, each only reachable from itself, collected by one pass.
	const auto makeCycles = [this] {
		// Each round drops its smart pointers at the closing brace and leaves one pair behind, so
		// one call makes four objects in two cycles.
		for (int i = 0; i < 2; ++i)
		{
			smart_ptr<as_object> x(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
			smart_ptr<as_object> y(new (swf::MEMHINT_NONE) as_object(Player.get_ptr()));
			x->set_member("other", as_value(y.get_ptr()));
			y->set_member("other", as_value(x.get_ptr()));
		}
	};
	// The first pass lets the tables grow to the size this workload needs. The second round
	// repeats the same shape, since a larger one could rightly need more room.
	makeCycles();
	Player->set_as_garbage();
	Player->clear_garbage();
	makeCycles();
	Player->set_as_garbage();
	// The arena is opened after set_as_garbage, so the figure covers clear_garbage alone. Keep
	// other work out of the stretch up to MemEndTempArena, or its allocations would be counted
	// too.
	SMemTempArena* arena = MemBeginTempArena(1u << 20, nullptr);
	Player->clear_garbage();
	// Read before the arena is ended. Adding the overflow bytes keeps an allocation that did not
	// fit in the arena from passing as zero.
	const std::uint32_t used = arena->used + arena->overflowBytes;
	MemEndTempArena(arena);
	EXPECT_EQ(used, 0u) << "the pass's tables are kept from the last pass";
}

TEST_F(PlayerFixture, GlobalObjectCarriesTheBuiltInsInOrder)
{
	as_object* global = Player->get_global();
	const char* names[] = {"trace", "Object", "Sound", "Array", "MovieClip", "TextField", "TextFormat",
		"MovieClipLoader", "String", "Number", "Boolean", "Color", "Date", "Selection", "ASSetPropFlags",
		"NetStream", "NetConnection", "Math", "Key", "AsBroadcaster", "flash", "setInterval",
		"clearInterval", "getVersion", "parseFloat", "parseInt", "isNaN", "getActiveController"};
	// Own members are asked for, so a name found elsewhere by lookup would not count. The name is
	// streamed into the message to show which entry failed.
	for (const char* name : names)
		EXPECT_TRUE(global->has_own_member(name)) << name;
	as_value version;
	ASSERT_TRUE(global->get_member(qs_stringi("$version"), &version));
	qs_string text;
	EXPECT_STREQ(version.to_string(text).c_str(), "vectaSWF");
	EXPECT_EQ(Player->get_stage()->is(AS_STAGE), true);
	// Only a host (the facade, once set up) registers an FSCommand hook; a player leaves it alone.
	const fscommand_callback host = get_fscommand_callback();
	player_context context;
	const smart_ptr<player> other(new (swf::MEMHINT_NONE) player(&context));
	EXPECT_EQ(get_fscommand_callback(), host);
	EXPECT_STREQ(get_vecta_version(), "LINUX");
}

// A player enters its context's list on construction and leaves it on destruction. With two alive
// the list is first, second; when the inner block ends the size drops from 2 to 1 and the first
// stays at index 0.
TEST(PlayerLifetime, ContextListsLivePlayersInOrder)
{
	player_context context;
	smart_ptr<player> first(new (swf::MEMHINT_NONE) player(&context));
	{
		smart_ptr<player> second(new (swf::MEMHINT_NONE) player(&context));
		ASSERT_EQ(context.m_players.size(), 2);
		EXPECT_EQ(context.m_players[0], first.get_ptr());
		EXPECT_EQ(context.m_players[1], second.get_ptr());
	}
	ASSERT_EQ(context.m_players.size(), 1);
	EXPECT_EQ(context.m_players[0], first.get_ptr());
}

TEST(PlayerLifetime, ObjectsHeldPastThePlayerKeepTheirMemberNames)
{
	// Member keys point into the player's string cache; an object the game still holds
	// must be able to read its members after the player has gone.
	smart_ptr<as_object> survivor;
	{
		// The player is destroyed before the context, being declared after it. The object declared
		// outside the block is then held by survivor alone.
		player_context context;
		smart_ptr<player> p(new (swf::MEMHINT_NONE) player(&context));
		survivor = new (swf::MEMHINT_NONE) as_object(p.get_ptr());
		// The name has 27 characters, past the 14 a string keeps inline, so its text lives in a
		// separate buffer. A key left pointing at freed text would show up in the lookup below.
		survivor->set_member("aMemberNameLongerThanInline", as_value(42));
	}
	as_value value;
	ASSERT_TRUE(survivor->get_member(qs_stringi("aMemberNameLongerThanInline"), &value));
	EXPECT_EQ(value.to_number(), 42);
	// Adding a name is a harder case than reading one: the new key needs a home although the
	// player's string cache is no longer there.
	survivor->set_member("anotherNameOnlyInStaticStrings", as_value(1));
	EXPECT_TRUE(survivor->has_own_member("anotherNameOnlyInStaticStrings"));
}

TEST(PlayerLifetime, DestroyingAPlayerReportsDefinitionsStillHeldAndLeavesThemAlive)
{
	MemoryFileSystem files;
	files.add("m.swf", smallMovie());
	smart_ptr<movie_def_impl> held;
	// The report is written while the player is destroyed, so the capture has to span the whole
	// inner block.
	testing::internal::CaptureStdout();
	{
		player_context context;
		smart_ptr<player> p(new (swf::MEMHINT_NONE) player(&context));
		held = p->create_movie("m.swf");
	}
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("memory leaks is found out: on exit movie_definition_sub ref_count > 1\n"), std::string::npos);
	// The two references are the player's cache and held. Once the player lets go, the count
	// checked below is 1.
	EXPECT_NE(out.find("ref_count = 2"), std::string::npos);
	ASSERT_NE(held.get_ptr(), nullptr);
	EXPECT_EQ(held->get_ref_count(), 1);
	EXPECT_TRUE(held->get_labeled_frame("START", nullptr)); // its interned label outlives the player
}

} // namespace

namespace
{

TEST_F(PlayerFixture, UnusedCharactersGoToTheirPoolDeadToOldWeakPointersAndEmpty)
{
	smart_ptr<character_def> def(new (swf::MEMHINT_NONE) character_def());
	smart_ptr<character> shape(Player->create_generic_character(def.get_ptr(), nullptr, 4));
	shape->set_member("leftover", as_value(1));
	weak_ptr<character> before(shape.get_ptr());
	// The bare address is kept for comparison after shape is cleared; it shows whether the pool
	// hands out the same object.
	character* raw = shape.get_ptr();
	// The player is told while shape still holds the character. After the pointer is cleared, old
	// weak pointers must read null even though the object itself waits in the pool.
	Player->notify_unused_instance(raw);
	shape = nullptr;
	EXPECT_EQ(before.get_ptr(), nullptr);
	EXPECT_EQ(Player->get_pool_size(character::KIND_GENERIC), 1);
	EXPECT_EQ(def->get_ref_count(), 1); // the pooled character let its definition go

	smart_ptr<character> reused(Player->create_generic_character(def.get_ptr(), nullptr, 9));
	// Same memory, new identity: the id is 9 instead of 4, the "leftover" member is gone and the
	// definition is set again.
	EXPECT_EQ(reused.get_ptr(), raw);
	EXPECT_EQ(reused->get_id(), 9);
	EXPECT_EQ(reused->get_members().size(), 0);
	EXPECT_EQ(reused->get_definition(), def.get_ptr());
	EXPECT_EQ(Player->get_pool_size(character::KIND_GENERIC), 0);

	smart_ptr<character> other(new (swf::MEMHINT_NONE) character(Player.get_ptr(), nullptr, 1));
	Player->notify_unused_instance(other.get_ptr()); // a kind without a pool stays as it is
	EXPECT_EQ(Player->get_pool_size(character::KIND_OTHER), 0);
}

TEST_F(PlayerFixture, PooledCharactersReenterTheHeapOnlyWhenAPassTookThemOff)
{
	smart_ptr<sprite_definition> timeline(new (swf::MEMHINT_NONE) sprite_definition(Player.get_ptr(), nullptr));
	// Measured after the timeline is made, so the later +2 counts the two sprites and nothing the
	// definition may have added.
	const int heapBefore = Player->get_heap_size();
	character* early = nullptr;
	{
		smart_ptr<sprite_instance> a(Player->create_sprite_instance(timeline.get_ptr(), nullptr, nullptr, 1));
		smart_ptr<sprite_instance> b(Player->create_sprite_instance(timeline.get_ptr(), nullptr, nullptr, 2));
		early = a.get_ptr();
		// a goes into the pool before b. The next sprite created takes b, the last one in, which
		// is why early is still pooled when the pass runs.
		Player->notify_unused_instance(a.get_ptr());
		Player->notify_unused_instance(b.get_ptr());
	}
	EXPECT_EQ(Player->get_heap_size(), heapBefore + 2);

	// Taken before any pass: still on the heap, not added again.
	smart_ptr<sprite_instance> second(Player->create_sprite_instance(timeline.get_ptr(), nullptr, nullptr, 3));
	EXPECT_EQ(Player->get_heap_size(), heapBefore + 2);

	// A pass takes the remaining pooled one off the heap; reuse puts it back, once.
	Player->set_as_garbage();
	Player->clear_garbage();
	ASSERT_FALSE(Player->is_on_heap(early));
	// A fresh baseline is taken because the pass changes the heap; the reuse below is then
	// measured as exactly one more entry.
	const int heapAfterPass = Player->get_heap_size();
	smart_ptr<sprite_instance> first(Player->create_sprite_instance(timeline.get_ptr(), nullptr, nullptr, 4));
	EXPECT_EQ(first.get_ptr(), early);
	// Comparing sizes alone could hide a double entry balanced by a loss, so the entries for this
	// one object are counted as well.
	EXPECT_EQ(Player->heap_count(early), 1);
	EXPECT_EQ(Player->get_heap_size(), heapAfterPass + 1);
	EXPECT_EQ(first->get_collection_stamp(), Player->get_collection_stamp());
}

} // namespace

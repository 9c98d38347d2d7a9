// Reading SWF movies into definitions: header values, the tag walk, frame labels, exports,
// the End tag and the companion cache file.
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MovieTestSupport.h"
#include "ObjectModelFixture.h"
#include "fixtures/SwfWriter.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/smart_ptr.h"
#include "vecta/abc_def.h"
#include "vecta/execute_tag.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

// No loader is registered for this code, so the reader has to log it and step over the five body
// bytes to find the next tag.
const int kUnknownTag = 222;

// SetBackgroundColor, two frames with labels, a test character exported, an unknown tag, End.
SwfWriter sampleMovie()
{
	SwfWriter w(8);
	// Twips are twentieths of a pixel, and neither size divides evenly: 9610 / 20 = 480.5 and 7201
	// / 20 = 360.05. Rounding down or to nearest would give 360 for the height instead of 361.
	w.setFrameRect(0, 9610, 0, 7201);
	w.setFrameRateField(0x0C00);
	w.setFrameCount(2);
	w.setBackgroundColor(10, 20, 30);
	// The body that defineTestCharacter expects: just the 16-bit character id.
	std::vector<std::uint8_t> define;
	SwfWriter::putU16(define, 7);
	w.tag(kTestDefineTag, define);
	w.frameLabel("Intro");
	w.exportAssets({{7, "HeroClip"}});
	w.tag(kUnknownTag, {1, 2, 3, 4, 5});
	w.showFrame();
	// Written after the first showFrame, so this label belongs to frame 1, counted from 0.
	w.frameLabel("Second");
	w.showFrame();
	w.end();
	return w;
}

// Gives each test a fresh context and player, and a helper that turns bytes into a definition.
// Loaders are registered before each test, since the test's own define tag is not among the
// player's.
class MovieFixture : public ::testing::Test
{
protected:
	void SetUp() override { registerTestLoaders(); }

	//! A definition read from bytes, the file positioned at start first.
	smart_ptr<movie_def_impl> read(const std::vector<std::uint8_t>& bytes, int start = 0)
	{
		smart_ptr<movie_def_impl> def(new (swf::MEMHINT_NONE) movie_def_impl(
			Player.get_ptr(), movie_def_impl::DO_LOAD_BITMAPS, movie_def_impl::DO_NOT_LOAD_FONT_SHAPES));
		// The file works on its own copy of the bytes, so callers may pass a temporary.
		qs_file* in = MemoryFile::openCopy(bytes);
		in->set_position(start);
		def->read(in);
		return def;
	}

	// The order matters: members are destroyed last first, so the player goes while its context
	// still exists and the log is still recording.
	VectaLog Log;
	player_context Context;
	smart_ptr<player> Player{new (swf::MEMHINT_NONE) player(&Context)};
};

// Runs the same checks on both forms of a movie; the parameter is true for the compressed one.
class BothForms : public MovieFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(BothForms, ReadsHeaderLabelsExportsAndSkipsUnknownTags)
{
	const bool compressed = GetParam();
	const std::vector<std::uint8_t> bytes = sampleMovie().bytes(compressed);
	smart_ptr<movie_def_impl> def = read(bytes);

	EXPECT_EQ(def->get_version(), 8);
	EXPECT_FLOAT_EQ(def->get_frame_rate(), 12.0f);
	EXPECT_EQ(def->get_frame_count(), 2);
	EXPECT_EQ(def->get_width_pixels(), 481); // 9610 twips, rounded up
	EXPECT_EQ(def->get_height_pixels(), 361);
	// Counts the frames completed by showFrame tags, so after a full read it equals the declared
	// frame count.
	EXPECT_EQ(def->get_loading_frame(), 2);

	// Starts at -1 so that the 0 expected below can only come from the lookup. Labels, like the
	// export names further down, are found whatever their case.
	int frame = -1;
	EXPECT_TRUE(def->get_labeled_frame("INTRO", &frame));
	EXPECT_EQ(frame, 0);
	EXPECT_TRUE(def->get_labeled_frame("second", &frame));
	EXPECT_EQ(frame, 1);
	EXPECT_FALSE(def->get_labeled_frame("third", &frame));

	ASSERT_NE(def->get_character_def(7), nullptr);
	EXPECT_EQ(def->get_exported_resource("heroclip"), def->get_character_def(7));
	EXPECT_EQ(def->get_exported_resource("villain"), nullptr);
	EXPECT_EQ(def->get_playlist(0).size(), 1); // the background colour
	EXPECT_EQ(def->get_playlist(1).size(), 0);

	EXPECT_TRUE(Log.contains("*** no tag loader for type 222\n"));
	// An End tag as the last tag is the normal finish and must stay silent.
	EXPECT_FALSE(Log.contains("warning: hit stream-end tag"));
	// The loop ends at the file length (plain) or the body length (compressed).
	const std::uint32_t length = static_cast<std::uint32_t>(sampleMovie().bytes(false).size());
	// The plain length counts from the start of the file. In the compressed form positions count
	// from the start of the inflated body, which lacks the 8 header bytes.
	EXPECT_EQ(def->get_file_bytes(), compressed ? length - 8 : length);
	EXPECT_EQ(def->get_loaded_bytes(), def->get_file_bytes());
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, BothForms, ::testing::Bool());

TEST_F(MovieFixture, FrameRateIsEightDotEightAndZeroFramesMeansOne)
{
	struct Case { std::uint16_t rateField; std::uint16_t frames; float rate; int expectedFrames; };
	// The rate field is the frame rate times 256: 0x0C00 is 3072 / 256 = 12, 0x1E80 is 7808 / 256
	// = 30.5, and 1 is the smallest step. A declared count of 0 is read as 1.
	const Case cases[] = {{0x0C00, 0, 12.0f, 1}, {0x1E80, 3, 30.5f, 3}, {0x0001, 1, 1.0f / 256, 1}};
	for (const Case& c : cases)
	{
		SwfWriter w;
		w.setFrameRateField(c.rateField);
		w.setFrameCount(c.frames);
		// There is no showFrame tag at all, so the frame count can only come from the header.
		w.end();
		smart_ptr<movie_def_impl> def = read(w.bytes());
		EXPECT_FLOAT_EQ(def->get_frame_rate(), c.rate);
		EXPECT_EQ(def->get_frame_count(), c.expectedFrames);
	}
}

TEST_F(MovieFixture, PlainMovieReadFromAnOffsetEndsItsLoopAtOffsetPlusLength)
{
	// Five filler bytes stand before the movie. The header's length counts from the movie's own
	// start, so the loop's end must be moved on by the same five bytes.
	std::vector<std::uint8_t> bytes(5, 0xEE);
	const std::vector<std::uint8_t> movie = sampleMovie().bytes(false);
	bytes.insert(bytes.end(), movie.begin(), movie.end());
	smart_ptr<movie_def_impl> def = read(bytes, 5);
	EXPECT_EQ(def->get_file_bytes(), 5 + movie.size());
	EXPECT_EQ(def->get_frame_count(), 2);
	int frame = -1;
	EXPECT_TRUE(def->get_labeled_frame("second", &frame));
}

TEST_F(MovieFixture, EndTagInTheMiddleStopsWithAWarningAndKeepsWhatCameBefore)
{
	SwfWriter w;
	w.setFrameCount(2);
	w.frameLabel("early");
	w.showFrame();
	// More tags follow this End. The reader must neither run them nor drop the frame it has
	// already read.
	w.end();
	w.frameLabel("late");
	w.showFrame();
	w.end();
	smart_ptr<movie_def_impl> def = read(w.bytes(true));
	EXPECT_TRUE(Log.contains("warning: hit stream-end tag, but not at the end of the file yet; stopping for safety\n"));
	// The frame number is optional: with a null pointer the call only tells whether the label
	// exists.
	EXPECT_TRUE(def->get_labeled_frame("early", nullptr));
	EXPECT_FALSE(def->get_labeled_frame("late", nullptr));
}

TEST_F(MovieFixture, BadSignatureLeavesAnEmptyDefinition)
{
	std::vector<std::uint8_t> bytes = sampleMovie().bytes(false);
	// One wrong signature byte makes the reader give up before it takes the frame count, which
	// therefore stays 0.
	bytes[0] = 'X';
	smart_ptr<movie_def_impl> def = read(bytes);
	EXPECT_TRUE(Log.contains("vecta::movie_def_impl::read() -- file does not start with a SWF header!\n"));
	EXPECT_EQ(def->get_frame_count(), 0);
	EXPECT_EQ(def->get_character_count(), 0);
	// Asking for a frame that does not exist gives an empty playlist, so callers need no range
	// check of their own here.
	EXPECT_EQ(def->get_playlist(0).size(), 0);
}

TEST_F(MovieFixture, ControlTagsPastTheDeclaredFramesAreDroppedWithALogLine)
{
	SwfWriter w;
	w.setFrameCount(1);
	w.showFrame();
	w.setBackgroundColor(1, 2, 3); // belongs to a second frame the header does not declare
	w.end();
	smart_ptr<movie_def_impl> def = read(w.bytes());
	EXPECT_TRUE(Log.contains("after the last declared frame"));
	EXPECT_EQ(def->get_playlist(0).size(), 0);
	// The colour must not slip back into the last declared frame, nor appear under the index past
	// it.
	EXPECT_EQ(def->get_playlist(1).size(), 0);
}

TEST_F(MovieFixture, EveryTruncationOfAMovieReadsSafely)
{
	for (bool compressed : {false, true})
	{
		const std::vector<std::uint8_t> full = sampleMovie().bytes(compressed);
		// Cuts at each length from the empty file to one byte short, so the data ends inside the
		// header, inside tag headers and inside tag bodies.
		for (std::size_t cut = 0; cut < full.size(); ++cut)
		{
			smart_ptr<movie_def_impl> def = read(std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(cut)));
			// However the data breaks off, the loading frame may not pass the two frames that were
			// declared.
			EXPECT_LE(def->get_loading_frame(), 2) << "cut at " << cut;
		}
	}
}

TEST_F(MovieFixture, ASecondByteCodeBlockReplacesTheFirst)
{
	smart_ptr<movie_def_impl> def = read(sampleMovie().bytes());
	smart_ptr<abc_def> first(new (swf::MEMHINT_NONE) abc_def(nullptr));
	smart_ptr<abc_def> second(new (swf::MEMHINT_NONE) abc_def(nullptr));
	qs_string name("frame1");
	def->add_abc(name, first.get_ptr());
	def->add_abc(name, second.get_ptr());
	EXPECT_EQ(def->get_abc(), second.get_ptr());
	// Only the local pointer is left, so the definition has let go of the block it replaced.
	EXPECT_EQ(first->get_ref_count(), 1);
}

TEST_F(MovieFixture, DefinitionsTakeSerialNumbersFromTheContext)
{
	// Read before the first definition is made: each one takes the counter's current value and
	// moves it on by one.
	const int before = Context.m_definition_counter;
	smart_ptr<movie_def_impl> a = read(sampleMovie().bytes());
	smart_ptr<movie_def_impl> b = read(sampleMovie().bytes());
	EXPECT_EQ(a->get_serial_number(), before);
	EXPECT_EQ(b->get_serial_number(), before + 1);
	// The type test answers true for the base kinds as well as for the class itself, but not for a
	// sibling kind.
	EXPECT_TRUE(a->is(AS_MOVIE_DEF) && a->is(AS_MOVIE_DEF_SUB) && a->is(AS_CHARACTER_DEF));
	EXPECT_FALSE(a->is(AS_SPRITE_DEF));
}

// The companion cache file.

SwfWriter twoCharacters()
{
	// Ids 3 and 9 leave a gap, so a cache record has to be matched by its id and not by its place
	// in the file.
	SwfWriter w;
	for (std::uint16_t id : {3, 9})
	{
		std::vector<std::uint8_t> body;
		SwfWriter::putU16(body, id);
		w.tag(kTestDefineTag, body);
	}
	w.showFrame();
	w.end();
	return w;
}

TEST_F(MovieFixture, CacheFileRoundTripsEveryCharactersOwnRecord)
{
	smart_ptr<movie_def_impl> writer = read(twoCharacters().bytes());
	std::vector<std::uint8_t> cache;
	std::unique_ptr<qs_file> out(MemoryFile::open(&cache));
	writer->output_cached_data(out.get(), cache_options());
	// Closes the memory file, but the bytes were shared with it and stay in cache.
	out.reset();
	// Four header bytes, two characters with a 2-byte id and a 2-byte record each, and a 2-byte
	// terminator: 4 + 8 + 2 = 14.
	ASSERT_EQ(cache.size(), 4u + 2 * (2 + 2) + 2);
	EXPECT_EQ(std::vector<std::uint8_t>(cache.begin(), cache.begin() + 4), (std::vector<std::uint8_t>{'g', 's', 'c', 6}));
	EXPECT_EQ(cache[cache.size() - 2], 0xFF);
	EXPECT_EQ(cache[cache.size() - 1], 0xFF);

	// A second definition from the same movie; its characters start with ReadBack at -2, so a
	// matching id proves that the record was read from the cache.
	smart_ptr<movie_def_impl> reader = read(twoCharacters().bytes());
	std::unique_ptr<qs_file> in(MemoryFile::openCopy(cache));
	reader->input_cached_data(in.get());
	EXPECT_EQ(static_cast<CachedTestDef*>(reader->get_character_def(3))->ReadBack, 3);
	EXPECT_EQ(static_cast<CachedTestDef*>(reader->get_character_def(9))->ReadBack, 9);
	EXPECT_TRUE(Log.lines().empty()) << Log.text();
}

TEST_F(MovieFixture, DamagedCacheFilesStopWithTheirMessage)
{
	struct Case { const char* name; std::vector<std::uint8_t> bytes; const char* message; };
	// The third case ends where the next id or the 0xFFFF terminator should stand. The fourth
	// names character 4, which the movie lacks; records carry no length, so the reader cannot skip
	// one it has no character for.
	const Case cases[] = {
		{"wrong magic", {'g', 's', 'x', 6, 0xFF, 0xFF}, "cache file does not have the correct format; skipping\n"},
		{"version 5", {'g', 's', 'c', 5, 0xFF, 0xFF}, "cached data is version 5, but we require version 6; skipping\n"},
		{"no terminator", {'g', 's', 'c', 6, 3, 0, 0xCD, 3}, "unexpected eof reading cache file (characters); skipping\n"},
		{"unknown id", {'g', 's', 'c', 6, 4, 0, 0xCD, 4, 0xFF, 0xFF}, "sync error in cache file (reading characters)!  Skipping rest of cache data.\n"},
	};
	for (const Case& c : cases)
	{
		// The lines are shared by the whole run; without this a message from an earlier case could
		// satisfy the check.
		VectaLog::lines().clear();
		smart_ptr<movie_def_impl> def = read(twoCharacters().bytes());
		std::unique_ptr<qs_file> in(MemoryFile::openCopy(c.bytes));
		def->input_cached_data(in.get());
		EXPECT_TRUE(Log.contains(c.message)) << c.name << ": " << Log.text();
		// A bad cache costs only the cached data: both characters from the movie itself remain.
		EXPECT_EQ(def->get_character_count(), 2) << c.name;
	}
}

} // namespace

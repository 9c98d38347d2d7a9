// Movies that lie about their sizes or end early: every tag is either read whole or not handed
// to its loader, the definition keeps what came before and reports itself damaged, and bitmaps,
// native images, sounds, place records and imports that their tags cannot hold give an empty
// bitmap, a shorter sound, a skipped record or an import cut off, each with a log line.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../CapturingSoundHandler.h"
#include "TagTestSupport.h"
#include "fixtures/LogCapture.h"
#include "vecta/bitmap_character_def.h"
#include "vecta/place_object_2.h"
#include "vecta/sound_sample.h"
#include "vecta/swf_event.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

class DamagedMovies : public TagFixture
{
protected:
	// Recognises the empty bitmap by its kind and its width of 2. An id without a bitmap and a
	// bitmap the render handler does not know both give index -1, and so false.
	bool hasEmptyBitmap(movie_def_impl* def, int id)
	{
		bitmap_character_def* ch = def->get_bitmap_character(id);
		const int index = ch ? Render.indexOf(ch->get_bitmap_info()) : -1;
		return index >= 0 && Render.bitmap(index)->Kind == "alpha" && Render.bitmap(index)->Width == 2;
	}
};

// The parameter says whether the movie is written compressed: false for plain, true for
// compressed.
class DamagedInBothForms : public DamagedMovies, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DamagedInBothForms, ATagLongerThanTheMovieIsNotLoadedAndMarksTheMovieDamaged)
{
	SwfWriter w;
	w.frameLabel("early");
	Bytes late;
	SwfWriter::putString(late, "late");
	// The claim of 5000 bytes runs far beyond the few that follow, so the frame and end tags
	// behind the label are swallowed by it as well. The label before it must survive.
	w.tagClaiming(43, 5000, late); // a frame label claiming 5000 bytes
	w.showFrame();
	w.end();
	smart_ptr<movie_def_impl> def = read(w, GetParam());
	EXPECT_TRUE(def->is_damaged());
	EXPECT_TRUE(def->get_labeled_frame("early", nullptr));
	EXPECT_FALSE(def->get_labeled_frame("late", nullptr));
	EXPECT_TRUE(Log.contains("past the end of the movie")) << Log.text();
}

// The bitmap lies between two labels, so the labels show on which side of the cut reading stopped.
// The cut at two thirds of the file relies on the bitmap making up most of it; longer labels or a
// smaller bitmap could move it into another tag.
TEST_P(DamagedInBothForms, AMovieCutInsideATagKeepsTheTagsBeforeIt)
{
	const Bytes full = oneFrameMovie([](SwfWriter& w) {
		w.frameLabel("early");
		w.defineBitsLossless(20, 1, 5, 64, 64, Bytes(64 * 64 * 4, 9));
		w.frameLabel("late");
	}).bytes(GetParam());
	const Bytes cut(full.begin(), full.begin() + static_cast<long>(full.size() * 2 / 3));
	smart_ptr<movie_def_impl> def = read(cut);
	EXPECT_TRUE(def->is_damaged());
	EXPECT_TRUE(def->get_labeled_frame("early", nullptr));
	EXPECT_FALSE(def->get_labeled_frame("late", nullptr));
	// Null here differs from the empty bitmap of the later tests. That one belongs to a tag which
	// arrived whole but could not supply its pixels.
	EXPECT_EQ(def->get_bitmap_character(1), nullptr); // never handed to its loader half read
	EXPECT_TRUE(Log.contains("the movie ends inside")) << Log.text();
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, DamagedInBothForms, ::testing::Bool());

// Each movie is first read whole and must be undamaged, so any damage reported afterwards comes
// from the cut. The sound handler is created before the loop because one of the movies defines
// sounds.
TEST_F(DamagedMovies, EveryTruncationOfEveryTestMovieReadsSafely)
{
	CapturingSoundHandler sound;
	for (const SwfWriter& w : {bitmapsMovie(), definitionsMovie(), placementsMovie(5), soundsMovie()})
	{
		for (bool compressed : {false, true})
		{
			const Bytes full = w.bytes(compressed);
			EXPECT_FALSE(read(full)->is_damaged());
			// The step is 1 below 64 bytes and grows with the size: 2 from 64 on, 11 at 640. The
			// headers are thus tried at each length and the long bodies in samples, which keeps
			// the number of reads small.
			for (std::size_t size = 0; size < full.size(); size += 1 + size / 64)
			{
				smart_ptr<movie_def_impl> def = read(Bytes(full.begin(), full.begin() + static_cast<long>(size)));
				// Holds for all cuts, down to an empty file: a movie may not claim to have loaded
				// more frames than it declares.
				EXPECT_LE(def->get_loading_frame(), def->get_frame_count());
				// A plain movie cut anywhere lacks a tag it declares; a compressed one may lose only
				// the checksum of its body.
				if (!compressed && size >= 8)
				{
					// From 8 bytes on the fixed part of the header is there: the signature, the
					// version and the file length. Shorter cuts are only required to be read
					// without claiming too many frames.
					EXPECT_TRUE(def->is_damaged()) << "cut at " << size;
				}
			}
		}
	}
}

TEST_F(DamagedMovies, TheInflaterSaysWhereTheCompressedDataRanOut)
{
	const Bytes full = oneFrameMovie([](SwfWriter& w) { w.defineBitsLossless(20, 1, 5, 64, 64, Bytes(64 * 64 * 4, 9)); }).bytes(true);
	// Of the 40 bytes left, the first 8 are the uncompressed header and 32 belong to the
	// compressed body. The message counts from the start of the file, so it says 40 and not 32.
	const Bytes cut(full.begin(), full.begin() + 40);
	// This capture listens to the engine's log, which is separate from the Log of the fixture, and
	// has to exist before the movie is read.
	LogCapture engineLog;
	smart_ptr<movie_def_impl> def = read(cut);
	EXPECT_TRUE(def->is_damaged());
	EXPECT_TRUE(engineLog.contains("compressed data ends early at byte 40 of the file", lumora::ELL_WARNING));
}

// Only the first byte of a good movie is changed, so the signature alone leads to the refusal. The
// caller still gets a definition, one with no frames, and the log gives the specific reason
// instead of the general one about a missing header.
TEST_F(DamagedMovies, AnLzmaMovieIsRefusedAsSuch)
{
	Bytes bytes = oneFrameMovie([](SwfWriter& w) { w.frameLabel("x"); }).bytes();
	bytes[0] = 'Z';
	smart_ptr<movie_def_impl> def = read(bytes);
	EXPECT_TRUE(Log.contains("LZMA-compressed")) << Log.text();
	EXPECT_FALSE(Log.contains("does not start with a SWF header"));
	EXPECT_EQ(def->get_frame_count(), 0);
}

// The bitmap tags here are whole, but their contents cannot give the image they announce. Each
// must leave an empty bitmap under its id, so that later tags can still refer to it, and log its
// own reason.
TEST_F(DamagedMovies, BitmapsTheirTagsCannotHoldAreEmpty)
{
	// At deflate's best ratio of about 1032 to 1, 300 KB could inflate to some 317 million bytes,
	// more than the 268 million that 8193 x 8193 pixels of 4 bytes need. The body is therefore not
	// too short for that case, and only the size limit can refuse it.
	Bytes junk(300 * 1024, 0x5A);
	const Bytes header = {0x78, 0x9C}; // a zlib header; the rest never decodes
	junk.insert(junk.begin(), header.begin(), header.end());
	struct Case { const char* name; Bytes body; const char* message; };
	// Builds the body by hand so that its header can disagree with its data. A table of -1 leaves
	// out the byte for the palette size, which only the palette format has.
	auto lossless = [](int id, int format, int width, int height, const Bytes& packed, int table = -1) {
		Bytes body = SwfWriter::idBytes(static_cast<std::uint16_t>(id));
		body.push_back(static_cast<std::uint8_t>(format));
		SwfWriter::putU16(body, static_cast<std::uint16_t>(width));
		SwfWriter::putU16(body, static_cast<std::uint16_t>(height));
		if (table >= 0)
			body.push_back(static_cast<std::uint8_t>(table));
		body.insert(body.end(), packed.begin(), packed.end());
		return body;
	};
	const Case cases[] = {
		{"the largest size, a few bytes", lossless(1, 5, 65535, 65535, SwfWriter::zlib({1, 2, 3})), "larger than an image may be"},
		{"more than the body can give", lossless(1, 4, 4000, 4000, SwfWriter::zlib({1, 2, 3})), "more than its"},
		{"past the image limit", lossless(1, 5, 8193, 8193, junk), "larger than an image may be"},
		{"an unknown format", lossless(1, 7, 2, 2, SwfWriter::zlib({1, 2, 3})), "unknown format 7"},
		{"no pixels wide", lossless(1, 5, 0, 9, SwfWriter::zlib({1, 2, 3})), "is 0 x 9 pixels"},
		{"a header cut off", Bytes{1, 0, 5, 4}, "header of bitmap 1 is cut off"},
	};
	for (const Case& c : cases)
	{
		// Log lines pile up across reads and two cases expect the same message, so without
		// clearing them an earlier case could satisfy a later one.
		VectaLog::lines().clear();
		smart_ptr<movie_def_impl> def = read(oneFrameMovie([&](SwfWriter& w) { w.tag(36, c.body); }));
		EXPECT_TRUE(hasEmptyBitmap(def.get_ptr(), 1)) << c.name;
		EXPECT_TRUE(Log.contains(c.message)) << c.name << ": " << Log.text();
	}
}

// Covers a stream that ends too early and one that holds far more than its image. In both the tag
// length itself is right, so the label behind them is found and the movie does not count as
// damaged.
TEST_F(DamagedMovies, PixelDataIsInflatedNoFurtherThanItsTagAndKeptWhenShort)
{
	const Bytes pixels = {0, 1, 2, 3, 0, 4, 5, 6};
	Bytes packed = SwfWriter::zlib(pixels);
	packed.resize(packed.size() / 2); // the stream ends inside the tag
	Bytes body = SwfWriter::idBytes(1);
	// Format 5, then width 2 and height 1 as 16-bit numbers with the low byte first.
	body.insert(body.end(), {5, 2, 0, 1, 0});
	body.insert(body.end(), packed.begin(), packed.end());

	Bytes tooMuch = SwfWriter::losslessBody(2, 5, 1, 1, Bytes(4000, 7)); // inflates far past its 4 bytes
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([&](SwfWriter& w) {
		w.tag(20, body);
		w.tag(20, tooMuch);
		w.frameLabel("after");
	}));
	EXPECT_TRUE(def->get_labeled_frame("after", nullptr)); // the next tag is whole
	EXPECT_FALSE(def->is_damaged());
	EXPECT_TRUE(Log.contains("inflate_wrapper() the compressed data ends after")) << Log.text();
	EXPECT_TRUE(Log.contains("the pixels of bitmap 1 end after"));
	EXPECT_TRUE(Log.contains("inflate_wrapper() the data does not fit its 4 bytes"));
	const int index = Render.indexOf(def->get_bitmap_character(2)->get_bitmap_info());
	ASSERT_GE(index, 0);
	// Of the four bytes that fit, the first is ignored in format 5, which leaves 7, 7, 7 as the
	// colour.
	EXPECT_EQ(Render.bitmap(index)->pixel(0, 0), (Bytes{7, 7, 7}));
}

// The last argument of nativeImageBody is the byte count the tag claims, here at odds with the
// data. The count has to be judged before memory is set aside for it: 0x7FFFFFF0 would ask for
// almost 2 GB.
TEST_F(DamagedMovies, NativeImageCountsTheirTagsCannotHoldAreRefused)
{
	const Bytes file = smallPng();
	struct Case { const char* name; Bytes body; };
	const Case cases[] = {
		{"raw, more than the tag", SwfWriter::nativeImageBody(1, 2, 2, file, false, 1000)},
		{"zlib, more than any inflation", SwfWriter::nativeImageBody(1, 2, 2, file, true, 0x7FFFFFF0u)},
		{"zlib, nothing", SwfWriter::nativeImageBody(1, 2, 2, file, true, 0)},
	};
	for (const Case& c : cases)
	{
		VectaLog::lines().clear();
		smart_ptr<movie_def_impl> def = read(oneFrameMovie([&](SwfWriter& w) { w.tag(200, c.body); }));
		EXPECT_TRUE(hasEmptyBitmap(def.get_ptr(), 1)) << c.name;
		EXPECT_TRUE(Log.contains("define_native_image_loader: image 1 claims")) << c.name << ": " << Log.text();
	}

	// A compressed image whose data ends early keeps the bytes it gave.
	Bytes body = SwfWriter::nativeImageBody(1, 2, 2, file, true);
	// A zlib stream ends with a checksum of 4 bytes, so taking away 10 cuts into the image data as
	// well and not just into the checksum.
	body.resize(body.size() - 10);
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([&](SwfWriter& w) { w.tag(200, body); }));
	const RecordingBitmap* b = Render.bitmap(Render.indexOf(def->get_bitmap_character(1)->get_bitmap_info()));
	EXPECT_EQ(b->Kind, "native");
	EXPECT_LT(b->Bytes.size(), file.size());
	// Whatever was inflated before the end must be a true beginning of the file, without filler
	// behind it.
	EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<long>(b->Bytes.size())), b->Bytes);
	EXPECT_TRUE(Log.contains("define_native_image_loader: image 1 ends after"));
}

TEST_F(DamagedMovies, AnAdpcmSoundLongerThanItsBitsIsShortened)
{
	CapturingSoundHandler sound;
	// 28 bits of packet in 4 bytes: the 4 bits of padding are two more codes, then nothing.
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([](SwfWriter& w) {
		// The sound claims 4294967295 samples. Its data has 24 bits of header (2 for the code
		// size, 16 for the first sample, 6 for the step index) and two codes of 2 bits. With the
		// two codes read from the padding that makes 1 + 2 + 2 = 5 samples.
		w.defineSound(1, 1, 0, true, false, 0xFFFFFFFFu, SwfWriter::adpcm(2, {{{0}, {0}, {1, 1}}}));
	}));
	ASSERT_NE(def->get_sound_sample(1), nullptr);
	// The bounds-checked at() turns a missing handle of -1 into an exception, since the cast makes
	// it a huge index.
	const CapturingSoundHandler::SSound& s = sound.Sounds.at(static_cast<std::size_t>(def->get_sound_sample(1)->get_handle()));
	EXPECT_EQ(s.samples().size(), 5u);
	EXPECT_EQ(s.sampleCount, 5);
	EXPECT_TRUE(Log.contains("the ADPCM data of sound 1 holds 5 of its 4294967295 samples")) << Log.text();
}

// Three records are cut in different places. One without a complete name or depth is skipped as a
// whole, while a record whose event list breaks off keeps its placement and the events read before
// the break.
TEST_F(DamagedMovies, PlaceRecordsCutShortAreSkippedAndClipEventListsEnd)
{
	SwfPlace full;
	full.depth = 3;
	full.characterId = 4;
	full.matrix = SwfMatrix();
	full.name = "cut";
	Bytes cut = SwfWriter::placeObject2Body(full, 8, false);
	cut.resize(cut.size() - 2); // the name has no end

	SwfPlace events;
	events.depth = 5;
	events.characterId = 6;
	events.hasClipActions = true;
	events.clipEvents = {{0x0001, 0, {0x06, 0x00}, 0}, {0x0002, 0, {0x96, 0x09, 0x00, 0x00}, 0}};
	Bytes eventsCut = SwfWriter::placeObject2Body(events, 8, false);
	eventsCut.resize(eventsCut.size() - 6); // inside the second event's actions

	smart_ptr<movie_def_impl> def = read(oneFrameMovie([&](SwfWriter& w) {
		w.tag(26, cut);
		w.tag(26, eventsCut);
		w.tag(28, {7}); // RemoveObject2 without its second depth byte
		w.frameLabel("after");
	}));
	const array<execute_tag*>& tags = def->get_playlist(0);
	// Only the record with the events is left, and its depth of 5 confirms it. The label behind
	// the three shows that the reader found the next tag in spite of them.
	ASSERT_EQ(tags.size(), 1);
	place_object_2* kept = static_cast<place_object_2*>(tags[0]);
	EXPECT_EQ(kept->get_depth(), 5);
	ASSERT_NE(kept->get_event_handlers(), nullptr);
	EXPECT_EQ(kept->get_event_handlers()->size(), 1);
	EXPECT_TRUE(def->get_labeled_frame("after", nullptr));
	EXPECT_TRUE(Log.contains("place_object_2: the record at depth 3 runs past the end of its tag; skipped")) << Log.text();
	EXPECT_TRUE(Log.contains("swf_event::read(), event_length = 4"));
	EXPECT_TRUE(Log.contains("remove_object_2_loader: the tag ends before its depth"));
}

// The definition remembers the last matrix at each depth as a pointer into the place record that
// set it. A record dropped for lying past the last frame must not leave its matrix there, because
// the pointer would outlive it.
TEST_F(DamagedMovies, PlaceRecordsPastTheLastFrameLeaveNoDanglingDepthEntries)
{
	SwfWriter w;
	w.setFrameCount(1);
	SwfPlace first;
	first.depth = 2;
	first.characterId = 1;
	first.matrix = SwfMatrix();
	first.matrix->translateX = 100;
	w.placeObject2(first);
	w.showFrame();
	// A copy that differs in one number, 999 for 100, so the value read at the end tells which
	// record the entry belongs to.
	SwfPlace dropped = first;
	dropped.matrix->translateX = 999;
	w.placeObject2(dropped); // a frame the header does not declare: dropped
	w.end();
	smart_ptr<movie_def_impl> def = read(w);
	matrix* last = nullptr;
	ASSERT_TRUE(def->m_last_matrix_by_depth.get(2, &last));
	// The addresses are compared first, which shows that the entry points at the matrix of the
	// record that was kept; then a value is read through it.
	EXPECT_EQ(last, static_cast<place_object_2*>(def->get_playlist(0)[0])->get_matrix());
	EXPECT_EQ(last->m_[0][2], 100.0f);
}

// Answers any path with a new movie, so "g" imports "gx", that one "gxx" and so on. No name comes
// twice, which means that a check for files already being read cannot stop the chain; only a limit
// on the depth can. The bytes are copied because the movie they come from is a temporary.
vecta::qs_file* growingImportOpener(const char* path)
{
	// Every file imports the file whose name is one letter longer.
	const std::string next = std::string(path) + "x";
	return MemoryFile::openCopy(oneFrameMovie([&](SwfWriter& w) {
		w.importAssets(next, {{1, "Anything"}});
	}).bytes());
}

TEST_F(DamagedMovies, MoviesThatImportThemselvesOrEachOtherAreCutOff)
{
	{
		MemoryFileSystem files;
		files.add("self.swf", oneFrameMovie([](SwfWriter& w) { w.importAssets("self.swf", {{1, "Anything"}}); }).bytes());
		files.add("a.swf", oneFrameMovie([](SwfWriter& w) { w.importAssets("b.swf", {{1, "Anything"}}); }).bytes());
		files.add("b.swf", oneFrameMovie([](SwfWriter& w) { w.importAssets("a.swf", {{1, "Anything"}}); }).bytes());
		// The outer movie is still created; only the import inside it is refused. One opening of
		// the file shows that the refusal came before a second one.
		EXPECT_NE(Player->create_movie("self.swf"), nullptr);
		EXPECT_EQ(files.opens("self.swf"), 1);
		EXPECT_TRUE(Log.contains("'self.swf' is being read already")) << Log.text();
		EXPECT_TRUE(Log.contains("can't import movie from url self.swf\n"));
		// Here the circle goes through a second file: a.swf opens b.swf, whose import of a.swf is
		// refused while a.swf is still being read.
		EXPECT_NE(Player->create_movie("a.swf"), nullptr);
		EXPECT_EQ(files.opens("a.swf"), 1);
		EXPECT_EQ(files.opens("b.swf"), 1);
		EXPECT_TRUE(Log.contains("can't import movie from url a.swf\n"));
	}
	VectaLog::lines().clear();
	register_file_opener_callback(growingImportOpener);
	// EXPECT lets the test go on after a failure, so the next line still takes the opener away.
	// Left in place, it would answer the file requests of later tests with this endless chain.
	EXPECT_NE(Player->create_movie("g"), nullptr);
	register_file_opener_callback(nullptr);
	EXPECT_TRUE(Log.contains("th movie read inside another; not read")) << Log.text();
}

} // namespace

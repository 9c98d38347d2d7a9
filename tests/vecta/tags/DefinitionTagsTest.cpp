// The tag-loader table and the definition tags: bitmaps (lossless, native, JPEG placeholders),
// shapes and texts, fonts, exports with texture substitution, imports, scenes, symbol classes,
// file attributes and the debug id, each checked through the definition's dictionaries and the
// recording render handler.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TagTestSupport.h"
#include "lumora/io/IReadFile.h"
#include "lumora/video/CImage.h"
#include "lumora/video/image/IImageLoader.h"
#include "vecta/bitmap_character_def.h"
#include "vecta/button_character_def.h"
#include "vecta/do_action.h"
#include "vecta/bitmap_loaders.h"
#include "vecta/definition_loaders.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/export_import_loaders.h"
#include "vecta/font.h"
#include "vecta/place_object_2.h"
#include "vecta/rect.h"
#include "vecta/remove_object_2.h"
#include "vecta/set_background_color.h"
#include "vecta/sound_loaders.h"
#include "vecta/sprite_definition.h"
#include "vecta/text_character_def.h"
#include "vecta/texture_loader.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

using Pixel = std::vector<std::uint8_t>;

class DefinitionTags : public TagFixture
{
protected:
	//! The recording bitmap behind a bitmap of the dictionary.
	RecordingBitmap* bitmapOf(movie_def_impl* def, int id)
	{
		bitmap_character_def* ch = def->get_bitmap_character(id);
		if (!ch)
			return nullptr;
		const int index = Render.indexOf(ch->get_bitmap_info());
		return index < 0 ? nullptr : Render.bitmap(index);
	}
	static bool isEmptyBitmap(const RecordingBitmap* b)
	{
		return b && b->Kind == "alpha" && b->Width == 2 && b->Height == 2;
	}
};

TEST_F(DefinitionTags, LosslessPixelsMatchTheValuesWorkedOutByHand)
{
	smart_ptr<movie_def_impl> def = read(bitmapsMovie());
	struct Case { int id; const char* kind; int x, y; Pixel expected; };
	// Two of the rules behind the values: 16-bit colours are widened by shifting, so 0xF81F has
	// red 31 and blue 31, giving 31 * 8 = 248, and 0x07E0 has green 63, giving 63 * 4 = 252.
	// Colours stored multiplied by alpha are divided again and cut off: 64 * 255 / 128 = 127.5
	// becomes 127. Alpha 0 gives all zeros, without a division.
	const Case cases[] = {
		{1, "rgb", 0, 0, {10, 20, 30}},
		{1, "rgb", 1, 0, {50, 60, 70}},
		{1, "rgb", 0, 1, {50, 60, 70}},
		{1, "rgb", 2, 1, {10, 20, 30}}, // the fourth index byte of each row is padding
		{2, "rgba", 1, 0, {50, 60, 70, 80}},
		{3, "rgb", 0, 0, {248, 0, 248}},  // low 0x1F, high 0xF8
		{3, "rgb", 1, 0, {0, 252, 0}},    // low 0xE0, high 0x07
		{4, "rgba", 0, 0, {248, 0, 248, 255}},
		{5, "rgb", 0, 0, {1, 2, 3}},      // the first byte is ignored
		{6, "rgba", 0, 0, {127, 63, 31, 128}},  // (A, R, G, B) = (128, 64, 32, 16)
		{6, "rgba", 1, 0, {0, 0, 0, 0}},        // alpha 0
		{6, "rgba", 2, 0, {255, 127, 127, 10}}, // colour above alpha stays at 255
	};
	for (const Case& c : cases)
	{
		RecordingBitmap* b = bitmapOf(def.get_ptr(), c.id);
		ASSERT_NE(b, nullptr) << c.id;
		EXPECT_EQ(b->Kind, c.kind) << c.id;
		EXPECT_EQ(b->pixel(c.x, c.y), c.expected) << "bitmap " << c.id << " at " << c.x << ", " << c.y;
	}
	EXPECT_EQ(bitmapOf(def.get_ptr(), 1)->Width, 3);
	EXPECT_EQ(bitmapOf(def.get_ptr(), 1)->Height, 2);
	EXPECT_FALSE(def->is_damaged());
	EXPECT_FALSE(Log.contains("lossless")) << Log.text();
}

// The list follows the order of the tags. This movie numbers its bitmaps 1 to 11 in that order, so
// id n is at index n - 1. Bitmaps that end up as empty placeholders have their place as well, and
// the index just past the end gives null.
TEST_F(DefinitionTags, EveryBitmapJoinsTheBitmapInfoListInOrder)
{
	smart_ptr<movie_def_impl> def = read(bitmapsMovie());
	ASSERT_EQ(def->get_bitmap_info_count(), 11);
	for (int id = 1; id <= 11; ++id)
		EXPECT_EQ(def->get_bitmap_info(id - 1), def->get_bitmap_character(id)->get_bitmap_info()) << id;
	EXPECT_EQ(def->get_bitmap_info(11), nullptr);
	EXPECT_EQ(def->get_bitmap_character(1)->get_id(), 1);
	EXPECT_TRUE(def->get_bitmap_character(1)->is(AS_BITMAP));
}

TEST_F(DefinitionTags, PaletteIndexPastTheTableIsBlackInRgbAndTransparentInRgba)
{
	// The last argument, 0, is the palette size less one, so the table has a single colour. The
	// row is two indexes and two bytes of padding, as rows are filled up to a multiple of 4.
	const Bytes rgbData = {10, 20, 30, 7, 0, 0, 0};      // one colour, indexes 7 then 0
	const Bytes rgbaData = {10, 20, 30, 40, 7, 0, 0, 0};
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([&](SwfWriter& w) {
		w.defineBitsLossless(20, 1, 3, 2, 1, rgbData, 0);
		w.defineBitsLossless(36, 2, 3, 2, 1, rgbaData, 0);
	}));
	EXPECT_EQ(bitmapOf(def.get_ptr(), 1)->pixel(0, 0), (Pixel{0, 0, 0}));
	EXPECT_EQ(bitmapOf(def.get_ptr(), 1)->pixel(1, 0), (Pixel{10, 20, 30}));
	EXPECT_EQ(bitmapOf(def.get_ptr(), 2)->pixel(0, 0), (Pixel{0, 0, 0, 0}));
	EXPECT_EQ(bitmapOf(def.get_ptr(), 2)->pixel(1, 0), (Pixel{10, 20, 30, 40}));
}

TEST_F(DefinitionTags, BitmapsWithoutPixelsOrNotWantedAreEmpty)
{
	SwfWriter w = oneFrameMovie([](SwfWriter& m) {
		Bytes header = SwfWriter::idBytes(1);
		// The body stops right after the height, so there is not a single byte of compressed data
		// to inflate.
		header.insert(header.end(), {5, 4, 0, 4, 0}); // format 5, 4 x 4, and nothing after
		m.tag(36, header);
		m.defineBitsLossless(20, 2, 5, 1, 1, {0, 1, 2, 3});
	});
	smart_ptr<movie_def_impl> def = read(w);
	EXPECT_TRUE(isEmptyBitmap(bitmapOf(def.get_ptr(), 1)));
	EXPECT_EQ(bitmapOf(def.get_ptr(), 2)->Kind, "rgb");

	VectaLog::lines().clear();
	// The same movie without its bitmaps: id 2, which had real pixels above, is now empty but
	// still in the dictionary. Since this was asked for, nothing may be logged, not even about the
	// header without pixels.
	smart_ptr<movie_def_impl> unwanted = read(w.bytes(), movie_definition::DO_NOT_LOAD_BITMAPS);
	EXPECT_TRUE(isEmptyBitmap(bitmapOf(unwanted.get_ptr(), 2)));
	EXPECT_TRUE(Log.lines().empty()) << Log.text();
}

// Bitmap 7 holds the image file as it is and bitmap 8 holds it compressed. The renderer must get
// the same file bytes from both, still encoded as PNG.
TEST_F(DefinitionTags, NativeImageHandsTheRendererThePngFileRawAndInflated)
{
	smart_ptr<movie_def_impl> def = read(bitmapsMovie());
	for (int id : {7, 8})
	{
		RecordingBitmap* b = bitmapOf(def.get_ptr(), id);
		ASSERT_NE(b, nullptr);
		EXPECT_EQ(b->Kind, "native");
		EXPECT_EQ(b->Width, 2);
		EXPECT_EQ(b->Bytes, smallPng()) << id;
	}

	// The engine's PNG loader reads the bytes back as the image that was written.
	Bytes file = bitmapOf(def.get_ptr(), 8)->Bytes;
	lumora::io::IReadFile* in = lumora::io::createMemoryReadFile(file.data(), static_cast<int>(file.size()), "native.png", false);
	lumora::video::IImageLoader* loader = lumora::video::createImageLoaderPNG();
	// The image is held by its own pointer, so it stays valid after the loader and the file have
	// been dropped.
	boost::intrusive_ptr<lumora::video::CImage> image = loader->loadImage(in);
	loader->drop();
	in->drop();
	ASSERT_TRUE(image);
	EXPECT_EQ(image->getWidth(), 2);
	EXPECT_EQ(image->getHeight(), 2);
	const lumora::video::SColor red = image->getPixel(0, 0);
	const lumora::video::SColor white = image->getPixel(1, 1);
	EXPECT_EQ((std::vector<std::uint32_t>{red.getRed(), red.getGreen(), red.getBlue(), red.getAlpha()}),
		(std::vector<std::uint32_t>{255, 0, 0, 255}));
	EXPECT_EQ(white.getAlpha(), 128u);
}

// The tag has 20 bytes but claims 16, so the last 4 must be left out. All the bytes differ, which
// means a copy that starts at the wrong place would show as well.
TEST_F(DefinitionTags, RawNativeImageReadsExactlyItsCount)
{
	Bytes file(20);
	for (std::size_t i = 0; i < file.size(); ++i)
		file[i] = static_cast<std::uint8_t>(i + 1);
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([&](SwfWriter& w) {
		w.tag(200, SwfWriter::nativeImageBody(3, 4, 4, file, false, 16));
	}));
	EXPECT_EQ(bitmapOf(def.get_ptr(), 3)->Bytes, Bytes(file.begin(), file.begin() + 16));
}

TEST_F(DefinitionTags, JpegTagsGiveEmptyBitmapsAndSayWhyOnlyWhileBitmapsAreWanted)
{
	smart_ptr<movie_def_impl> def = read(bitmapsMovie());
	for (int id : {9, 10, 11})
		EXPECT_TRUE(isEmptyBitmap(bitmapOf(def.get_ptr(), id))) << id;
	int plain = 0;
	int alpha = 0;
	for (const auto& line : Log.lines())
	{
		// Adds the result of the comparison, 0 or 1, so the totals count whole lines. Two tags
		// without alpha and one with it must log one line apiece.
		plain += line.text == "vecta is not linked to jpeglib -- can't load jpeg image data!\n";
		alpha += line.text == "vecta is not linked to jpeglib/zlib -- can't load jpeg/zipped image data!\n";
	}
	EXPECT_EQ(plain, 2);
	EXPECT_EQ(alpha, 1);

	VectaLog::lines().clear();
	smart_ptr<movie_def_impl> unwanted = read(bitmapsMovie().bytes(), movie_definition::DO_NOT_LOAD_BITMAPS);
	// The id must stay defined even when bitmaps are not wanted, or shapes that refer to it would
	// find nothing.
	EXPECT_NE(unwanted->get_bitmap_character(11), nullptr);
	EXPECT_FALSE(Log.contains("jpeglib")) << Log.text();
}

TEST_F(DefinitionTags, ShapesMorphsAndTextsAnswerTheirBoundsAndPointTests)
{
	smart_ptr<movie_def_impl> def = read(definitionsMovie());
	// The bounds are in the order smallest x, largest x, smallest y, largest y. The points are
	// chosen near the edges where possible: x = -40 lies on the border of shape 2 and counts as
	// inside, while 201 is one past the width of shape 1 and counts as outside.
	struct Case { int id; rect bounds; float inX, inY, outX, outY; };
	const Case cases[] = {
		{1, {0, 200, 0, 100}, 100, 50, 201, 50},
		{2, {-40, 40, -20, 20}, -40, 0, 0, 21},
		{3, {0, 20, 0, 20}, 10, 10, -1, 10},
		{4, {10, 30, 10, 30}, 20, 20, 9, 10},       // DefineShape4: its edge bounds are not the bounds
		{5, {0, 100, 0, 50}, 50, 25, 200, 200},     // a morph: its start bounds
		{6, {0, 300, 0, 60}, 150, 30, 150, 61},
		{7, {0, 500, 0, 80}, 0, 0, 501, 0},
	};
	for (const Case& c : cases)
	{
		character_def* ch = def->get_character_def(c.id);
		ASSERT_NE(ch, nullptr) << c.id;
		rect b;
		ch->get_bound(&b);
		EXPECT_EQ((std::array<float, 4>{b.m_x_min, b.m_x_max, b.m_y_min, b.m_y_max}),
			(std::array<float, 4>{c.bounds.m_x_min, c.bounds.m_x_max, c.bounds.m_y_min, c.bounds.m_y_max})) << c.id;
		EXPECT_TRUE(ch->point_test_local(c.inX, c.inY)) << c.id;
		EXPECT_FALSE(ch->point_test_local(c.outX, c.outY)) << c.id;
		EXPECT_EQ(ch->get_id(), c.id);
	}
}

// Style bits sit at different places in the two font tags: in DefineFontInfo italic and bold are
// 0x04 and 0x02, in DefineFont2 they are 0x02 and 0x01. The flags 0x06 and 0x03 therefore mean the
// same.
TEST_F(DefinitionTags, FontNameRenamesAKnownFontAndIgnoresAnUnknownOne)
{
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([](SwfWriter& w) {
		w.defineFont(10);
		w.defineFontInfo(10, "Sans", 0x06);
		w.defineFont2(11, 0x03, "Heavy Slant");
	}));
	font* info = def->get_font(10);
	ASSERT_NE(info, nullptr);
	EXPECT_EQ(info->get_name(), "Sans");
	EXPECT_TRUE(info->is_italic() && info->is_bold());
	font* second = def->get_font(11);
	EXPECT_EQ(second->get_name(), "Heavy Slant");
	EXPECT_TRUE(second->is_italic() && second->is_bold());

	smart_ptr<movie_def_impl> renamed = read(definitionsMovie());
	font* f = renamed->get_font(10);
	EXPECT_EQ(f->get_name(), "Display Sans");
	EXPECT_FALSE(f->is_italic());
	EXPECT_FALSE(f->is_bold());
	EXPECT_TRUE(f->is(AS_FONT) && f->is(AS_CHARACTER_DEF));

	VectaLog::lines().clear();
	smart_ptr<movie_def_impl> unknown = read(oneFrameMovie([](SwfWriter& w) {
		w.defineFont(10);
		w.defineFontName(50, "Ghost", "(c) nobody");
		w.frameLabel("after");
	}));
	// Naming a font that does not exist must not create it. It also stays silent, unlike the tags
	// in the next test, and the label behind it is still read.
	EXPECT_EQ(unknown->get_font(50), nullptr);
	EXPECT_EQ(unknown->get_font(10)->get_name(), "Times New Roman"); // not named yet
	EXPECT_TRUE(unknown->get_labeled_frame("after", nullptr));
	EXPECT_TRUE(Log.lines().empty()) << Log.text();
}

TEST_F(DefinitionTags, TagsOfAMissingFontOrCharacterAreLogged)
{
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([](SwfWriter& w) {
		w.defineFontInfo(77, "Lost", 0);
		// The raw bodies start with the id, low byte first, so {78, 0, 0} is id 78 and one byte
		// more.
		w.tag(73, {78, 0, 0});
		w.tag(74, {79, 0, 0});
	}));
	EXPECT_TRUE(Log.contains("define_font_info_loader: can't find font w/ id 77\n")) << Log.text();
	EXPECT_TRUE(Log.contains("define_font_alignzones: can't find font w/ id 78\n"));
	EXPECT_TRUE(Log.contains("define_csm_textsetting_loader: can't find character w/ id 79\n"));
}

// Id 12 is both a shape and a font, which is possible because fonts have a dictionary of their
// own; the export must give the font. The lookups also use other capitals than the exports did,
// since names are compared without regard to case.
TEST_F(DefinitionTags, ExportsLookForFontsFirstThenCharactersBitmapsAndSounds)
{
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([](SwfWriter& w) {
		w.defineShape(12, 0, 20, 0, 20);
		w.defineFont(12);
		w.defineShape(13, 0, 20, 0, 20);
		w.defineBitsLossless(20, 14, 5, 1, 1, {0, 1, 2, 3});
		w.exportAssets({{12, "Both"}, {13, "Shape"}, {14, "Picture"}, {99, "Nothing"}});
	}));
	EXPECT_EQ(def->get_exported_resource("both"), def->get_font(12));
	EXPECT_EQ(def->get_exported_resource("Shape"), def->get_character_def(13));
	EXPECT_EQ(def->get_exported_resource("PICTURE"), def->get_bitmap_character(14));
	EXPECT_EQ(def->get_exported_resource("Nothing"), nullptr);
	EXPECT_TRUE(Log.contains("export error: don't know how to export resource 'Nothing'\n")) << Log.text();
}

struct STextureRequest
{
	std::string name;
	int width;
	int height;
};
// The texture callback is a plain function and cannot carry state, so its requests and its answer
// live outside the tests. A test has to clear the requests and set the answer before it reads a
// movie.
std::vector<STextureRequest> s_textureRequests;
lumora::video::ITexture* s_textureAnswer = nullptr;

lumora::video::ITexture* recordingTextureLoader(const char* name, int width, int height)
{
	s_textureRequests.push_back({name, width, height});
	return s_textureAnswer;
}

TEST_F(DefinitionTags, ExportedBitmapsAreOfferedToTheTextureLoader)
{
	const SwfWriter w = oneFrameMovie([](SwfWriter& m) {
		m.defineBitsLossless(20, 14, 5, 3, 2, Bytes(3 * 2 * 4, 7));
		m.defineShape(15, 0, 20, 0, 20);
		m.exportAssets({{14, "Logo"}, {15, "NotABitmap"}});
	});
	// Only the address is wanted, as a recognisable non-null answer. There is no real texture
	// behind it, so it may be compared but not used as one.
	static int s_texture;
	s_textureRequests.clear();
	s_textureAnswer = reinterpret_cast<lumora::video::ITexture*>(&s_texture);
	register_texture_loader_callback(recordingTextureLoader);
	smart_ptr<movie_def_impl> def = read(w);
	// Two resources are exported, but only the bitmap leads to a request; the shape is passed
	// over.
	ASSERT_EQ(s_textureRequests.size(), 1u);
	EXPECT_EQ(s_textureRequests[0].name, "Logo");
	EXPECT_EQ(s_textureRequests[0].width, 3);
	EXPECT_EQ(s_textureRequests[0].height, 2);
	EXPECT_EQ(bitmapOf(def.get_ptr(), 14)->Texture, s_textureAnswer);

	// A loader that has no texture, or none at all: the bitmap keeps its own.
	s_textureAnswer = nullptr;
	smart_ptr<movie_def_impl> refused = read(w);
	// The second read asks again and gets null, so the count rises to 2. The third has no callback
	// to ask, and the count stays there.
	EXPECT_EQ(s_textureRequests.size(), 2u);
	EXPECT_EQ(bitmapOf(refused.get_ptr(), 14)->Texture, nullptr);
	register_texture_loader_callback(nullptr);
	smart_ptr<movie_def_impl> without = read(w);
	EXPECT_EQ(s_textureRequests.size(), 2u);
	EXPECT_EQ(bitmapOf(without.get_ptr(), 14)->Texture, nullptr);
}

// A movie for others to import from. Its own ids 1 and 2 differ from the ids the importing movie
// assigns, so a test can see which of them is in use.
SwfWriter sharedLibrary()
{
	return oneFrameMovie([](SwfWriter& w) {
		w.defineFont(1);
		w.defineFontInfo(1, "Library Sans", 0);
		w.defineShape(2, 0, 40, 0, 40);
		w.exportAssets({{1, "TitleFont"}, {2, "Frame"}});
	});
}

TEST_F(DefinitionTags, ImportsResolveAfterPrefixingTheWorkFolder)
{
	MemoryFileSystem files;
	files.add("menus/shared.swf", sharedLibrary().bytes());
	Player->set_workdir("menus/");
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([](SwfWriter& w) {
		w.importAssets("shared.swf", {{30, "TitleFont"}, {31, "Frame"}, {32, "Missing"}});
	}));
	// The name is tried as written first and with the work folder in front only after that fails.
	// Each path is opened once although three resources are asked for.
	EXPECT_EQ(files.opens("shared.swf"), 1);
	EXPECT_EQ(files.opens("menus/shared.swf"), 1);
	ASSERT_NE(def->get_font(30), nullptr);
	EXPECT_EQ(def->get_font(30)->get_name(), "Library Sans");
	ASSERT_NE(def->get_character_def(31), nullptr);
	EXPECT_TRUE(def->get_character_def(31)->point_test_local(20, 20));
	// A name the library does not export just leaves its id undefined; the other two imports are
	// not affected.
	EXPECT_EQ(def->get_character_def(32), nullptr);
	EXPECT_EQ(def->get_character_def(31)->get_id(), 2); // an imported definition keeps its own id
	EXPECT_FALSE(Log.contains("can't import")) << Log.text();
}

TEST_F(DefinitionTags, AnImportFromAMovieThatIsNotThereIsLogged)
{
	MemoryFileSystem files;
	Player->set_workdir("menus/");
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([](SwfWriter& w) {
		w.importAssets("nowhere.swf", {{30, "TitleFont"}});
		w.frameLabel("after");
	}));
	EXPECT_TRUE(Log.contains("can't import movie from url nowhere.swf\n")) << Log.text();
	// The counter includes failed attempts, which proves that the path in the work folder was
	// tried before giving up.
	EXPECT_EQ(files.opens("menus/nowhere.swf"), 1);
	EXPECT_EQ(def->get_font(30), nullptr);
	EXPECT_TRUE(def->get_labeled_frame("after", nullptr));
}

TEST_F(DefinitionTags, ScenesSymbolClassesAttributesAndTheDebugIdAreKept)
{
	smart_ptr<movie_def_impl> def = read(definitionsMovie());
	// There are two scenes, but they are looked up by the frame they start at, 0 and 10, not by
	// their position. The label is likewise found by its frame, 3, and the symbol classes by
	// character id.
	EXPECT_EQ(def->get_scene_count(), 2);
	ASSERT_NE(def->get_scene(10), nullptr);
	EXPECT_EQ(*def->get_scene(0), "Scene 1");
	EXPECT_EQ(*def->get_scene(10), "Scene 2");
	EXPECT_EQ(def->get_frame_label_count(), 1);
	EXPECT_EQ(*def->get_frame_label(3), "middle");
	EXPECT_EQ(*def->get_symbol_class(0), "Main");
	EXPECT_EQ(*def->get_symbol_class(1), "Box");
	const std::uint8_t* id = def->get_debug_id();
	EXPECT_EQ(std::vector<std::uint8_t>(id, id + 16),
		(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
	EXPECT_TRUE(def->get_labeled_frame("start", nullptr));
	EXPECT_FALSE(def->is_damaged());

	struct Case { std::uint32_t flags; int metadata; int as3; };
	// Bit 0x10 stands for metadata and 0x08 for the newer script version. 0x18 sets both, and 0x01
	// shows that an unrelated bit changes neither.
	for (const Case& c : {Case{0x10, 1, 0}, Case{0x08, 0, 1}, Case{0x18, 1, 1}, Case{0x01, 0, 0}})
	{
		smart_ptr<movie_def_impl> attributes = read(oneFrameMovie([&](SwfWriter& w) { w.fileAttributes(c.flags); }));
		EXPECT_EQ(attributes->m_has_metadata, c.metadata) << c.flags;
		EXPECT_EQ(attributes->m_has_metadata_copy, c.metadata) << c.flags;
		EXPECT_EQ(attributes->m_is_as3, c.as3) << c.flags;
	}
}

TEST(TagLoaderTable, HoldsTheLoaderOfEveryCodeOfTheTableAndNoOther)
{
	// This test uses no fixture and reads no movie, so it has to make sure itself that the table
	// is filled.
	ensure_loaders_registered();
	struct Entry { int code; loader_function loader; };
	// Several codes share one loader, which then has to tell the forms apart by the code. A loader
	// added to the library must be entered here too, or the loop reports its code as one too many.
	const Entry table[] = {{0, end_loader}, {2, define_shape_loader}, {22, define_shape_loader},
		{32, define_shape_loader}, {83, define_shape_loader}, {4, place_object_2_loader}, {26, place_object_2_loader},
		{70, place_object_2_loader}, {5, remove_object_2_loader}, {28, remove_object_2_loader},
		{6, define_bits_jpeg_loader}, {8, jpeg_tables_loader}, {9, set_background_color_loader},
		{10, define_font_loader}, {48, define_font_loader}, {75, define_font_loader}, {11, define_text_loader},
		{33, define_text_loader}, {13, define_font_info_loader}, {62, define_font_info_loader},
		{14, define_sound_loader}, {15, start_sound_loader}, {18, sound_stream_head_loader},
		{45, sound_stream_head_loader}, {19, sound_stream_block_loader}, {20, define_bits_lossless_2_loader},
		{36, define_bits_lossless_2_loader}, {21, define_bits_jpeg2_loader}, {24, null_loader},
		{35, define_bits_jpeg3_loader}, {37, define_edit_text_loader}, {39, sprite_loader}, {43, frame_label_loader},
		{46, define_shape_morph_loader}, {84, define_shape_morph_loader}, {56, export_loader}, {57, import_loader},
		{58, define_enable_debugger_loader}, {64, define_enable_debugger_loader}, {60, define_video_loader},
		{61, video_loader}, {63, define_debug_id_loader}, {66, define_tabindex_loader},
		{69, define_file_attribute_loader}, {73, define_font_alignzones}, {74, define_csm_textsetting_loader},
		{76, symbol_class_loader}, {77, define_metadata_loader}, {82, define_abc_loader}, {86, define_scene_loader}, {88, define_font_name},
		{200, define_native_image_loader}, {7, button_character_loader}, {34, button_character_loader},
		{17, button_sound_loader}, {12, do_action_loader}, {59, do_init_action_loader}};
	// A tag header has 10 bits for the code, so 0 to 1023 are all the codes there can be.
	for (int code = 0; code < 1024; ++code)
	{
		loader_function expected = nullptr;
		for (const Entry& e : table)
			if (e.code == code)
				expected = e.loader;
		loader_function found = nullptr;
		const bool has = get_tag_loader(code, &found);
		if (code == 250)
			continue; // the movie tests' own definition tag
		// Comparing in both directions catches a code that lost its loader as well as one that
		// gained a loader not listed above.
		EXPECT_EQ(has, expected != nullptr) << "code " << code;
		if (has)
		{
			EXPECT_EQ(found, expected) << "code " << code;
		}
	}
}

TEST_F(DefinitionTags, AnUnknownCodeIsLoggedOnceAndTheNextTagIsReadAtItsPlace)
{
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([](SwfWriter& w) {
		// Bodies of 63 bytes or more need the long header, with a separate 32-bit length. If the
		// reader went on inside the body, it would take 0x3F3F for a header with code 252 and
		// length 63; the label would be lost or further codes reported.
		w.tag(222, Bytes(70, 0x3F)); // long form, full of bytes that look like headers
		w.frameLabel("after");
	}));
	int count = 0;
	for (const auto& line : Log.lines())
		count += line.text == "*** no tag loader for type 222\n";
	// Exactly one line also rules out that bytes of the skipped body were taken for more tags of
	// this kind.
	EXPECT_EQ(count, 1);
	EXPECT_TRUE(def->get_labeled_frame("after", nullptr));
	EXPECT_EQ(def->get_loading_frame(), 1);
}

} // namespace

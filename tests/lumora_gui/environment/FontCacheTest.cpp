// The font and sprite-bank caches, over files in a temporary data folder, and the built-in font.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/GUITestEnvironment.h"
#include "fixtures/LogCapture.h"
#include "lumora/gui/BuiltInFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/video/ITexture.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;

namespace
{
// Copies by range, so zero bytes inside a PNG survive; building the string from a plain character
// pointer would stop at the first one.
std::string bytes(const image_fixtures::Bytes& b) { return std::string(b.begin(), b.end()); }

// Fonts load by file name: the driver's texture manager reads through the device's file system.
struct FontCache : ::testing::Test
{
	// These members are built in this order and each needs the one before it: the device takes the
	// folder, the driver the device's address, the environment the file system and the driver.
	TempDir Dir;
	GUIFileDevice Device{Dir};
	GUITextureDriver* Driver = new GUITextureDriver(&Device);
	CGUIEnvironment* Env = new CGUIEnvironment(Device.getFileSystem(), Driver, nullptr);

	// The body runs before the members are destroyed, so the environment goes first, then the
	// driver it was built with, and only then the device and the folder.
	~FontCache() override
	{
		Env->drop();
		Driver->drop();
	}
	// A failed ASSERT_TRUE returns from this helper only: the test is marked failed, but its
	// caller goes on without the file.
	void writeGlyphs(const std::string& name, std::int32_t count = 3)
	{
		ASSERT_TRUE(Dir.write(name, bytes(font_fixtures::toPng(font_fixtures::framedGlyphs(count, 8, 10), true))));
	}
};

// Puts the lowest byte first whatever the host's own order: 4A 20 00 00 gives 0x204A, which is
// 8266. The top byte is cast before its shift because it would otherwise promote to a signed int,
// too small for 0x80 and up shifted by 24.
std::uint32_t le32(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }
} // namespace

TEST_F(FontCache, NamesDifferingOnlyInCaseGiveOneFontLoadedUnderTheNameAsGiven)
{
	writeGlyphs("Fonts/Glyphs.png");
	IGUIFont* font = Env->getFont("Fonts/Glyphs.png");
	ASSERT_NE(font, nullptr) << "the lower-cased name is no file on this system";
	// The same pointer comes back although no file has this spelling, so the look-up ignores case
	// while the load above used the spelling it was given.
	EXPECT_EQ(Env->getFont("FONTS/glyphs.PNG"), font);
	EXPECT_EQ(font->getDimension(L"  ").Width, 16);
	EXPECT_EQ(Env->getSpriteBank("fonts/glyphs.png"), static_cast<CGUIFont*>(font)->getSpriteBank())
		<< "its sprite bank is kept under the key";
}

TEST_F(FontCache, AFontXmlFindsItsTexturesInItsOwnFolderAndLeavesTheWorkingDirectory)
{
	writeGlyphs("Data/Fonts/Page0.png", 2);
	// The texture is named without a folder, and "x" is mapped to a cell 8 wide, which gives the
	// 16 for "xx" below.
	ASSERT_TRUE(Dir.write("Data/Fonts/Big.xml", "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n"
												"<Texture index=\"0\" filename=\"Page0.png\" hasAlpha=\"true\" />\n"
												"<c c=\"x\" r=\"0, 0, 8, 10\" i=\"0\" />\n</font>\n"));
	io::IFileSystem* files = Device.getFileSystem();
	// Moves away from the font's folder first, so that a bare Page0.png can be found only by way
	// of the XML's own path, and a directory left changed by the load would show.
	ASSERT_TRUE(files->changeWorkingDirectoryTo("Somewhere/Else"));

	IGUIFont* font = Env->getFont("Data/Fonts/Big.xml");
	ASSERT_NE(font, nullptr);
	EXPECT_EQ(font->getDimension(L"xx").Width, 16);
	EXPECT_EQ(static_cast<CGUIFont*>(font)->getSpriteBank()->getTexture(0)->getName(), "Data/Fonts/Page0.png");
	EXPECT_STREQ(files->getWorkingDirectory(), "Somewhere/Else");
	EXPECT_EQ(Env->getFont("data/fonts/big.xml"), font);
}

TEST_F(FontCache, AMissingFileLogsAndIsNotCachedAndAVectorFontFails)
{
	// The same name is asked for before and after its file is written; had the first failure been
	// stored, the second call would give null again.
	LogCapture log;
	EXPECT_EQ(Env->getFont("Later.png"), nullptr);
	EXPECT_TRUE(log.contains("Could not load font because the file does not exist", ELL_ERROR)) << log.text();
	EXPECT_TRUE(log.contains("later.png")) << "the message names the key";
	writeGlyphs("Later.png");
	EXPECT_NE(Env->getFont("Later.png"), nullptr) << "a later call tries again";

	ASSERT_TRUE(Dir.write("vector.xml", "<?xml version=\"1.0\"?>\n<font type=\"vector\"></font>\n"));
	// Empties the capture so that the next check can match only what the vector font logs.
	log.clear();
	EXPECT_EQ(Env->getFont("vector.xml"), nullptr);
	EXPECT_TRUE(log.contains("Unable to load font, XML vector fonts are not supported yet", ELL_ERROR)) << log.text();
}

TEST(BuiltInFont, IsAnEmbedded8266ByteFourBitBmpOfFivePaletteColours)
{
	// The size follows from the header fields checked below: 74 bytes before the pixels, plus 128
	// x 128 pixels at half a byte each, 8192, make 8266.
	ASSERT_EQ(BuiltInFontDataSize, 8266u);
	const std::uint8_t* d = BuiltInFontData;
	EXPECT_EQ(std::memcmp(d, "BM", 2), 0);
	EXPECT_EQ(le32(d + 2), 8266u);
	EXPECT_EQ(le32(d + 10), 14u + 40u + 5u * 4u) << "the pixels follow the five palette entries";
	EXPECT_EQ(le32(d + 18), 128u);
	EXPECT_EQ(le32(d + 22), 128u);
	EXPECT_EQ(d[28] | d[29] << 8, 4) << "bits per pixel";
	EXPECT_EQ(le32(d + 30), 0u) << "uncompressed";
	EXPECT_EQ(le32(d + 46), 5u) << "palette colours";
}

TEST(BuiltInFont, LoadsFirstWithOption0x2000OffAndRestoredAndFurnishesNewSkins)
{
	GUIRecordingDriver* driver = new GUIRecordingDriver();
	driver->setOption(video::EVDO_FORCE_COMMIT_TEXTURE, true);
	// Forgets the switch made just above, so the record holds only what building the environment
	// does: first off, last on again.
	driver->Options.clear();
	{
		// The inner block ends the environment's life before the driver is dropped below.
		GUITestEnvironment env(driver);
		ASSERT_GE(driver->Options.size(), 2u);
		EXPECT_EQ(driver->Options.front().bits, unsigned(video::EVDO_FORCE_COMMIT_TEXTURE));
		EXPECT_FALSE(driver->Options.front().on);
		EXPECT_EQ(driver->Options.back().bits, unsigned(video::EVDO_FORCE_COMMIT_TEXTURE));
		EXPECT_TRUE(driver->Options.back().on);
		EXPECT_TRUE(driver->getOption(video::EVDO_FORCE_COMMIT_TEXTURE));

		IGUIFont* font = env.getBuiltInFont();
		ASSERT_NE(font, nullptr);
		EXPECT_EQ(font->getType(), EGFT_BITMAP);
		std::wstring printable;
		for (wchar_t c = 32; c <= 126; ++c)
			printable.push_back(c);
		// 126 - 32 + 1 = 95 characters at 6 pixels each make 570; a code that shared another's
		// cell would show in the sprite count that follows.
		EXPECT_EQ(font->getDimension(printable.c_str()), (core::dimension2d<std::int32_t>(95 * 6, 11)))
			<< "every code from 32 to 126 has its own 6 x 11 cell";
		EXPECT_EQ(static_cast<CGUIFont*>(font)->getSpriteBank()->getSprites().size(), 95u);

		IGUISkin* skin = env.createSkin(EGST_WINDOWS_CLASSIC);
		EXPECT_EQ(skin->getFont(), font);
		EXPECT_EQ(skin->getSpriteBank(), static_cast<CGUIFont*>(font)->getSpriteBank());
		EXPECT_EQ(skin->getReferenceCount(), 1) << "the caller's to drop";
		skin->drop();
		EXPECT_EQ(env.getSkin()->getFont(), font) << "the environment's own skin too";
	}
	driver->drop();
}

TEST_F(FontCache, TheBuiltInFontStaysTheBuiltInFontWhateverSortsBeforeIt)
{
	IGUIFont* builtIn = Env->getBuiltInFont();
	ASSERT_NE(builtIn, nullptr);
	// The names start with 0x61, 0x23 and 0x21, each sorting before the last, so a look-up that
	// went by position in a sorted cache would return another font after one of these loads.
	for (const char* name : {"a.png", "#0.png", "!title.png"})
	{
		writeGlyphs(name);
		ASSERT_NE(Env->getFont(name), nullptr) << name;
		EXPECT_EQ(Env->getBuiltInFont(), builtIn) << name;
	}
}

TEST_F(FontCache, SpriteBanksAreAddedOnceAndFoundOnlyUnderLowerCaseNames)
{
	IGUISpriteBank* icons = Env->addEmptySpriteBank("icons");
	ASSERT_NE(icons, nullptr);
	EXPECT_EQ(Env->addEmptySpriteBank("icons"), nullptr) << "the existing bank is not handed out again";
	EXPECT_EQ(Env->getSpriteBank("Icons"), icons);
	// Adding keeps the capital while looking up turns "Mixed" into "mixed", so this bank exists
	// but can't be reached by name.
	ASSERT_NE(Env->addEmptySpriteBank("Mixed"), nullptr);
	EXPECT_EQ(Env->getSpriteBank("Mixed"), nullptr) << "kept under the name as given, looked up lower-cased";

	// The content is no image on purpose: only the file's existence matters here, as it decides
	// between a silent null and a logged one.
	ASSERT_TRUE(Dir.write("sheet.png", "not a bank"));
	LogCapture log;
	EXPECT_EQ(Env->getSpriteBank("sheet.png"), nullptr);
	EXPECT_EQ(log.count(ELL_ERROR), 0u) << "a file of that name exists: no message";
	EXPECT_EQ(Env->getSpriteBank("nowhere"), nullptr);
	EXPECT_TRUE(log.contains("Could not load sprite bank because the file does not exist", ELL_ERROR));
}

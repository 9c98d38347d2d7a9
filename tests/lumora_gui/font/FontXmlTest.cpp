/*
 * Loads fonts from XML text in memory and checks the glyph areas, texture pages and error messages
 * that result. The fixture registers a small page texture under the name the XML refers to, so the
 * fonts find it without any file. loadXml wraps a test's elements in a font element, reads them
 * through a memory file and returns a new font. All fonts of one test share that page, so a change
 * made to its pixels by one load is seen by the next.
 */
#include <cstring>

#include "lumora_gui/font/FontTestSupport.h"
#include "lumora/io/IZidXMLReader.h"
#include "lumora/video/ITexture.h"

// GCC 12 reports -Warray-bounds and -Wstringop-overflow inside the std::string concatenations
// inlined here once the source shares a unity batch (a copy past the string's own 32 bytes that
// cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A 16 x 16 texture page: a magenta key colour at (0, 0) and in the first row, grey elsewhere.
boost::intrusive_ptr<video::CImage> page()
{
	boost::intrusive_ptr<video::CImage> image = new video::CImage(video::A8R8G8B8, core::dimension2d<int>(16, 16));
	std::uint8_t* data = static_cast<std::uint8_t*>(image->getData());
	for (int y = 0; y < 16; ++y)
		for (int x = 0; x < 16; ++x)
		{
			// A8R8G8B8 in memory order: alpha, red, green, blue.
			const bool key = y == 0;
			// The key row is magenta and the rest grey, all with full alpha, so an alpha of 0
			// found later can only come from colour keying.
			const std::uint8_t pixel[4] = {0xFF, std::uint8_t(key ? 0xFF : 0x80), std::uint8_t(key ? 0x00 : 0x80),
										   std::uint8_t(key ? 0xFF : 0x80)};
			// Rows are placed by the image's pitch, which may be larger than 16 * 4 bytes.
			std::memcpy(data + y * image->getPitch() + x * 4, pixel, 4);
		}
	return image;
}

class FontXmlTest : public FontTest
{
protected:
	FontXmlTest()
	{
		video::CTextureManager* textures = Driver->getTextureManager();
		// The flag comes before addTexture, because alphaAt reads the pixels kept by the texture.
		textures->setFlags(textures->getFlags() | video::CTextureManager::EF_KEEP_CLIENT_DATA);
		Page = textures->addTexture("page0.png", page());
	}

	//! Loads a font from the XML body (inside a bitmap "font" element).
	CGUIFont* loadXml(const std::string& body, bool* loaded)
	{
		Text = "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n" + body + "\n</font>\n";
		// The file is given a pointer into Text, so Text must stay unchanged until the reader and
		// the file are dropped.
		io::IReadFile* file = io::createMemoryReadFile(Text.data(), static_cast<int>(Text.size()), "font.xml", false);
		io::IZidXMLReader<wchar_t, IReferenceCounted>* reader = io::createIXMLReader(file);
		// Each font needs a bank of its own name.
		const std::string name = "font" + std::to_string(Fonts.size()) + ".xml";
		// The number of fonts made so far tells the names apart: "font0.xml", then "font1.xml".
		CGUIFont* font = makeFont(name.c_str());
		*loaded = font->load(reader);
		reader->drop();
		file->drop();
		return font;
	}

	std::uint8_t alphaAt(int x, int y) const
	{
		// Alpha is the first of the four bytes of a pixel, and a row takes 16 * 4 = 64 bytes.
		// Pixel (5, 5) is therefore read at 5 * 64 + 5 * 4 = 340.
		return static_cast<const std::uint8_t*>(Page->getData())[y * 16 * 4 + x * 4];
	}

	boost::intrusive_ptr<video::ITexture> Page;
	std::string Text;
};

const char* const kPage = "<Texture index=\"0\" filename=\"page0.png\" hasAlpha=\"true\" />\n";
} // namespace

TEST_F(FontXmlTest, CharactersMapToTheirAreasAndARepeatedCharacterKeepsItsFirst)
{
	bool loaded = false;
	// The second "A" has another rectangle and no adjustments, so a lookup that returned it would
	// show a width of 4 instead of 8.
	CGUIFont* font = loadXml(std::string(kPage) +
								 "<c c=\"A\" r=\"0,0,8,10\" u=\"1\" o=\"2\" i=\"0\" />\n"
								 "<c c=\"A\" r=\"8,0,12,10\" i=\"0\" />\n"
								 "<c c=\" \" r=\"12,0,16,10\" i=\"0\" />\n",
							 &loaded);
	ASSERT_TRUE(loaded);
	EXPECT_EQ(font->getSpriteBank()->getPositions().size(), 3u) << "the repeat still adds a rectangle";
	EXPECT_EQ(font->getSpriteBank()->getSprites().size(), 3u);
	EXPECT_EQ(font->getAreaFromCharacter(L'A').SpriteNo, 0u);
	EXPECT_EQ(font->getAreaFromCharacter(L'A').Width, 8);
	EXPECT_EQ(font->getAreaFromCharacter(L'Z').SpriteNo, 2u) << "missing characters use the space";
	// The advance is 8 pixels of glyph plus the adjustments 1 and 2, which makes 11.
	EXPECT_EQ(font->getDimension(L"A"), (core::dimension2d<std::int32_t>(11, 10)));

	// The first adjustment moves the sprite from 20 to 21. The next pen position is 20 + 11 = 31,
	// where the missing letter is drawn as the space.
	font->draw(L"AZ", Rect(20, 30, 100, 100), video::SColor(0xFFFFFFFFu));
	EXPECT_EQ(Recorder.lines(), (std::vector<std::string>{
									"image page0.png at 21 30 from 0 0 8 10 FFFFFFFF alpha",
									"image page0.png at 31 30 from 12 0 16 10 FFFFFFFF alpha",
								}));

	EXPECT_EQ(font->getKerningWidth(L"A", L"A"), 3) << "this letter's overhang and the previous one's underhang";
	// Without a previous letter only the 2 of this letter counts; with one, its 1 is added to make
	// 3. The general kerning is still 0 here and adds 5 further down.
	EXPECT_EQ(font->getKerningWidth(L"A"), 2);
	EXPECT_EQ(font->getKerningWidth(nullptr, L"A"), 0);
	font->setKerningWidth(5);
	EXPECT_EQ(font->getKerningWidth(L"A", L"A"), 8);
	EXPECT_EQ(font->getSpriteNoFromChar(L" "), 2u);
}

TEST_F(FontXmlTest, HasAlphaExactlyFalseColourKeysTheTextureOnItsFirstPixel)
{
	struct KeyCase
	{
		const char* hasAlpha;
		bool keyed;
	};
	// The keyed case has to come last: it clears alpha in the shared page, and the cases before it
	// expect full alpha. "False" with a capital shows that the comparison is exact.
	for (const KeyCase c : {KeyCase{"true", false}, KeyCase{"False", false}, KeyCase{"false", true}})
	{
		bool loaded = false;
		loadXml(std::string("<Texture index=\"0\" filename=\"page0.png\" hasAlpha=\"") + c.hasAlpha + "\" />", &loaded);
		ASSERT_TRUE(loaded) << c.hasAlpha;
		EXPECT_EQ(alphaAt(0, 0), c.keyed ? 0 : 0xFF) << c.hasAlpha;
		// Pixel (5, 0) has the same colour as the key pixel (0, 0) and goes transparent with it,
		// while the grey pixel (5, 5) stays opaque.
		EXPECT_EQ(alphaAt(5, 0), c.keyed ? 0 : 0xFF) << c.hasAlpha;
		EXPECT_EQ(alphaAt(5, 5), 0xFF) << c.hasAlpha;
		EXPECT_EQ(Page->getMinFilter(), video::ETFT_NEAREST);
		EXPECT_EQ(Page->getMagFilter(), video::ETFT_NEAREST);
	}
}

TEST_F(FontXmlTest, RectanglesReadDigitsBetweenRunsOfSpacesAndCommas)
{
	struct RectangleCase
	{
		const char* text;
		Rect expected;
		bool logged;
	};
	// Numbers that are left out stay 0, and a number too large for 32 bits stops at 2147483647. A
	// letter or a minus sign voids the whole rectangle, even the numbers already read, and is
	// logged. Corners are kept as written, so 5, 6, 0, 0 is not put in order.
	const RectangleCase cases[] = {
		{"1, 2,,3 4", {1, 2, 3, 4}, false},
		{"5,6", {5, 6, 0, 0}, false},
		{"", {0, 0, 0, 0}, false},
		{"99999999999999, 1, 2, 3", {2147483647, 1, 2, 3}, false},
		{"1,x,3,4", {0, 0, 0, 0}, true},
		{"-1,2,3,4", {0, 0, 0, 0}, true},
	};
	for (const RectangleCase& c : cases)
	{
		LogCapture log;
		bool loaded = false;
		CGUIFont* font = loadXml(std::string(kPage) + "<c c=\"A\" i=\"0\" r=\"" + c.text + "\" />", &loaded);
		ASSERT_TRUE(loaded) << c.text;
		EXPECT_EQ(font->getSpriteBank()->getPositions().at(0), c.expected) << c.text;
		// Compares for equality, so a case also fails when it logs an error that it should not.
		EXPECT_EQ(log.contains("has no rectangle", ELL_ERROR), c.logged) << c.text << "\n" << log.text();
	}
}

TEST_F(FontXmlTest, BadFontFilesFailOrLeaveEmptyGlyphsWithALogLine)
{
	struct BadCase
	{
		const char* name;
		std::string body;
		bool loads;
		const char* message;
	};
	// Texture faults abort the load, whereas a fault in a single character is logged and the rest
	// of the font still loads.
	const BadCase cases[] = {
		{"a texture that cannot be found", "<Texture index=\"0\" filename=\"missing.png\" />", false,
		 "Unable to load all textures in the font, aborting"},
		{"a texture without a file name", "<Texture index=\"0\" />", false,
		 "Unable to load all textures in the font, aborting"},
		{"a huge texture index", "<Texture index=\"100000000\" filename=\"page0.png\" />", false, "out of range"},
		{"a negative texture index", "<Texture index=\"-1\" filename=\"page0.png\" />", false, "out of range"},
		{"a character on a slot that does not exist", std::string(kPage) + "<c c=\"A\" r=\"0,0,8,10\" i=\"7\" />",
		 true, "texture slot that does not exist"},
		{"a character without a rectangle", std::string(kPage) + "<c c=\"A\" i=\"0\" />", true, "has no rectangle"},
	};
	for (const BadCase& c : cases)
	{
		LogCapture log;
		// Starts as the opposite of the expected result, so the check depends on what the load
		// reports.
		bool loaded = !c.loads;
		CGUIFont* font = loadXml(c.body, &loaded);
		EXPECT_EQ(loaded, c.loads) << c.name;
		EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << c.name << "\n" << log.text();
		// An index of 100000000 must be refused before the bank grows to hold it.
		EXPECT_LE(font->getSpriteBank()->getTextureCount(), 1u) << c.name << ": no run-away slots";
	}

	// The glyph on the missing slot exists but draws nothing.
	bool loaded = false;
	CGUIFont* font = loadXml(std::string(kPage) + "<c c=\"A\" r=\"0,0,8,10\" i=\"7\" />", &loaded);
	Recorder.clear();
	font->draw(L"A", Rect(0, 0, 50, 50), video::SColor(0xFFFFFFFFu));
	EXPECT_TRUE(Recorder.Records.empty());
	// The width comes from the rectangle, so the glyph takes up its 8 pixels in a line although no
	// sprite is drawn.
	EXPECT_EQ(font->getDimension(L"A").Width, 8);
}

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

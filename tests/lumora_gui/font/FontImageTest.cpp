/*
 * Checks how a font cuts glyphs out of an image whose corners are marked by coloured pixels. The
 * first pixels of the top row give the marker and background colours, and pairs of markers then
 * give the rectangles that land in the sprite bank under consecutive character codes from 32. The
 * tests run one image through several pixel formats, look at the finished texture, and then damage
 * the markers or the image to see which loads fail and what they log.
 */
#include <cstring>

#include "lumora_gui/font/FontTestSupport.h"
#include "lumora/video/ITexture.h"

using namespace lumora;
using namespace lumora::gui;
using namespace font_fixtures;
using Rect = core::rect<std::int32_t>;

namespace
{
// A null driver that also generates mip maps, so a texture made with option 0x10 on shows it.
class MipMapDriver : public GUIRecordingDriver
{
public:
	MipMapDriver() { FeatureFlags |= video::EVDF_MIP_MAP_GENERATION; }
};

// Copies the bank's own array type into a std::vector, so that a test can compare it with a braced
// list in one expectation.
std::vector<Rect> bankRectangles(const CGUIFont& font)
{
	const IGUISpriteBank::RectArray& r = font.getSpriteBank()->getPositions();
	return std::vector<Rect>(r.begin(), r.end());
}
} // namespace

TEST_F(FontTest, EveryScannedFormatFindsTheSameGlyphs)
{
	struct FormatCase
	{
		const char* name;
		image_fixtures::Bytes file;        // loaded through the image loaders when not empty
		video::E_PIXEL_FORMAT format;      // else this image, made with the engine's conversion
	};
	const FormatCase cases[] = {
		{"24-bit BMP", toBmp24(ThreeGlyphs), video::UNKNOWN},
		{"RGB PNG", toPng(ThreeGlyphs, false), video::UNKNOWN},
		{"RGBA PNG", toPng(ThreeGlyphs, true), video::UNKNOWN},
		{"R5G6B5", {}, video::R5G6B5},
		{"A1R5G5B5", {}, video::A1R5G5B5},
		{"R5G5B5A1", {}, video::R5G5B5A1},
		{"R8G8B8", {}, video::R8G8B8},
		{"A8R8G8B8", {}, video::A8R8G8B8},
		{"B8G8R8A8", {}, video::B8G8R8A8},
	};
	for (const FormatCase& c : cases)
	{
		CGUIFont* font = nullptr;
		bool loaded = false;
		// Cases with file bytes pass through an image loader first; the others hand a converted
		// image straight to loadTexture, which reaches formats that the two file types here do not
		// cover.
		if (!c.file.empty())
			font = loadFile(c.name, c.file, &loaded);
		else
		{
			font = makeFont(c.name);
			loaded = font->loadTexture(toImage(ThreeGlyphs, c.format), c.name);
		}
		ASSERT_TRUE(loaded) << c.name;
		// The first glyph's corner is pixel (0, 0); pixel (1, 0) is only the lower-right sample.
		EXPECT_EQ(bankRectangles(*font), (std::vector<Rect>{{0, 0, 4, 7}, {5, 0, 10, 7}, {11, 0, 17, 7}})) << c.name;
		EXPECT_EQ(font->getSpriteBank()->getSprites().size(), 3u) << c.name;
		EXPECT_EQ(font->getSpriteBank()->getTextureCount(), 1u) << c.name;
		EXPECT_EQ(font->getLineHeight(), 7) << c.name;
		// Glyph widths grow by one per code: 32 gives 4, 33 gives 5 and 34 gives 6, on sprites 0,
		// 1 and 2.
		for (wchar_t code = 32; code <= 34; ++code)
		{
			const CGUIFont::SFontArea& area = font->getAreaFromCharacter(code);
			EXPECT_EQ(area.Width, 4 + (code - 32)) << c.name << " code " << int(code);
			EXPECT_EQ(area.SpriteNo, std::uint32_t(code - 32)) << c.name;
		}
	}
}

TEST_F(FontTest, MarkerAndBackgroundPixelsAreTransparentAndTheTextureIsFilteredNearest)
{
	// Set before the load, so that the texture made by it keeps its pixels for getData below.
	Driver->getTextureManager()->setFlags(Driver->getTextureManager()->getFlags() |
										  video::CTextureManager::EF_KEEP_CLIENT_DATA);
	CGUIFont* font = makeFont("font.tga");
	ASSERT_TRUE(font->loadTexture(toImage(ThreeGlyphs, video::A8R8G8B8), "font.tga"));
	boost::intrusive_ptr<video::ITexture> texture = font->getSpriteBank()->getTexture(0);
	ASSERT_TRUE(texture);
	EXPECT_EQ(texture->getName(), "font.tga");
	ASSERT_EQ(texture->getPixelFormat(), video::A8R8G8B8);
	ASSERT_NE(texture->getData(), nullptr);
	// Reads four bytes at a time and takes the rows as tightly packed, with the width of the
	// source image. The expected values are all zeros or all ones, so the byte order of the
	// machine does not matter.
	const auto pixel = [&](int x, int y) {
		std::uint32_t value;
		std::memcpy(&value, static_cast<const std::uint8_t*>(texture->getData()) + (y * ThreeGlyphs.Width + x) * 4, 4);
		return value;
	};
	EXPECT_EQ(pixel(0, 0), 0u) << "upper-left marker";
	EXPECT_EQ(pixel(1, 0), 0u) << "the lower-right sample, repainted as background";
	EXPECT_EQ(pixel(2, 0), 0u) << "background sample";
	EXPECT_EQ(pixel(4, 7), 0u) << "lower-right marker";
	EXPECT_EQ(pixel(4, 3), 0u) << "background";
	EXPECT_EQ(pixel(1, 1), 0xFFFFFFFFu) << "ink stays";
	EXPECT_EQ(texture->getMinFilter(), video::ETFT_NEAREST);
	EXPECT_EQ(texture->getMagFilter(), video::ETFT_NEAREST);
	// Passes when at least one of the two filter bits is set, so it shows that a filter change was
	// noted, not that both were.
	EXPECT_NE(texture->getDirtyFlags() & (video::ITexture::EDF_MIN_FILTER | video::ITexture::EDF_MAG_FILTER), 0);
}

// Loads a font with the mip map option on and then off. The texture must have its base level only
// in both rounds, and the option must afterwards hold the value it had before the load, so a font
// cannot change how later textures are made.
TEST(FontMipMaps, TheFontTextureGetsNoMipMapsAndTheOptionIsBackAsItWas)
{
	for (bool option : {true, false})
	{
		MipMapDriver* driver = new MipMapDriver();
		GUITestEnvironment environment(driver);
		driver->setOption(video::EVDO_CREATE_MIP_MAPS, option);
		CGUIFont* font = new CGUIFont(&environment, "font.png");
		ASSERT_TRUE(font->loadTexture(toImage(framedGlyphs(3, 6, 6), video::A8R8G8B8), "font.png"));
		EXPECT_EQ(font->getSpriteBank()->getTexture(0)->getLevelCount(), 1u);
		EXPECT_EQ(driver->getOption(video::EVDO_CREATE_MIP_MAPS), option);
		// The same image made while the option is on does get levels: the check above means something.
		if (option)
		{
			boost::intrusive_ptr<video::ITexture> plain =
				driver->getTextureManager()->addTexture("plain", toImage(framedGlyphs(3, 6, 6), video::A8R8G8B8));
			EXPECT_GT(plain->getLevelCount(), 1u);
		}
		font->drop();
		driver->drop();
	}
}

TEST_F(FontTest, ASurplusLowerRightMarkerStopsTheScanAndTheLoadFails)
{
	SFontImage image = framedGlyphs({4, 4}, 7);
	// Upper-left markers remain only at (0, 0), while lower-right markers stand at (4, 7) and (9,
	// 7). The first pair is complete, and the second lower-right marker has no partner.
	image.at(5, 0) = Background; // the second glyph loses its upper-left marker
	LogCapture log;
	CGUIFont* font = makeFont("surplus");
	EXPECT_FALSE(font->loadTexture(toImage(image, video::A8R8G8B8), "surplus"));
	EXPECT_TRUE(log.contains("Either no upper or lower corner pixels", ELL_ERROR)) << log.text();
	// The one complete pair is not kept: a failed load leaves no texture in the bank.
	EXPECT_EQ(font->getSpriteBank()->getTextureCount(), 0u);
}

TEST_F(FontTest, UnequalMarkerCountsLogAndLoadWhatPairsUp)
{
	SFontImage image = framedGlyphs({4, 4}, 7);
	// Column 9 is the separator right of the second glyph, so the stray marker covers no ink. It
	// makes three upper-left markers against two lower-right ones.
	image.at(9, 3) = UpperLeftMark; // a stray upper-left marker with no partner
	LogCapture log;
	CGUIFont* font = makeFont("stray");
	EXPECT_TRUE(font->loadTexture(toImage(image, video::R8G8B8), "stray"));
	EXPECT_TRUE(log.contains("The amount of upper corner pixels and the lower corner pixels is not equal", ELL_ERROR))
		<< log.text();
	// The second glyph still spans columns 5 to 9, so its width is 4. The stray marker got no
	// sprite, and unlike a surplus lower-right marker it does not fail the load.
	EXPECT_EQ(font->getAreaFromCharacter(L'!').Width, 4);
	EXPECT_EQ(font->getSpriteBank()->getSprites().size(), 2u);
}

TEST_F(FontTest, ImagesThatAreNoFontFailWithALogLine)
{
	struct BadCase
	{
		const char* name;
		boost::intrusive_ptr<video::CImage> image;
		const char* message;
	};
	SFontImage plain = framedGlyphs(1, 8, 8);
	// Wipes the whole image, including the sample pixels in the top row, so no pixel stands out as
	// a marker.
	plain.Pixels.assign(plain.Pixels.size(), Background);
	// The 2 x 2 image has no pixel (2, 0), where the background colour is sampled. The A8 image is
	// large enough but is refused for its format, with a message of its own.
	const BadCase cases[] = {
		{"no markers", toImage(plain, video::A8R8G8B8), "Either no upper or lower corner pixels"},
		{"too narrow for the colour pixels", new video::CImage(video::A8R8G8B8, core::dimension2d<int>(2, 2)),
		 "Either no upper or lower corner pixels"},
		{"a format the font does not scan", new video::CImage(video::A8, core::dimension2d<int>(8, 8)),
		 "CGUIFont::loadTexture : unsupported image type"},
	};
	for (const BadCase& c : cases)
	{
		// A new capture for each case, so a message logged by an earlier case cannot satisfy this
		// one.
		LogCapture log;
		CGUIFont* font = makeFont(c.name);
		EXPECT_FALSE(font->loadTexture(c.image, c.name)) << c.name;
		EXPECT_TRUE(log.contains(c.message, ELL_ERROR)) << c.name << "\n" << log.text();
	}

	LogCapture log;
	// Starts as true, so the expectation below holds only if the load really reported failure.
	bool loaded = true;
	loadFile("garbage.png", image_fixtures::Bytes{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, &loaded);
	EXPECT_FALSE(loaded);
	EXPECT_TRUE(log.contains("Could not load the font image", ELL_ERROR)) << log.text();
	// A null image must be refused with false, not dereferenced.
	EXPECT_FALSE(makeFont("no image")->loadTexture(nullptr, "no image"));
}

TEST_F(FontTest, ASecondFontOfAFileWhoseBankIsTakenFailsInsteadOfCrashing)
{
	// The sprite bank goes by the font's name. The first font takes the bank for "same.png", so a
	// second font of that name is constructed without one, and its load has to notice this before
	// it adds any sprite.
	CGUIFont* first = makeFont("same.png");
	ASSERT_NE(first->getSpriteBank(), nullptr);
	CGUIFont* second = makeFont("same.png");
	EXPECT_EQ(second->getSpriteBank(), nullptr);
	LogCapture log;
	EXPECT_FALSE(second->loadTexture(toImage(ThreeGlyphs, video::A8R8G8B8), "same.png"));
	EXPECT_TRUE(log.contains("no sprite bank", ELL_ERROR)) << log.text();
}

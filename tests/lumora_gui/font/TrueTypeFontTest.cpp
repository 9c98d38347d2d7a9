// TrueType fonts of DejaVu Sans through FreeType: glyph textures against FreeType's own
// rendering, advances, borders and tracking, measuring, the environment's face and font caches,
// texture names kept apart per font, and bad font files.
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/gui/CGUITTFace.h"
#include "lumora/gui/CGUITTFont.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_gui/GUIRig.h"
#include "lumora_gui/font/TrueTypeSupport.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A GUI rig with the font file already copied into its folder, so tests can ask the environment
// for it by name.
struct TTRig : GUIRig
{
	TTRig() { copyDejaVu(Dir, "DejaVuSans.ttf"); }
	CGUITTFont* font(std::uint32_t size, const char* name = "DejaVuSans.ttf") { return Env->getTTFont(name, size); }
	bool registered(const video::ITexture* texture) const
	{
		video::CTextureManager* textures = Driver->getTextureManager();
		const std::uint16_t id = textures->getId(texture->getName().c_str());
		// An id of 0xFFFF means the name is unknown. The pointer is compared as well, since
		// another texture could be registered under the same name.
		return id != 0xFFFF && textures->getTexture(id).get() == texture;
	}
};
} // namespace

TEST(TrueTypeFont, GlyphTexturesAreThePowerOfTwoAboveFreeTypesBitmapAndHoldItsCoverage)
{
	TTRig rig;
	ReferenceRasterizer reference;
	// A glyph whose bitmap is 16 wide or high: the side must be 32, not 16.
	unsigned long sixteen = 0;
	unsigned sixteenSize = 0;
	// Searches sizes 10 to 30 and the printable characters from 33 to 126 for a bitmap whose
	// longer side is exactly 16. Both loop conditions test the result, so the first match ends the
	// whole search.
	for (unsigned size = 10; size <= 30 && sixteen == 0; ++size)
		for (unsigned long c = 33; c < 127 && sixteen == 0; ++c)
		{
			const SReferenceGlyph g = reference.render(c, size);
			if (std::max(g.Width, g.Rows) == 16)
				sixteen = c, sixteenSize = size;
		}
	// Without such a glyph the exact power of two would go untested, so the test stops here.
	ASSERT_NE(sixteen, 0u);

	struct Case
	{
		unsigned long c;
		unsigned size;
	};
	const Case kCases[] = {{'H', 12}, {'g', 20}, {'W', 9}, {'.', 14}, {sixteen, sixteenSize}};
	for (const Case& c : kCases)
	{
		SCOPED_TRACE(std::to_string(c.c) + " at " + std::to_string(c.size));
		CGUITTFont* font = rig.font(c.size);
		ASSERT_NE(font, nullptr);
		const SReferenceGlyph expected = reference.render(c.c, c.size);
		const std::uint32_t index = font->getGlyphByValue(std::uint32_t(c.c));
		const CGUITTGlyph* glyph = font->getGlyph(index);
		ASSERT_NE(glyph, nullptr);
		EXPECT_TRUE(glyph->Cached);
		EXPECT_EQ(glyph->Width, expected.Width);
		EXPECT_EQ(glyph->Height, expected.Rows);
		EXPECT_EQ(glyph->Left, expected.Left);
		EXPECT_EQ(glyph->Top, expected.Top);
		// The side is the first power of two strictly greater than the longer edge: 15 gives 16,
		// but 16 gives 32.
		std::int32_t side = 1;
		while (side <= std::max(expected.Width, expected.Rows))
			side *= 2;
		EXPECT_EQ(glyph->TexWidth, side);
		EXPECT_EQ(glyph->TexHeight, side);
		if (c.c == sixteen)
		{
			EXPECT_EQ(side, 32);
		}
		// Compares the stored coverage byte by byte with FreeType's own rendering of the same
		// character and size.
		EXPECT_EQ(std::vector<unsigned char>(glyph->Image.begin(), glyph->Image.end()), expected.Coverage);
		ASSERT_TRUE(glyph->Tex);
		EXPECT_EQ(glyph->Tex->getWidth(), std::uint32_t(side));
		EXPECT_FALSE(glyph->Tex16) << "a glyph that renders anti-aliased has no monochrome texture";
	}
}

TEST(TrueTypeFont, AdvancesFollowTheGlyphOrTheRulesForCharactersWithoutOne)
{
	TTRig rig;
	CGUITTFont* font = rig.font(12);
	ASSERT_NE(font, nullptr);
	// A code point without a glyph maps to index 0, which is how FreeType reports a missing
	// character.
	const std::uint32_t missing = 0x2FFF0;
	ASSERT_EQ(font->getGlyphByValue(missing), 0u) << "DejaVu Sans has no such character";
	const CGUITTGlyph* a = font->getGlyph(font->getGlyphByValue('A'));
	ASSERT_NE(a, nullptr);
	for (std::int32_t tracking : {0, 2})
	{
		SCOPED_TRACE(tracking);
		font->setTracking(tracking);
		font->setSpaceWidth(0);
		// A space width of 0 means that none is set, so half of size 12 is used and tracking is
		// added: 6, then 8 with a tracking of 2.
		EXPECT_EQ(font->getAdvance(' '), tracking + 6) << "a space has no width: half the size";
		font->setSpaceWidth(4);
		// A space width that was set is used as it is, without tracking.
		EXPECT_EQ(font->getAdvance(' '), 4);
		// A character without a glyph advances by the full size plus tracking, 12 or 14, while the
		// control code 7 advances by nothing.
		EXPECT_EQ(font->getAdvance(missing), tracking + 12);
		EXPECT_EQ(font->getAdvance(7), 0);
		// The advance is the right edge of the bitmap, left offset plus width, and not the advance
		// stored in the font.
		EXPECT_EQ(font->getAdvance('A'), a->Left + a->Width + tracking);
	}
	font->setTracking(-3);
	EXPECT_EQ(font->getTracking(), 0);
	// The loop left a space width of 4, and clearing it brings back the 6 pixels counted in the
	// next line. The negative tracking was stored as 0 and adds nothing.
	font->setSpaceWidth(0);
	EXPECT_EQ(font->getDimension(L"A A").Width, 2 * (a->Left + a->Width) + 6);
	EXPECT_EQ(font->getDimension(L"A\nA").Height, 12) << "line breaks are not interpreted";
	EXPECT_EQ(font->getDimension("A\xC3\xA9").Width, font->getDimension(L"A\u00e9").Width) << "UTF-8 and wide agree";
	EXPECT_EQ(font->getDimension(L"").Width, 0);
	// One pixel past the first advance falls in the second character, which has index 1.
	EXPECT_EQ(font->getCharacterFromPos(L"AAA", a->Left + a->Width + 1), 1);
	EXPECT_EQ(font->getCharacterFromPos(L"AAA", 1000), -1);
	EXPECT_EQ(font->getHeight(L"A"), a->Height);
	EXPECT_EQ(font->getHeight(L" "), 0) << "a space's glyph has no rows";
	EXPECT_EQ(font->getHeight(L""), 0);
}

TEST(TrueTypeFont, BordersAreStoredInSixtyFourthsAndDrawnUnderTheFill)
{
	TTRig rig;
	CGUITTFont* font = rig.font(12);
	ASSERT_NE(font, nullptr);
	font->setBorder(2, video::SColor(255, 0, 0, 255));
	// The border is given relative to the size: 2 * 12 = 24 sixty-fourths of a pixel.
	EXPECT_EQ(font->getBorderGlyph(1)->Border, 24);
	EXPECT_EQ(font->getBorderGlyph(std::uint32_t(font->getFace()->getGlyphCount()))->Border, 24) << "every border glyph";

	CGUITTFont direct(rig.Driver);
	// attach takes the border already in sixty-fourths, so 24 is passed here where setBorder was
	// given 2.
	ASSERT_TRUE(direct.attach(font->getFace(), 12, 24, video::SColor(255, 0, 0, 255)));
	EXPECT_EQ(direct.getBorderGlyph(1)->Border, 24);

	// Two pixels of emboldening (8 x 14 sixty-fourths), drawn through the UTF-8 form.
	font = rig.font(14);
	font->setBorder(8, video::SColor(255, 0, 0, 255));
	const std::uint32_t index = font->getGlyphByValue('H');
	const CGUITTGlyph* border = font->getBorderGlyph(index);
	EXPECT_TRUE(border->Cached);
	EXPECT_GT(border->Width, font->getGlyph(index)->Width) << "emboldened";
	// Clears earlier records, so that the two expected below come from this one draw call.
	rig.Recorder.clear();
	font->draw("H", Rect(10, 10, 100, 40), video::SColor(255, 255, 255, 255));
	ASSERT_EQ(rig.Recorder.Records.size(), 2u) << "the border glyph, then the glyph";
	EXPECT_EQ(rig.Recorder.Records[0].Call.Texture, border->Tex.get());
	EXPECT_EQ(rig.Recorder.Records[1].Call.Texture, font->getGlyph(index)->Tex.get());
	// The baseline lies one font size below the top of the rectangle, at 10 + 14, and the glyph's
	// top offset is measured upwards from it.
	EXPECT_EQ(rig.Recorder.Records[1].Call.Destination.UpperLeftCorner,
			  core::position2d<std::int32_t>(10 + font->getGlyph(index)->Left, 10 + 14 - font->getGlyph(index)->Top));
}

TEST(TrueTypeFont, SizesShareAFaceThatGoesWithItsLastFont)
{
	TTRig rig;
	CGUITTFont* small = rig.font(12);
	// The file in the folder is spelled differently, so this works on a case-sensitive file system
	// only because the first font has already cached the face.
	CGUITTFont* large = rig.font(20, "DEJAVUSANS.ttf");
	ASSERT_NE(small, nullptr);
	ASSERT_NE(large, nullptr) << "the face is found under the lower-cased key";
	EXPECT_NE(small, large);
	EXPECT_EQ(small->getFace(), large->getFace());
	EXPECT_EQ(rig.font(12), small);
	EXPECT_EQ(rig.Env->getTTFont("DejaVuSANS.TTF", 12), small) << "cached under the lower-cased key";

	EXPECT_FALSE(rig.Env->removeTTFontFace("DEJAVUSANS.TTF")) << "in use, whatever the case";
	// No font of size 14 was ever made, so there is nothing to remove.
	EXPECT_FALSE(rig.Env->removeTTFont("DejaVuSans.ttf", 14));
	EXPECT_TRUE(rig.Env->removeTTFont("DejaVuSans.ttf", 12));
	EXPECT_FALSE(rig.Env->removeTTFontFace("dejavusans.ttf")) << "the 20-pixel font still uses it";
	// Removing the last font also releases the shared face, which is why the explicit removal that
	// follows finds nothing.
	EXPECT_TRUE(rig.Env->removeTTFont("DejaVuSans.TTF", 20));
	EXPECT_FALSE(rig.Env->removeTTFontFace("dejavusans.ttf")) << "the last font took the face with it";
}

TEST(TrueTypeFont, OnlyFilesHeldInMemoryLoadAndBadBytesCacheNothing)
{
	TTRig rig;
	LogCapture log;
	std::string bytes = dejaVuBytes();
	// The memory file is built on the string's buffer, so the string has to outlive it.
	io::IReadFile* memory = io::createMemoryReadFile(bytes.data(), int(bytes.size()), "Memory.ttf", false);
	CGUITTFont* font = rig.Env->getTTFont(memory, 16);
	ASSERT_NE(font, nullptr);
	EXPECT_GT(font->getDimension(L"Hello").Width, 0);
	// A font made from a file object is removed by the same file and size, so the file is dropped
	// only afterwards.
	EXPECT_TRUE(rig.Env->removeTTFont(memory, 16));
	memory->drop();

	io::IReadFile* disk = rig.Env->getFileSystem()->createAndOpenFile("DejaVuSans.ttf");
	ASSERT_NE(disk, nullptr);
	ASSERT_FALSE(disk->isInMemory());
	// An opened disk file is refused, although the same font loads when the environment is asked
	// for it by name.
	EXPECT_EQ(rig.Env->getTTFont(disk, 16), nullptr);
	disk->drop();

	// One input is no font at all, and the other is a real font cut off after 300 bytes. Both are
	// written under one name, so anything cached from the first would affect the second.
	const std::string kBad[] = {std::string(4000, 'x'), bytes.substr(0, 300)};
	for (const std::string& bad : kBad)
	{
		log.clear();
		rig.Dir.write("bad.ttf", bad);
		EXPECT_EQ(rig.Env->getTTFont("bad.ttf", 12), nullptr);
		EXPECT_TRUE(log.contains("bad.ttf")) << log.text();
		EXPECT_FALSE(rig.Env->removeTTFontFace("bad.ttf")) << "nothing cached";
	}
	EXPECT_EQ(rig.Env->getTTFont("absent.ttf", 12), nullptr);
}

TEST(TrueTypeFont, FontsKeepTheirOwnGlyphTexturesAndClearOnlyTheirOwn)
{
	TTRig rig;
	rig.Dir.write("Second.ttf", dejaVuBytes());
	// The second font differs from the first only in size and the third only in file name. A
	// texture name that left out either would make two of them collide.
	CGUITTFont* fonts[] = {rig.font(12), rig.font(20), rig.font(12, "Second.ttf")};
	const CGUITTGlyph* glyphs[3];
	for (int i = 0; i < 3; ++i)
	{
		ASSERT_NE(fonts[i], nullptr);
		glyphs[i] = fonts[i]->getGlyph(fonts[i]->getGlyphByValue('A'));
		ASSERT_TRUE(glyphs[i]->Tex);
	}
	EXPECT_NE(glyphs[0]->Tex->getName(), glyphs[1]->Tex->getName());
	EXPECT_NE(glyphs[0]->Tex->getName(), glyphs[2]->Tex->getName());
	// These references keep the textures alive, so the later checks ask only whether the manager
	// still lists them.
	const boost::intrusive_ptr<video::ITexture> other = glyphs[2]->Tex;
	const boost::intrusive_ptr<video::ITexture> larger = glyphs[1]->Tex;
	// The name is copied before clearGlyphs, because the glyph and its texture cannot be relied on
	// after that call.
	const core::stringc own = glyphs[0]->Tex->getName();
	fonts[0]->clearGlyphs();
	EXPECT_EQ(rig.Driver->getTextureManager()->getId(own.c_str()), 0xFFFF) << "its own textures are removed";
	EXPECT_TRUE(rig.registered(other.get()));
	EXPECT_TRUE(rig.registered(larger.get()));
	// Clearing empties the glyph table itself, so a glyph is not rendered again on request.
	EXPECT_EQ(fonts[0]->getGlyph(1), nullptr);
}

TEST(TrueTypeFont, AGlyphLargerThanTheLargestTextureStaysEmptyAndDrawsNothing)
{
	TTRig rig;
	LogCapture log;
	// The limit is lowered before the font is made. A "W" at size 2000 needs far more than 256
	// pixels, so its texture cannot be created.
	rig.Driver->setMaxTextureSize(core::dimension2d<int>(256, 256));
	CGUITTFont* font = rig.font(2000);
	ASSERT_NE(font, nullptr);
	const CGUITTGlyph* glyph = font->getGlyph(font->getGlyphByValue('W'));
	// The font and the glyph entry still exist; only the two textures are absent, and drawing has
	// to cope with that.
	ASSERT_NE(glyph, nullptr);
	EXPECT_FALSE(glyph->Tex);
	EXPECT_FALSE(glyph->Tex16);
	EXPECT_TRUE(log.contains("larger than the largest texture")) << log.text();
	rig.Recorder.clear();
	font->draw(L"W", Rect(0, 0, 100, 100), video::SColor(255, 255, 255, 255));
	EXPECT_TRUE(rig.Recorder.Records.empty());
}

// TrueType text and images on Mesa's OpenGL ES 1.1 driver in an 8-bit pbuffer: "Hello" against
// FreeType rasters made here, borders under the fill, text drawn into a render-target texture,
// and an image's texels.
#include <gtest/gtest.h>

#include "fixtures/GUITestEnvironment.h"
#include "lumora/gui/CGUITTFace.h"
#include "lumora/gui/CGUITTFont.h"
#include "lumora/gui/IGUIImage.h"
#include "lumora/io/IReadFile.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_gui/font/TrueTypeSupport.h"
#include "lumora_gui/pixels/GLPixelRig.h"

using namespace gui_pixels;
using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Serves as the raster size for both the font and the FreeType reference, and as the distance from
// the top of the text to its baseline.
constexpr unsigned kTextSize = 16;
const video::SColor kTextWhite(255, 255, 255, 255);

// DejaVu Sans at 16 pixels over the rig's driver.
struct TextRig : GLRig
{
	// The face is loaded even when the rig is not ready, so the destructor can drop it
	// unconditionally. The font needs the driver and stays null without one.
	TextRig()
	{
		Bytes = dejaVuBytes();
		io::IReadFile* file = io::createMemoryReadFile(Bytes.data(), int(Bytes.size()), "DejaVuSans.ttf", false);
		Face = new CGUITTFace();
		EXPECT_TRUE(Face->load(file));
		file->drop();
		if (Ready)
		{
			Font = new CGUITTFont(Driver);
			EXPECT_TRUE(Font->attach(Face, kTextSize));
		}
	}
	// This body runs before the base rig's destructor, so the font is released while its driver
	// still exists.
	~TextRig()
	{
		if (Font != nullptr)
			Font->drop();
		Face->drop();
	}
	// A black frame with the text drawn at (x, y) in the colour.
	std::vector<std::uint8_t> drawn(const wchar_t* text, int x, int y, video::SColor colour = kTextWhite)
	{
		// Over black, white text leaves its coverage directly in each colour channel, which is
		// what the comparisons below rely on. The driver must exist, so tests assert Ready before
		// calling this.
		Driver->setClearColor(video::SColor(0, 0, 0, 255));
		begin();
		Font->draw(text, Rect(x, y, kWidth, kHeight), colour);
		return finish();
	}
	std::string Bytes;
	CGUITTFace* Face = nullptr;
	CGUITTFont* Font = nullptr;
};

// One channel is enough for white text on black, where all three are equal.
int redOf(const std::uint8_t* p) { return p[0]; }
} // namespace

TEST(TrueTypePixels, HelloMatchesFreeTypesRastersAtTheAdvancesPositions)
{
	TextRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	ReferenceRasterizer reference;
	const int x0 = 10, y0 = 20;
	const std::vector<std::uint8_t> rgba = rig.drawn(L"Hello", x0, y0);
	int pen = x0, compared = 0, off = 0;
	for (const wchar_t c : std::wstring(L"Hello"))
	{
		const SReferenceGlyph glyph = reference.render(c, kTextSize);
		// Left counts rightwards from the pen and Top upwards from the baseline, which lies
		// kTextSize below y0. A glyph with a Top of 12 would start at row 20 + 16 - 12 = 24.
		const int left = pen + glyph.Left, top = y0 + int(kTextSize) - glyph.Top;
		for (int y = 0; y < glyph.Rows; ++y)
			for (int x = 0; x < glyph.Width; ++x)
			{
				const int expected = glyph.Coverage[std::size_t(y * glyph.Width + x)];
				const int got = redOf(rig.pixel(rgba, left + x, top + y));
				// The reference returns an empty glyph when FreeType fails, and its loops then
				// compare nothing; the count checked at the end catches that.
				++compared;
				off += std::abs(got - expected) > 3;
			}
		// The pen moves by the font's own advance, so the test also requires the drawn spacing to
		// agree with getAdvance().
		pen += rig.Font->getAdvance(std::uint32_t(c));
	}
	EXPECT_GT(compared, 200);
	EXPECT_EQ(off, 0) << "pixels more than 3 away from FreeType's coverage";
	EXPECT_EQ(redOf(rig.pixel(rgba, pen + 3, y0 + 8)), 0) << "nothing past the last advance";
}

TEST(TrueTypePixels, BorderGlyphsLieUnderTheFill)
{
	TextRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	// Attaches the face again at a larger size than the rig's 16, which makes the baseline offset
	// 40 in the positions below.
	ASSERT_TRUE(rig.Font->attach(rig.Face, 40));
	rig.Font->setBorder(4, video::SColor(255, 0, 0, 255)); // 160 sixty-fourths: about three pixels
	const int x0 = 20, y0 = 20;
	const std::vector<std::uint8_t> rgba = rig.drawn(L"l", x0, y0);
	const std::uint32_t index = rig.Font->getGlyphByValue('l');
	const CGUITTGlyph* fill = rig.Font->getGlyph(index);
	const CGUITTGlyph* border = rig.Font->getBorderGlyph(index);
	ASSERT_GT(border->Width, fill->Width);
	// The border bitmap is larger than the fill, so it moves left and up by half the difference to
	// stay centred: a border 10 wide around a fill 4 wide starts 3 pixels further left. Each
	// bitmap's own Left and Top then apply.
	const int fillX = x0 + fill->Left, fillY = y0 + 40 - fill->Top;
	const int borderX = x0 - (border->Width - fill->Width) / 2 + border->Left;
	const int borderY = y0 - (border->Height - fill->Height) / 2 + 40 - border->Top;
	// Positions outside a bitmap count as uncovered, so every pixel of the frame can be looked up
	// in both glyphs.
	auto coverage = [](const CGUITTGlyph* g, int x, int y) {
		return x < 0 || y < 0 || x >= g->Width || y >= g->Height ? 0 : int(g->Image[std::size_t(y * g->Width + x)]);
	};
	int white = 0, red = 0;
	for (int y = 0; y < kHeight; ++y)
		for (int x = 0; x < kWidth; ++x)
		{
			const int f = coverage(fill, x - fillX, y - fillY), b = coverage(border, x - borderX, y - borderY);
			const std::uint8_t* p = rig.pixel(rgba, x, y);
			// Only pixels with full or no fill coverage are judged. Partly covered edges mix the
			// two colours and would not allow an exact match.
			if (f == 255)
			{
				++white;
				EXPECT_EQ(describe(p), "255 255 255") << x << "," << y << ": the fill lies over the border";
			}
			else if (f == 0 && b == 255)
			{
				++red;
				EXPECT_EQ(describe(p), "255 0 0") << x << "," << y << ": the border alone";
			}
		}
	// Without these minimums the test would pass if neither kind of pixel were ever found.
	EXPECT_GT(white, 10);
	EXPECT_GT(red, 10);
}

TEST(TrueTypePixels, TextDrawnIntoATextureReadsBackTheSameWhenThatTextureIsDrawn)
{
	TextRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	video::CTextureManager* textures = rig.Driver->getTextureManager();
	boost::intrusive_ptr<video::CImage> black(new video::CImage(video::A8R8G8B8, core::dimension2d<int>(64, 32)));
	black->fill(video::SColor(0, 0, 0, 255));
	// Set before addTexture() so that it applies when the texture is made. With nearest filtering
	// and a one-to-one draw, each texel lands on one pixel unmixed.
	rig.Driver->setOption(video::EVDO_CREATE_MIP_MAPS, false);
	boost::intrusive_ptr<video::ITexture> target = textures->addTexture("text target", black);
	ASSERT_TRUE(target);
	target->setMinFilter(video::ETFT_NEAREST);
	target->setMagFilter(video::ETFT_NEAREST);
	rig.Font->drawInTexture(L"Hi", target, Rect(2, 4, 64, 32), kTextWhite);

	rig.Driver->setClearColor(video::SColor(0, 0, 0, 255));
	rig.begin();
	video::C2DDriver::draw2DImage(rig.Driver, target, core::position2d<std::int32_t>(40, 30), Rect(0, 0, 64, 32), nullptr,
								  kTextWhite, false);
	const std::vector<std::uint8_t> viaTexture = rig.finish();
	// The texture was placed at (40, 30) and its text at (2, 4) inside it, so the direct drawing
	// starts at (42, 34) to line up.
	const std::vector<std::uint8_t> direct = rig.drawn(L"Hi", 42, 34);
	int inked = 0, off = 0;
	for (int y = 30; y < 62; ++y)
		for (int x = 40; x < 104; ++x)
		{
			// The glyphs blended into the opaque target leave alpha 1 - a + a^2 there, and the 2D
			// driver's image material blends by the texture's alpha even without the alpha switch.
			const int ink = redOf(rig.pixel(direct, x, y));
			const double a = ink / 255.0;
			// The target holds the ink already blended over black, and drawing it multiplies that
			// by the stored alpha. Ink of 128 gives a of about 0.502 and an alpha of 0.75, so 96
			// is wanted; 0 and 255 stay unchanged.
			const int want = int(ink * (1 - a + a * a) + 0.5);
			inked += ink > 0;
			// The counter rises at every mismatch, but only the first ten are printed.
			if (std::abs(redOf(rig.pixel(viaTexture, x, y)) - want) > 3 && off++ < 10)
				ADD_FAILURE() << x << "," << y << " want " << want << " got " << redOf(rig.pixel(viaTexture, x, y));
		}
	EXPECT_GT(inked, 20);
	EXPECT_EQ(off, 0);
}

TEST(TrueTypePixels, AnImageReadsBackItsTexelsWhereItWasPlaced)
{
	GLRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	GUITestEnvironment environment(rig.Driver);
	boost::intrusive_ptr<video::CImage> texels(new video::CImage(video::A8R8G8B8, core::dimension2d<int>(4, 4)));
	// Red changes with the column and green with the row, so swapped axes, flipped rows or
	// exchanged channels all show. Texel (1, 2) is 60, 110, 200. Full alpha keeps the values exact
	// under blending.
	auto texel = [](int x, int y) { return video::SColor(std::uint32_t(40 * x + 20), std::uint32_t(50 * y + 10), 200, 255); };
	std::uint8_t* bytes = static_cast<std::uint8_t*>(texels->getData());
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
		{
			// A8R8G8B8 holds its bytes in that order.
			std::uint8_t* p = bytes + y * texels->getPitch() + x * 4;
			const video::SColor c = texel(x, y);
			p[0] = 255, p[1] = std::uint8_t(c.getRed()), p[2] = std::uint8_t(c.getGreen()), p[3] = std::uint8_t(c.getBlue());
		}
	rig.Driver->setOption(video::EVDO_CREATE_MIP_MAPS, false);
	boost::intrusive_ptr<video::ITexture> texture = rig.Driver->getTextureManager()->addTexture("texels", texels);
	ASSERT_TRUE(texture);
	texture->setMinFilter(video::ETFT_NEAREST);
	texture->setMagFilter(video::ETFT_NEAREST);
	environment.addImage(texture, core::position2d<std::int32_t>(50, 60));
	rig.begin();
	environment.drawAll();
	const std::vector<std::uint8_t> rgba = rig.finish();
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
		{
			// The image was added at (50, 60) and is drawn unscaled, so texel (x, y) belongs at
			// that offset.
			const std::uint8_t* got = rig.pixel(rgba, 50 + x, 60 + y);
			const video::SColor want = texel(x, y);
			EXPECT_EQ(describe(got), std::to_string(want.getRed()) + " " + std::to_string(want.getGreen()) + " " +
										 std::to_string(want.getBlue()))
				<< x << "," << y;
		}
}

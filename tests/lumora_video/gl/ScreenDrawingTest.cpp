// Textures loaded by name, 2D images and rectangles, immediate lines and screenshots on Mesa; the
// expected pixels are worked out from the texels and colours the test gives.
#include <cstdio>
#include <fstream>
#include <string>

#include <GLES/gl.h>

#include "fixtures/ImageFixtures.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;
using image_fixtures::Bytes;
using Rect = core::rect<std::int32_t>;
using Point = core::position2d<std::int32_t>;

namespace
{
// The three channels differ, so a swapped channel would show. The checks repeat these numbers as
// the literals 40, 80, 120.
const SColor kBackground(40, 80, 120, 255);

// PVRTC 4 bpp words of one opaque block whose every texel is colour A (modulation 0).
std::uint32_t opaqueColourA(std::uint32_t r5, std::uint32_t g5, std::uint32_t b4)
{
	// Colour A takes the low half-word: opaque flag in bit 15, five bits of red and of green, four
	// of blue, and bit 0 left clear for the plain modulation mode.
	const std::uint32_t a = 0x8000 | (r5 << 10) | (g5 << 5) | (b4 << 1);
	// Colour B has a fifth blue bit, filled by repeating the top one. For (0, 31, 15) A is 0x83FE
	// and B is 0x83FF, so the word returned is 0x83FF83FE.
	const std::uint32_t b = 0x8000 | (r5 << 10) | (g5 << 5) | ((b4 << 1) | (b4 >> 3));
	return a | (b << 16);
}

// Builds eight bytes a block: four of modulation data, then the colour word with its low byte
// first. The modulation bytes stay zero, which selects colour A. PVRTC mixes the colours of
// neighbouring blocks, so giving all blocks the same word keeps the decoded picture one flat
// colour.
Bytes pvrtcBlocks(std::uint32_t blocks, std::uint32_t colours)
{
	Bytes data(blocks * 8, 0);
	for (std::uint32_t i = 0; i < blocks; ++i)
		for (int k = 0; k < 4; ++k)
			data[i * 8 + 4 + k] = static_cast<std::uint8_t>(colours >> (8 * k));
	return data;
}

// A DXT colour block of one RGB565 colour (index 0 everywhere).
Bytes dxtColourBlock(std::uint16_t colour)
{
	// Low byte first, then a second colour of 0 and four index bytes of 0. Index 0 means the first
	// colour whichever way the two colours compare.
	return {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8), 0, 0, 0, 0, 0, 0};
}

// Reads one pixel from a three-byte RGB image, stepping rows by the pitch because rows may be
// padded. Alpha is filled in as 255 to give nearColor four channels. The caller keeps x and y
// inside the image.
std::array<std::uint8_t, 4> shotPixel(const CImage& image, int x, int y)
{
	const std::uint8_t* p = static_cast<const std::uint8_t*>(image.getData()) + y * image.getPitch() + x * 3;
	return {p[0], p[1], p[2], 255};
}

// Keeps the picture as a PNG in the tests' working folder of the build tree, for a reviewer.
void keepAsPng(const CImage& image, const char* name)
{
	std::vector<Bytes> rows;
	const core::dimension2d<int> size = image.getDimension();
	for (int y = 0; y < size.Height; ++y)
	{
		const std::uint8_t* row = static_cast<const std::uint8_t*>(image.getData()) + y * image.getPitch();
		// Copies only the Width * 3 bytes of pixels, so padding at the end of a row stays out of
		// the PNG.
		rows.emplace_back(row, row + size.Width * 3);
	}
	const Bytes png = image_fixtures::png(size.Width, size.Height, 8, 2, rows);
	std::ofstream(std::string(KESTRANE_TEST_OUTPUT_DIR) + "/" + name, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

class ScreenDrawingTest : public GL2DDriverTest
{
protected:

	// Puts the bytes in the device's file list first, since the texture manager finds them by
	// name. Returns null when loading fails, so callers assert on the result before drawing.
	boost::intrusive_ptr<ITexture> load(const char* name, const Bytes& file)
	{
		Device.Files->add(name, file);
		boost::intrusive_ptr<ITexture> texture = Driver->getTextureManager()->getTexture(name);
		// Texels land whole on pixels.
		if (texture)
		{
			texture->setMinFilter(ETFT_NEAREST);
			texture->setMagFilter(ETFT_NEAREST);
		}
		return texture;
	}

	// Takes the screenshot, and also writes it out when a name is given. A null image is passed on
	// for the caller to assert.
	boost::intrusive_ptr<CImage> shoot(const char* keepAs)
	{
		boost::intrusive_ptr<CImage> image = Driver->createScreenShot();
		if (image && keepAs != nullptr)
			keepAsPng(*image, keepAs);
		return image;
	}
};
} // namespace

// OpenGL reads pixels back bottom row first, so finding the images at their drawn y positions
// shows that the screenshot was turned top row first.
TEST_F(ScreenDrawingTest, TexturesLoadedByNameDrawTheirTexelsAndTheScreenshotReadsThemBackTopRowFirst)
{
	LogCapture log;
	// Top row: opaque red, then green with alpha 128. Bottom row: opaque blue, then white with
	// alpha 0, which would show up plainly if its alpha were ignored.
	const Bytes pngFile = image_fixtures::png(2, 2, 8, 6, {{255, 0, 0, 255, 0, 255, 0, 128}, {0, 0, 255, 255, 255, 255, 255, 0}});
	auto png = load("alpha.png", pngFile);
	auto plain = load("plain.pvr", image_fixtures::pvr(2, 2, 0, 0x12, {10, 20, 30, 255, 40, 50, 60, 255, 70, 80, 90, 255,
																	  100, 110, 120, 255}));
	auto pvrtc = load("blocks.pvr", image_fixtures::pvr(8, 8, 0, 0x8019, pvrtcBlocks(4, opaqueColourA(0, 31, 15))));
	image_fixtures::SDds dxt5;
	dxt5.FourCC = "DXT5";
	// The alpha half of the block: end points 255 and 0 with all indices 0, so the 16 texels take
	// the first end point and are opaque.
	Bytes dxt5Data = {255, 0, 0, 0, 0, 0, 0, 0};
	const Bytes green = dxtColourBlock(0x07E0);
	dxt5Data.insert(dxt5Data.end(), green.begin(), green.end());
	auto dds5 = load("dxt5.dds", image_fixtures::dds(dxt5, dxt5Data));
	ASSERT_TRUE(png && plain && pvrtc && dds5) << log.text();
	EXPECT_TRUE(log.contains("is not a supported texture pixel format; using R8G8B8A8 instead")) << log.text();

	clear(kBackground);
	Driver->beginScene2D();
	// Only this image is drawn with blending on, as it is the one whose alpha varies.
	Driver2D->draw2DImage(png, Point(4, 4), Rect(0, 0, 2, 2), nullptr, SColor(0xFFFFFFFFu), true);
	Driver2D->draw2DImage(plain, Point(10, 4), Rect(0, 0, 2, 2), nullptr, SColor(0xFFFFFFFFu), false);
	Driver2D->draw2DImage(pvrtc, Point(20, 4), Rect(0, 0, 8, 8), nullptr, SColor(0xFFFFFFFFu), false);
	Driver2D->draw2DImage(dds5, Point(40, 4), Rect(0, 0, 4, 4), nullptr, SColor(0xFFFFFFFFu), false);
	Driver->endScene2D();
	boost::intrusive_ptr<CImage> image = shoot("screen-textures.png");
	ASSERT_TRUE(image);
	EXPECT_EQ(image->getFormat(), R8G8B8);
	EXPECT_EQ(image->getDimension(), core::dimension2d<int>(W, H));

	// With a = 0.502 the half-transparent green over the background comes to 40 * 0.498 = 20 red,
	// 128 + 40 = 168 green and 120 * 0.498 = 60 blue. The tolerance of 2 absorbs rounding in the
	// blend.
	const float a = 128.0f / 255.0f;
	EXPECT_TRUE(nearColor(shotPixel(*image, 4, 4), 255, 0, 0));
	EXPECT_TRUE(nearColor(shotPixel(*image, 5, 4), int(40 * (1 - a) + 0.5f), int(255 * a + 80 * (1 - a) + 0.5f),
						  int(120 * (1 - a) + 0.5f), 2));
	EXPECT_TRUE(nearColor(shotPixel(*image, 4, 5), 0, 0, 255));
	EXPECT_TRUE(nearColor(shotPixel(*image, 5, 5), 40, 80, 120)) << "alpha 0 leaves the background";
	EXPECT_TRUE(nearColor(shotPixel(*image, 10, 4), 10, 20, 30));
	EXPECT_TRUE(nearColor(shotPixel(*image, 11, 4), 40, 50, 60));
	EXPECT_TRUE(nearColor(shotPixel(*image, 10, 5), 70, 80, 90));
	EXPECT_TRUE(nearColor(shotPixel(*image, 11, 5), 100, 110, 120));
	for (int y = 4; y < 12; ++y)
		for (int x = 20; x < 28; ++x)
			EXPECT_TRUE(nearColor(shotPixel(*image, x, y), 0, 255, 255)) << x << "," << y;
	// Walks the diagonal (40, 4) to (43, 7), which touches each row and each column of the 4 x 4
	// block once.
	for (int y = 4; y < 8; ++y)
		EXPECT_TRUE(nearColor(shotPixel(*image, 40 + y - 4, y), 0, 255, 0)) << "DXT5 decoded to RGBA";
	EXPECT_TRUE(nearColor(shotPixel(*image, 2, 2), 40, 80, 120));
}

TEST_F(ScreenDrawingTest, ADxt1TextureThisGLRefusesCompressedIsDecodedAndShowsItsBlockColour)
{
	// Mesa's OpenGL ES 1.1 names GL_EXT_texture_compression_dxt1 but refuses its formats.
	LogCapture log;
	// 0x07E0 sets just the six green bits of RGB565, so the block is pure green.
	auto dxt1 = load("dxt1.dds", image_fixtures::dds(image_fixtures::SDds(), dxtColourBlock(0x07E0)));
	ASSERT_TRUE(dxt1) << log.text();
	// Falling back to five bits a channel costs nothing here: 0 and 255 both survive it, so the
	// expected colour is still exact.
	EXPECT_TRUE(log.contains("COMPRESSED_RGBA_S3TC_DXT1 is not a supported texture pixel format; using R5G5B5A1 instead"))
		<< log.text();
	clear(kBackground);
	Driver->beginScene2D();
	Driver2D->draw2DImage(dxt1, Point(8, 8), Rect(0, 0, 4, 4), nullptr, SColor(0xFFFFFFFFu), false);
	Driver->endScene2D();
	boost::intrusive_ptr<CImage> image = shoot("screen-dxt1.png");
	ASSERT_TRUE(image);
	for (int y = 8; y < 12; ++y)
		for (int x = 8; x < 12; ++x)
			EXPECT_TRUE(nearColor(shotPixel(*image, x, y), 0, 255, 0)) << x << "," << y;
	// The first pixel right of the image is still background, so the four texels cover exactly
	// four pixels.
	EXPECT_TRUE(nearColor(shotPixel(*image, 12, 8), 40, 80, 120));
}

TEST_F(ScreenDrawingTest, RectanglesBlendTheirCornerColoursAndAReversedSourceStillDrawsForward)
{
	// One row of two texels, yellow then cyan; being different, they reveal which way the row is
	// drawn.
	auto texture = load("two.png", image_fixtures::png(2, 1, 8, 2, {{255, 255, 0, 0, 255, 255}}));
	ASSERT_TRUE(texture);
	clear(SColor(0, 0, 0, 255));
	Driver->beginScene2D();
	// Top corners red, bottom corners blue, half transparent at the bottom.
	Driver2D->draw2DRectangle(Rect(0, 0, 64, 32), SColor(255, 0, 0, 255), SColor(0, 0, 255, 128),
							  SColor(255, 0, 0, 255), SColor(0, 0, 255, 128), nullptr);
	// Source right to left: yellow lands on the right.
	Driver2D->draw2DImage(texture, Point(10, 40), Rect(2, 0, 0, 1), nullptr, SColor(0xFFFFFFFFu), false);
	Driver->endScene2D();
	boost::intrusive_ptr<CImage> image = shoot("screen-rectangles.png");
	ASSERT_TRUE(image);
	// The centre of row 0 already lies 0.5/32 of the way down, which gives about 249 red and 4
	// blue, hence the wider tolerance of 6.
	EXPECT_TRUE(nearColor(shotPixel(*image, 5, 0), 255, 0, 0, 6));
	// Row 31 is 31.5/32 of the way down: colour and alpha interpolate, then blend over black.
	const float t = 31.5f / 32.0f;
	// t is 0.984, so alpha is (4 + 126) / 255 = 0.51. Over black only colour times alpha remains:
	// about 2 red and 127 blue.
	const float alpha = (255.0f * (1 - t) + 128.0f * t) / 255.0f;
	EXPECT_TRUE(nearColor(shotPixel(*image, 5, 31), int(255 * (1 - t) * alpha), 0, int(255 * t * alpha), 3));
	EXPECT_TRUE(nearColor(shotPixel(*image, 10, 40), 0, 255, 255));
	EXPECT_TRUE(nearColor(shotPixel(*image, 11, 40), 255, 255, 0));
	EXPECT_TRUE(nearColor(shotPixel(*image, 12, 40), 0, 0, 0));
}

TEST_F(ScreenDrawingTest, ImmediateLinesAndTheFullScreenQuadLightThePixelsWorkedOutByHand)
{
	clear(SColor(0, 0, 0, 255));
	// These draws run outside a 2D scene, so the test binds an untextured, unblended material
	// itself.
	use(Driver2D->get2DMaterial(nullptr, false));
	// Pixel centres: a line along row 10 from x 4 to 59.
	Driver->draw3DLine(core::vector3d<float>(4.5f, 10.5f, -1), core::vector3d<float>(59.5f, 10.5f, -1),
					   SColor(255, 255, 255, 255));
	// Corners sit on pixel centres, so the edges run through whole pixels rather than along the
	// border between two.
	Driver->draw3DTriangle(core::triangle3d<float>(core::vector3d<float>(4.5f, 20.5f, -1),
												   core::vector3d<float>(30.5f, 20.5f, -1),
												   core::vector3d<float>(4.5f, 40.5f, -1)),
						   SColor(0, 255, 0, 255));
	Driver->draw3DBox(core::aabbox3d<float>(core::vector3d<float>(40.5f, 20.5f, -2), core::vector3d<float>(60.5f, 40.5f, -1)),
					  SColor(255, 0, 0, 255));
	EXPECT_TRUE(nearColor(pixel(30, 10), 255, 255, 255));
	EXPECT_TRUE(nearColor(pixel(30, 9), 0, 0, 0));
	EXPECT_TRUE(nearColor(pixel(15, 20), 0, 255, 0)) << "the triangle's top edge";
	EXPECT_TRUE(nearColor(pixel(4, 30), 0, 255, 0)) << "its left edge";
	// At y 28.5 the triangle spans x 4.5 to about 20.1, so this pixel is well inside and stays
	// black only if outlines alone are drawn.
	EXPECT_TRUE(nearColor(pixel(12, 28), 0, 0, 0)) << "inside is not filled";
	EXPECT_TRUE(nearColor(pixel(50, 20), 255, 0, 0)) << "the box's top edge";
	EXPECT_TRUE(nearColor(pixel(60, 30), 255, 0, 0)) << "its right edge";
	EXPECT_TRUE(nearColor(pixel(50, 30), 0, 0, 0));

	// 2D lines in pixels, through the 2D projection.
	clear(SColor(0, 0, 0, 255));
	Driver->beginScene2D();
	use(Driver2D->get2DMaterial(nullptr, false));
	// The indices pair points 0-1 and 2-3 into two lines. The fifth point is counted in the
	// vertices but no index uses it.
	core::position2d<int> points[5] = {{2, 50}, {30, 50}, {2, 60}, {30, 60}, {60, 2}};
	unsigned short indices[4] = {0, 1, 2, 3};
	SColor colours[5] = {SColor(0, 0, 255, 255), SColor(0, 0, 255, 255), SColor(255, 255, 0, 255),
						 SColor(255, 255, 0, 255), SColor(0, 0, 0, 255)};
	gl.setRecording(true);
	gl.clearCounts();
	Driver->draw2DLines(points, indices, colours, 5, 2);
	Driver->endScene2D();
	gl.setRecording(false);
	EXPECT_TRUE(nearColor(pixel(15, 50), 0, 0, 255));
	EXPECT_TRUE(nearColor(pixel(15, 60), 255, 255, 0));
	// Halfway between the two lines, so it would light up if points 1 and 2 were joined as in a
	// strip.
	EXPECT_TRUE(nearColor(pixel(15, 55), 0, 0, 0));

	// The full-screen quad: corners bottom left, top left, bottom right, top right.
	const core::CMatrix4<float> world = Driver->getTransform(ETS_WORLD);
	// The matrices are copied before the quad is drawn, to compare afterwards: drawFullScreenQuad
	// must leave all three as it found them.
	const core::CMatrix4<float> view = Driver->getTransform(ETS_VIEW);
	const core::CMatrix4<float> projection = Driver->getTransform(ETS_PROJECTION);
	// A smooth-shaded material that culls nothing: the quad's strip winds clockwise.
	SFixedGLShaderVertexState smooth;
	// Flat shading would give each triangle a single colour, and the four corners could not all
	// show their own.
	smooth.setShadeModel(ESM_SMOOTH);
	detail::renderpass::SRenderState noCulling;
	noCulling.CullFaceEnable = 0;
	use(material(renderer("full screen", {shader(smooth, plain())}, {noCulling})));
	const SColor corners[4] = {SColor(255, 0, 0, 255), SColor(0, 255, 0, 255), SColor(0, 0, 255, 255),
							   SColor(255, 255, 255, 255)};
	Driver->drawFullScreenQuad(corners);
	// A corner pixel's centre is half a pixel in from both edges of a 64-pixel screen, so up to
	// about 4 of 255 comes from the other corners; 8 leaves room for that.
	EXPECT_TRUE(nearColor(pixel(0, 63), 255, 0, 0, 8));
	EXPECT_TRUE(nearColor(pixel(0, 0), 0, 255, 0, 8));
	EXPECT_TRUE(nearColor(pixel(63, 63), 0, 0, 255, 8));
	EXPECT_TRUE(nearColor(pixel(63, 0), 255, 255, 255, 8));
	EXPECT_TRUE(Driver->getTransform(ETS_WORLD) == world);
	EXPECT_TRUE(Driver->getTransform(ETS_VIEW) == view);
	EXPECT_TRUE(Driver->getTransform(ETS_PROJECTION) == projection);
}

TEST_F(ScreenDrawingTest, HundredQuadsOfOneMaterialMakeOneDrawCallAndTheSamePictureAsUnbatched)
{
	auto drawQuads = [&] {
		for (int i = 0; i < 100; ++i)
		{
			// Squares of 5 pixels on a grid of 6 never overlap, so the picture does not depend on
			// the order of drawing.
			const int x = (i % 10) * 6, y = (i / 10) * 6;
			Driver2D->draw2DRectangle(SColor(std::uint8_t(i * 2), std::uint8_t(255 - i), 100, 255), Rect(x, y, x + 5, y + 5));
		}
	};
	clear(SColor(0, 0, 0, 255));
	Driver->beginScene2D();
	gl.clearCounts();
	drawQuads();
	Driver->endScene2D();
	// Counted after endScene2D, because quads still held in the batch are drawn by then at the
	// latest.
	EXPECT_EQ(gl.count("glDrawElements") + gl.count("glDrawArrays"), 1u);
	const std::vector<std::uint8_t> batched = Context->read();

	clear(SColor(0, 0, 0, 255));
	Driver->beginScene2D();
	Driver->setOption(EVDO_BATCHING, false);
	gl.clearCounts();
	drawQuads();
	Driver->endScene2D();
	EXPECT_EQ(gl.count("glDrawElements") + gl.count("glDrawArrays"), 100u);
	// Compares the whole screen byte for byte, so batching may change the number of calls but not
	// one pixel.
	EXPECT_TRUE(Context->read() == batched);
	// Pixel (7, 7) belongs to quad 11, which starts at (6, 6): red 11 * 2 = 22, green 255 - 11 =
	// 244.
	EXPECT_TRUE(nearColor(pixel(7, 7), 22, 244, 100));
}

TEST_F(ScreenDrawingTest, ABatchReachingSixtyFiveThousandFiveHundredAndThirtySixVerticesIsFlushedFirst)
{
	// One-pixel quads of four vertices, row by row, in four passes over the screen; each pass has
	// its own colour, so the screen shows the last pass only if every quad went to the right place.
	const SColor passes[4] = {SColor(255, 0, 0, 255), SColor(0, 255, 0, 255), SColor(0, 0, 255, 255),
							  SColor(255, 255, 0, 255)};
	auto drawQuads = [&](int count) {
		for (int i = 0; i < count; ++i)
		{
			// Quads fill the 64 x 64 screen row by row. A pass is 4,096 quads or 16,384 vertices,
			// so four full passes make 65,536.
			const int x = i % W, y = (i / W) % H;
			Driver2D->draw2DRectangle(passes[(i / (W * H)) % 4], Rect(x, y, x + 1, y + 1));
		}
	};
	const struct
	{
		int quads;
		std::uint64_t drawCalls;
	} cases[] = {{16383, 1}, {16384, 2}}; // 65,532 vertices fit; 65,536 do not
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.quads);
		clear(SColor(0, 0, 0, 255));
		Driver->beginScene2D();
		gl.clearCounts();
		// Reset for each case, so that the limit seen in the first does not carry over into the
		// second.
		gl.IndexLimitSeen = 0;
		drawQuads(c.quads);
		Driver->endScene2D();
		EXPECT_EQ(gl.count("glDrawElements") + gl.count("glDrawArrays"), c.drawCalls);
		// Indices must fit in 16 bits; one that wrapped round would place a quad at an earlier
		// quad's vertices.
		EXPECT_LE(gl.IndexLimitSeen, 65535u);
		// For 16,383 quads the last is number 16,382: pass 3, pixel (62, 63). For 16,384 it is
		// pixel (63, 63), drawn after the flush.
		const int last = c.quads - 1;
		const SColor want = passes[last / (W * H)];
		EXPECT_TRUE(nearColor(pixel(last % W, (last / W) % H), int(want.getRed()), int(want.getGreen()),
							  int(want.getBlue())));
		EXPECT_TRUE(nearColor(pixel(0, 0), 255, 255, 0)) << "drawn over by the fourth pass";
	}
}

TEST_F(ScreenDrawingTest, Untextured2DMaterialLeavesTheTextureParametersAlone)
{
	auto texture = load("one.png", image_fixtures::png(1, 1, 8, 2, {{1, 2, 3}}));
	ASSERT_TRUE(texture);
	auto alpha = Driver2D->get2DMaterial(texture, true);
	ASSERT_TRUE(alpha);
	// Asked for after the textured material, so a shared material or a write to its texture would
	// be caught by the two checks that follow.
	auto untextured = Driver2D->get2DMaterial(nullptr, true);
	EXPECT_NE(untextured, alpha);
	boost::intrusive_ptr<ITexture> held;
	alpha->getParameter(alpha->getMaterialRenderer()->getParameterID(ESPT_TEXTURE), 0, held);
	EXPECT_EQ(held, texture);
}

TEST_F(ScreenDrawingTest, AScreenshotUnderANinetyDegreeOrientationIsInTheScreensOrientation)
{
	clear(SColor(0, 0, 0, 255));
	// Set before beginScene2D, so the scene is drawn under the turned orientation.
	Driver->setOrientation(EO_90);
	Driver->beginScene2D();
	// A marker in the screen's top-left corner.
	Driver2D->draw2DRectangle(SColor(255, 0, 0, 255), Rect(0, 0, 4, 2));
	Driver->endScene2D();
	boost::intrusive_ptr<CImage> image = shoot("screen-orientation.png");
	ASSERT_TRUE(image);
	EXPECT_EQ(Driver->getOrientation(), EO_90);
	// The marker is 4 wide and 2 high, so its shape shows a turned picture: (3, 1) must be inside,
	// while (4, 0) and (0, 2) must be outside. A marker lying on its side would fail.
	EXPECT_TRUE(nearColor(shotPixel(*image, 0, 0), 255, 0, 0));
	EXPECT_TRUE(nearColor(shotPixel(*image, 3, 1), 255, 0, 0));
	EXPECT_TRUE(nearColor(shotPixel(*image, 4, 0), 0, 0, 0));
	EXPECT_TRUE(nearColor(shotPixel(*image, 0, 2), 0, 0, 0));
	Driver->setOrientation(EO_0);
}

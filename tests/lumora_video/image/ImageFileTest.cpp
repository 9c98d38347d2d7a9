// TGA, PNG and JPEG files loaded through the texture manager, and the writers.
#include <gtest/gtest.h>

#include "fixtures/ImageFixtures.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora_video/texturemanager/TextureEnv.h"

using namespace lumora;
using namespace lumora::video;
using namespace image_fixtures;

// In a TGA descriptor byte, bit 0x20 says that the top row is stored first. With it the rows are
// kept as they lie; without it the file is bottom-up and the loader has to swap them, so the
// second pixel, 5 6 7 8, comes out first.
TEST(TgaFile, UncompressedFlipsUnlessTheTopRowComesFirst)
{
	TextureEnv env;
	const Bytes rows = {1, 2, 3, 4, 5, 6, 7, 8}; // 1 x 2, 32-bit BGRA
	auto top = env.load("top.tga", tga(2, 1, 2, 32, 0x20, rows));
	auto bottom = env.load("bottom.tga", tga(2, 1, 2, 32, 0x00, rows));
	ASSERT_TRUE(top && bottom);
	EXPECT_EQ(top->getPixelFormat(), B8G8R8A8);
	EXPECT_EQ(clientBytes(*top, 8), rows);
	EXPECT_EQ(clientBytes(*bottom, 8), (Bytes{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(TgaFile, RunLengthPacketRepeatsItsPixel)
{
	TextureEnv env;
	// A packet byte with the high bit set is a run of its low seven bits plus one, so 0x83 gives 3
	// + 1 = 4 pixels. The file stores blue first, and the loaded R8G8B8 texture has red first,
	// which turns 1 2 3 into 3 2 1.
	auto t = env.load("rle.tga", tga(10, 4, 1, 24, 0x20, {0x83, 1, 2, 3}));
	ASSERT_TRUE(t);
	EXPECT_EQ(t->getPixelFormat(), R8G8B8);
	EXPECT_EQ(clientBytes(*t, 12), (Bytes{3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1}));
}

TEST(TgaFile, SixteenBitsWithoutAttributeBitsAreOpaque)
{
	TextureEnv env;
	const Bytes pixels = {0x1F, 0x00, 0xE0, 0x03}; // blue, green; bit 15 clear in both
	// The low four bits of the descriptor count the attribute bits. 0x20 declares none, so bit 15
	// means nothing and is set on load: 0x001F becomes 0x801F. 0x21 declares one, so the clear bit
	// is kept as alpha 0.
	auto none = env.load("x1.tga", tga(2, 2, 1, 16, 0x20, pixels));
	auto one = env.load("a1.tga", tga(2, 2, 1, 16, 0x21, pixels));
	// Packet byte 0x01 has the high bit clear: two literal pixels follow. The opaque rule must
	// hold on the run-length path as well as on the raw one.
	auto runs = env.load("x1rle.tga", tga(10, 2, 1, 16, 0x20, {0x01, 0x1F, 0x00, 0xE0, 0x03}));
	ASSERT_TRUE(none && one && runs);
	EXPECT_EQ(clientBytes(*none, 4), (Bytes{0x1F, 0x80, 0xE0, 0x83}));
	EXPECT_EQ(clientBytes(*runs, 4), (Bytes{0x1F, 0x80, 0xE0, 0x83}));
	EXPECT_EQ(clientBytes(*one, 4), pixels); // one attribute bit: the stored alpha bit
}

TEST(TgaFile, RefusesOtherTypesDepthsAndShortRuns)
{
	TextureEnv env;
	LogCapture log;
	// Each file breaks one rule. The first two carry as many bytes as their size and depth ask
	// for, so only the type or the depth can be refused; in the third a run of 4 pixels is all
	// there is for a width of 8.
	EXPECT_FALSE(env.load("map.tga", tga(1, 2, 2, 32, 0x20, Bytes(16))));
	EXPECT_TRUE(log.contains("Unsupported TGA file type"));
	EXPECT_FALSE(env.load("d8.tga", tga(2, 2, 2, 8, 0x20, Bytes(4))));
	EXPECT_TRUE(log.contains("Unsupported TGA format"));
	EXPECT_FALSE(env.load("cut.tga", tga(10, 8, 1, 24, 0x20, {0x83, 1, 2, 3}, false)));
	EXPECT_TRUE(log.contains("TGA run-length data truncated"));
}

TEST(TgaWriter, WritesDepth32TopDownBgra)
{
	TextureEnv env;
	std::uint8_t pixel[4] = {10, 20, 30, 40};
	auto image = env.Manager.createImageFromData(R8G8B8A8, core::dimension2d<int>(1, 1), pixel, false, false);
	io::CMemoryWriteFile out(64);
	IImageWriter* writer = env.Manager.getImageWriter("shot.tga");
	ASSERT_NE(writer, nullptr);
	ASSERT_TRUE(writer->writeImage(&out, image, 0));
	// An 18-byte header, one 4-byte pixel and the 26-byte footer.
	ASSERT_EQ(out.getBufferSize(), 18u + 4u + 26u);
	const std::uint8_t* b = out.getBuffer();
	EXPECT_EQ(b[2], 2);
	EXPECT_EQ(b[16], 32);
	EXPECT_EQ(b[17], 0x20);
	EXPECT_EQ(Bytes(b + 18, b + 22), (Bytes{30, 20, 10, 40}));
	// The footer starts at byte 22 with two 4-byte offsets, so its signature starts at 30. The 18
	// bytes compared are the 17 visible characters and the closing zero, which belongs to the
	// signature.
	EXPECT_EQ(0, std::memcmp(b + 30, "TRUEVISION-XFILE.", 18));
}

TEST(PngFile, SixteenBitGreyWithTransparencyGivesRgba)
{
	TextureEnv env;
	// 2 x 1 grey 16: values 0x1234 and 0xABCD; tRNS makes 0xABCD transparent.
	auto t = env.load("g16.png", png(2, 1, 16, 0, {{0x12, 0x34, 0xAB, 0xCD}}, {}, {0xAB, 0xCD}));
	ASSERT_TRUE(t);
	EXPECT_EQ(t->getPixelFormat(), R8G8B8A8);
	// Each 16-bit grey keeps its high byte, repeated in red, green and blue. Only the pixel equal
	// to the tRNS value gets alpha 0.
	EXPECT_EQ(clientBytes(*t, 8), (Bytes{0x12, 0x12, 0x12, 255, 0xAB, 0xAB, 0xAB, 0}));
}

TEST(PngFile, PaletteWithoutTransparencyGivesRgb)
{
	TextureEnv env;
	// The row holds palette indices, not colours: index 1 picks 4 5 6 and index 0 picks 1 2 3.
	auto t = env.load("p.png", png(2, 1, 8, 3, {{1, 0}}, {1, 2, 3, 4, 5, 6}));
	ASSERT_TRUE(t);
	EXPECT_EQ(t->getPixelFormat(), R8G8B8);
	EXPECT_EQ(clientBytes(*t, 6), (Bytes{4, 5, 6, 1, 2, 3}));
}

TEST(PngFile, TakenByContentUnderAnyNameAndByExtensionOnlyAtTheEnd)
{
	TextureEnv env;
	const Bytes file = png(1, 1, 8, 2, {{7, 8, 9}});
	auto t = env.load("backup.png.bak", file);
	ASSERT_TRUE(t);
	EXPECT_EQ(clientBytes(*t, 3), (Bytes{7, 8, 9}));
	IImageLoader* loader = createImageLoaderPNG();
	EXPECT_FALSE(loader->isALoadableFileExtension("backup.png.bak"));
	EXPECT_TRUE(loader->isALoadableFileExtension("a.b.png"));
	// The loader comes from the factory function, so the test holds the reference and must release
	// it.
	loader->drop();
}

namespace
{
// Writes the image to memory with the writer chosen by the extension of the name. An empty result
// stands for both a missing writer and a failed write, so callers check the size before they index
// into it.
Bytes writeWith(CTextureManager& manager, const char* name, const boost::intrusive_ptr<CImage>& image, std::uint32_t quality)
{
	io::CMemoryWriteFile out(256);
	IImageWriter* writer = manager.getImageWriter(name);
	if (writer == nullptr || !writer->writeImage(&out, image, quality))
		return {};
	return Bytes(out.getBuffer(), out.getBuffer() + out.getBufferSize());
}
} // namespace

TEST(PngWriter, RoundTripsArgbAsRgbaAndLuminanceAsGrey)
{
	TextureEnv env;
	// A8R8G8B8 has alpha first in memory, so 200 and 100 are the alphas and must move behind their
	// colours in the file.
	std::uint8_t argb[8] = {200, 1, 2, 3, 100, 4, 5, 6};
	auto image = env.Manager.createImageFromData(A8R8G8B8, core::dimension2d<int>(2, 1), argb, false, false);
	const Bytes file = writeWith(env.Manager, "out.png", image, 0);
	ASSERT_FALSE(file.empty());
	auto t = env.load("back.png", file);
	ASSERT_TRUE(t);
	EXPECT_EQ(t->getPixelFormat(), R8G8B8A8);
	EXPECT_EQ(clientBytes(*t, 8), (Bytes{1, 2, 3, 200, 4, 5, 6, 100}));

	std::uint8_t grey[2] = {9, 99};
	auto l8 = env.Manager.createImageFromData(L8, core::dimension2d<int>(2, 1), grey, false, false);
	const Bytes greyFile = writeWith(env.Manager, "grey.png", l8, 0);
	// Byte 25 follows the 8-byte signature, 8 bytes of chunk length and type, 8 of width and
	// height and 1 of bit depth.
	ASSERT_GT(greyFile.size(), 26u);
	EXPECT_EQ(greyFile[25], 0); // IHDR colour type: grey
	auto g = env.load("grey-back.png", greyFile);
	ASSERT_TRUE(g);
	EXPECT_EQ(clientBytes(*g, 6), (Bytes{9, 9, 9, 99, 99, 99}));
}

TEST(JpegFile, WriterRoundTripsAndJfifIsFoundByContent)
{
	TextureEnv env;
	std::vector<std::uint8_t> flat(16 * 16 * 3, 128);
	auto image = env.Manager.createImageFromData(R8G8B8, core::dimension2d<int>(16, 16), flat.data(), false, false);
	const Bytes file = writeWith(env.Manager, "shot.jpg", image, 0);
	ASSERT_GT(file.size(), 10u);
	// The identifier follows the start marker, the APP0 marker and the segment length, two bytes
	// each.
	EXPECT_EQ(0, std::memcmp(file.data() + 6, "JFIF", 4));
	auto t = env.load("picture.dat", file); // no extension: the content decides
	ASSERT_TRUE(t);
	EXPECT_EQ(t->getPixelFormat(), R8G8B8);
	EXPECT_EQ(t->getWidth(), 16u);
	const Bytes bytes = clientBytes(*t, flat.size());
	// JPEG is lossy, so even a flat image is compared with a tolerance.
	for (std::uint8_t b : bytes)
		EXPECT_NEAR(b, 128, 2);
}

TEST(JpegFile, ExifIsTakenOnlyByItsExtension)
{
	TextureEnv env;
	std::vector<std::uint8_t> flat(8 * 8 * 3, 60);
	auto image = env.Manager.createImageFromData(R8G8B8, core::dimension2d<int>(8, 8), flat.data(), false, false);
	Bytes file = writeWith(env.Manager, "a.jpg", image, 90);
	ASSERT_GT(file.size(), 20u);
	// Replace the APP0 "JFIF" segment by an APP1 "Exif" segment of the same length.
	file[3] = 0xE1;
	// Only the four letters change; the segment length and the zero after them stay valid, so the
	// decoder can still walk the file.
	std::memcpy(file.data() + 6, "Exif", 4);
	LogCapture log;
	// The same bytes are loaded twice: without a known extension the Exif identifier is not
	// enough, with .jpg the file decodes.
	EXPECT_FALSE(env.load("exif.dat", file));
	auto t = env.load("exif.jpg", file);
	ASSERT_TRUE(t);
	EXPECT_NEAR(clientBytes(*t, 1)[0], 60, 2);
}

TEST(JpegFile, TruncatedFileFails)
{
	TextureEnv env;
	std::vector<std::uint8_t> noise(32 * 32 * 3);
	for (std::size_t i = 0; i < noise.size(); ++i)
		noise[i] = static_cast<std::uint8_t>(i * 37);
	auto image = env.Manager.createImageFromData(R8G8B8, core::dimension2d<int>(32, 32), noise.data(), false, false);
	Bytes file = writeWith(env.Manager, "n.jpg", image, 90);
	file.resize(file.size() / 2);
	LogCapture log;
	EXPECT_FALSE(env.load("cut.jpg", file));
	EXPECT_TRUE(log.contains("JPEG FATAL ERROR")) << log.text();
}

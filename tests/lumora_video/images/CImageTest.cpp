/*
 * Checks CImage on small pixel arrays whose results can be worked out by hand: construction and
 * ownership, mip level pointers, conversion, reading and filling pixels, clipped copies and
 * box-filter scaling. Images are built either with their own copy of the bytes or around a buffer
 * of the test, and in the second case the buffer itself shows what was written. Unusable input has
 * a fixed outcome throughout: an empty image, a zero pixel or an untouched target. Where a message
 * is part of that outcome, a LogCapture that is alive during the call collects it.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "memory/TrackedAllocator.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/CImage.h"

using namespace lumora;
using namespace lumora::video;
using boost::intrusive_ptr;

namespace
{

using Bytes = std::vector<std::uint8_t>;
using Size = core::dimension2d<int>;

// The first false makes CImage copy the bytes, so a temporary may be passed and the const_cast
// never leads to a write. No size is handed over: bytes must hold at least w * h pixels of the
// format.
intrusive_ptr<CImage> makeImage(E_PIXEL_FORMAT format, int w, int h, const Bytes& bytes)
{
	return intrusive_ptr<CImage>(new CImage(format, Size(w, h), const_cast<std::uint8_t*>(bytes.data()), false, false));
}

Bytes dataOf(const intrusive_ptr<CImage>& image)
{
	const std::uint8_t* p = static_cast<const std::uint8_t*>(image->getData());
	return Bytes(p, p + image->getDataSize());
}

// A w x h R8G8B8A8 image whose pixel (x, y) is (x, y, x + y, 255).
intrusive_ptr<CImage> coordinateImage(int w, int h)
{
	// The colour of a pixel tells where it came from, so a copy shows its source offset directly.
	// Coordinates must stay small enough for x + y to fit in a byte.
	Bytes b(w * h * 4);
	for (int y = 0; y < h; ++y)
		for (int x = 0; x < w; ++x)
		{
			std::uint8_t* p = &b[(y * w + x) * 4];
			p[0] = (std::uint8_t)x, p[1] = (std::uint8_t)y, p[2] = (std::uint8_t)(x + y), p[3] = 255;
		}
	return makeImage(R8G8B8A8, w, h, b);
}

} // namespace

TEST(CImage, ConstructorsSetPitchSizeAndOwnership)
{
	intrusive_ptr<CImage> a(new CImage(R8G8B8, Size(5, 3)));
	// Rows are packed: 5 pixels of 3 bytes give 15, not rounded up to 16.
	EXPECT_EQ(a->getPitch(), 15u);
	EXPECT_EQ(a->getDataSize(), 45u);
	EXPECT_TRUE(a->ownsData());
	// The level count leaves out the base image, so an image without mipmaps has 0.
	EXPECT_EQ(a->getLevelCount(), 0u);

	Bytes pixels = {1, 2, 3, 4, 5, 6, 7, 8};
	intrusive_ptr<CImage> copy(new CImage(R5G6B5, Size(2, 2), pixels.data(), false, false));
	EXPECT_NE(copy->getData(), pixels.data());
	EXPECT_EQ(dataOf(copy), pixels);
	EXPECT_TRUE(copy->ownsData()); // our own copy is always released by us

	// The first flag makes the image use the caller's memory as it is, the second lets it release
	// that memory. A borrowed buffer has to outlive the image, which holds here because pixels is
	// declared first.
	intrusive_ptr<CImage> borrowed(new CImage(R5G6B5, Size(2, 2), pixels.data(), true, false));
	EXPECT_EQ(borrowed->getData(), pixels.data());
	EXPECT_FALSE(borrowed->ownsData());

	// Memory that is handed over must come from MemAlloc as an array, to match the way the image
	// releases it. The test must not free it itself.
	void* handed = MemAlloc(8, "test", __LINE__, EMK_ARRAY);
	intrusive_ptr<CImage> owner(new CImage(R5G6B5, Size(2, 2), handed, true, true));
	EXPECT_TRUE(owner->ownsData()); // released by the image (the sanitizer build checks it)
}

TEST(CImage, LevelPointersFollowThePackedMipChain)
{
	const std::uint32_t total = 1024 + 256 + 64 + 16 + 4;
	std::vector<std::uint8_t> chain(total, 0);
	// The 4 counts the levels below the 16 x 16 base, so the chain has five parts and level 4 is
	// the last valid index.
	intrusive_ptr<CImage> image(new CImage(R8G8B8A8, Size(16, 16), chain.data(), total, 4, true, false));
	ASSERT_EQ(image->getLevelCount(), 4u);
	const std::uint8_t* base = chain.data();
	EXPECT_EQ(image->getLevelData(0), base);
	EXPECT_EQ(image->getLevelData(1), base + 1024);
	EXPECT_EQ(image->getLevelData(2), base + 1280);
	EXPECT_EQ(image->getLevelData(3), base + 1344);
	EXPECT_EQ(image->getLevelData(4), base + 1360);
	EXPECT_EQ(image->getLevelData(5), nullptr);

	// Levels that would end past the data are not kept.
	LogCapture log;
	// 1300 bytes hold the base and level 1, which end at 1280. Level 2 would end at 1344, so the
	// count drops from 4 to 1.
	intrusive_ptr<CImage> shortChain(new CImage(R8G8B8A8, Size(16, 16), chain.data(), 1300, 4, true, false));
	EXPECT_EQ(shortChain->getLevelCount(), 1u);
	EXPECT_TRUE(log.contains("holds 1 of 4 levels"));
}

TEST(CImage, UnusableSizesGiveAnEmptyImageWithAMessage)
{
	// A zero on either side, a negative width, and 65536 x 65536, whose 2^34 bytes do not fit a
	// 32-bit size.
	const Size sizes[] = {Size(0, 4), Size(4, 0), Size(-1, 4), Size(65536, 65536)};
	for (const Size& s : sizes)
	{
		// The capture lives for one size only, so the count of 1 means exactly one warning per
		// image.
		LogCapture log;
		intrusive_ptr<CImage> image(new CImage(R8G8B8A8, s));
		EXPECT_EQ(image->getData(), nullptr);
		EXPECT_EQ(image->getFormat(), UNKNOWN);
		EXPECT_EQ(image->getDimension(), Size(0, 0));
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << s.Width << "x" << s.Height;
		// An empty image has no data to point at, so reading and filling must return before they
		// compute an address.
		EXPECT_EQ(image->getPixel(0, 0), SColor(0));
		image->fill(SColor(1, 2, 3, 4));
	}
}

TEST(CImage, ConvertingConstructorConvertsLevelZeroOrEndsEmpty)
{
	intrusive_ptr<CImage> source = makeImage(R8G8B8A8, 2, 1, {10, 20, 30, 40, 50, 60, 70, 80});
	intrusive_ptr<CImage> bgra(new CImage(B8G8R8A8, source));
	EXPECT_EQ(dataOf(bgra), (Bytes{30, 20, 10, 40, 70, 60, 50, 80}));

	// An RGBA source cannot be converted to DXT1 here. A failed conversion has to leave format,
	// size, data and ownership all cleared, never a format without pixels.
	intrusive_ptr<CImage> failed(new CImage(COMPRESSED_RGB_S3TC_DXT1, source));
	EXPECT_EQ(failed->getFormat(), UNKNOWN);
	EXPECT_EQ(failed->getData(), nullptr);
	EXPECT_EQ(failed->getDataSize(), 0u);
	EXPECT_EQ(failed->getDimension(), Size(0, 0));
	EXPECT_FALSE(failed->ownsData());

	intrusive_ptr<CImage> fromNothing(new CImage(R8G8B8A8, intrusive_ptr<CImage>()));
	EXPECT_EQ(fromNothing->getFormat(), UNKNOWN);
}

// One pixel as its bytes lie in memory, 16-bit formats with the low byte first, and the colour
// that getPixel must return.
struct PixelCase
{
	const char* name;
	E_PIXEL_FORMAT format;
	Bytes bytes;
	SColor expected;
};

TEST(CImage, GetPixelReadsTheSupportedFormats)
{
	// Five and six bit channels are widened to the full range: red 16 of 31 gives 132, not the 128
	// of a plain shift, so that 31 reaches 255. 565 and RGB have no alpha and read as 255, 1555
	// gives 0 or 255 from its top bit, and A8 reads as black with that alpha.
	const PixelCase cases[] = {
		{"565 white", R5G6B5, {0xFF, 0xFF}, SColor(255, 255, 255, 255)},
		{"565 green", R5G6B5, {0xE0, 0x07}, SColor(0, 255, 0, 255)},
		{"565 red 16", R5G6B5, {0x00, 0x80}, SColor(132, 0, 0, 255)},
		{"1555 with alpha", A1R5G5B5, {0x1F, 0x80}, SColor(0, 0, 255, 255)},
		{"1555 without alpha", A1R5G5B5, {0x00, 0x7C}, SColor(255, 0, 0, 0)},
		{"A8", A8, {0x42}, SColor(0, 0, 0, 0x42)},
		{"RGB", R8G8B8, {1, 2, 3}, SColor(1, 2, 3, 255)},
		{"ARGB", A8R8G8B8, {4, 1, 2, 3}, SColor(1, 2, 3, 4)},
		{"BGRA", B8G8R8A8, {3, 2, 1, 4}, SColor(1, 2, 3, 4)},
		{"RGBA", R8G8B8A8, {1, 2, 3, 4}, SColor(1, 2, 3, 4)},
		{"L8 is not read", L8, {0x80}, SColor(0)},
	};
	for (const PixelCase& c : cases)
	{
		intrusive_ptr<CImage> image = makeImage(c.format, 1, 1, c.bytes);
		EXPECT_EQ(image->getPixel(0, 0).color, c.expected.color) << c.name;
		// With a 1 x 1 image, column 1 and row 1 are the first positions outside, and they read as
		// 0.
		EXPECT_EQ(image->getPixel(1, 0).color, 0u) << c.name;
		EXPECT_EQ(image->getPixel(0, 1).color, 0u) << c.name;
	}
}

TEST(CImage, FillWritesEveryPixelIncludingAnOddLastOne)
{
	// One and three 16-bit pixels are odd counts: a fill that writes two pixels at a time has to
	// finish the last one alone, without running past the data.
	intrusive_ptr<CImage> one(new CImage(R5G6B5, Size(1, 1)));
	one->fill(SColor(255, 0, 0, 255));
	EXPECT_EQ(dataOf(one), (Bytes{0x00, 0xF8}));

	intrusive_ptr<CImage> three(new CImage(A1R5G5B5, Size(3, 1)));
	three->fill(SColor(0, 0, 255, 255));
	EXPECT_EQ(dataOf(three), (Bytes{0x1F, 0x80, 0x1F, 0x80, 0x1F, 0x80}));

	intrusive_ptr<CImage> argb(new CImage(A8R8G8B8, Size(2, 1)));
	argb->fill(SColor(1, 2, 3, 4));
	EXPECT_EQ(dataOf(argb), (Bytes{4, 1, 2, 3, 4, 1, 2, 3}));

	// 5 pixels of 3 bytes make 15, which is no multiple of 4, and the alpha of 10 has no place in
	// this format.
	intrusive_ptr<CImage> rgb(new CImage(R8G8B8, Size(5, 1)));
	rgb->fill(SColor(7, 8, 9, 10));
	EXPECT_EQ(dataOf(rgb), (Bytes{7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9}));

	Bytes l8(4, 0x11);
	// The image borrows l8, so the vector itself shows that filling an unsupported format changes
	// nothing.
	intrusive_ptr<CImage> grey(new CImage(L8, Size(2, 2), l8.data(), true, false));
	grey->fill(SColor(0xFF, 0xFF, 0xFF, 0xFF));
	EXPECT_EQ(l8, Bytes(4, 0x11));
}

TEST(CImage, CopyToClipsNegativeOffsetsAndTargetEdges)
{
	intrusive_ptr<CImage> source = coordinateImage(6, 5);
	intrusive_ptr<CImage> target(new CImage(R8G8B8A8, Size(4, 4)));
	target->fill(SColor(0));
	// The offset (-3, -2) cuts three columns and two rows off the source, so target (0, 0)
	// receives source (3, 2). What remains is columns 3 to 5 and rows 2 to 4, a 3 x 3 area that
	// leaves the last column and row of the target alone.
	source->copyTo(target, core::position2d<int>(-3, -2), core::rect<int>(0, 0, 6, 5), nullptr, 0);
	EXPECT_EQ(target->getPixel(0, 0), SColor(3, 2, 5, 255));
	EXPECT_EQ(target->getPixel(2, 2), SColor(5, 4, 9, 255));
	EXPECT_EQ(target->getPixel(3, 0), SColor(0)); // source ran out at column 6
	EXPECT_EQ(target->getPixel(0, 3), SColor(0));

	// A clip rectangle reaching past the target is cut to it; a source rectangle past the
	// source is cut too.
	intrusive_ptr<CImage> small(new CImage(R8G8B8A8, Size(3, 3)));
	small->fill(SColor(0));
	const core::rect<int> hugeClip(-100, -100, 100, 100);
	// The source rectangle shrinks to columns 4 and 5 and rows 3 and 4. Placed at (1, 1), these
	// four pixels just fill the 3 x 3 target to its corner.
	source->copyTo(small, core::position2d<int>(1, 1), core::rect<int>(4, 3, 60, 60), &hugeClip, 0);
	EXPECT_EQ(small->getPixel(1, 1), SColor(4, 3, 7, 255));
	EXPECT_EQ(small->getPixel(2, 2), SColor(5, 4, 9, 255));
	EXPECT_EQ(small->getPixel(0, 0), SColor(0));

	// Converts on the way.
	intrusive_ptr<CImage> rgb565(new CImage(R5G6B5, Size(2, 2)));
	intrusive_ptr<CImage> white = makeImage(R8G8B8A8, 1, 1, {255, 255, 255, 255});
	rgb565->fill(SColor(0));
	white->copyTo(rgb565, core::position2d<int>(1, 0), core::rect<int>(0, 0, 1, 1), nullptr, 0);
	EXPECT_EQ(rgb565->getPixel(1, 0), SColor(255, 255, 255, 255));
	// The fill wrote 0, but 565 stores no alpha, so the pixel reads back opaque.
	EXPECT_EQ(rgb565->getPixel(0, 0), SColor(0, 0, 0, 255));
}

TEST(CImage, CopyToLevelsUsesTheLevelPitch)
{
	std::vector<std::uint8_t> chain(64 + 16 + 4, 0);
	intrusive_ptr<CImage> target(new CImage(R8G8B8A8, Size(4, 4), chain.data(), (std::uint32_t)chain.size(), 2, true, false));
	intrusive_ptr<CImage> source = coordinateImage(3, 3);
	// The 3 x 3 source is clipped to the size of level 1, not to that of the base image.
	source->copyTo(target, core::position2d<int>(0, 0), core::rect<int>(0, 0, 3, 3), nullptr, 1);
	// Level 1 is 2 x 2 with 8-byte rows.
	EXPECT_EQ(chain[64 + 8 + 4 + 0], 1);
	// Offset 64 is the start of level 1, 8 its second row and 4 the second pixel, which holds
	// source (1, 1). With the 16-byte rows of the base, the second row would start at 80, where
	// level 2 begins.
	EXPECT_EQ(chain[64 + 8 + 4 + 1], 1);
	EXPECT_EQ(chain[64 + 16], 0); // level 2 untouched

	// Level 3 of a target with two levels, and level 2 of one without levels, do nothing.
	const Bytes before = chain;
	source->copyTo(target, core::position2d<int>(0, 0), core::rect<int>(0, 0, 3, 3), nullptr, 3);
	EXPECT_EQ(chain, before);
	intrusive_ptr<CImage> plain(new CImage(R8G8B8A8, Size(4, 4)));
	plain->fill(SColor(0));
	source->copyTo(plain, core::position2d<int>(0, 0), core::rect<int>(0, 0, 3, 3), nullptr, 2);
	EXPECT_EQ(plain->getPixel(0, 0), SColor(0));
}

TEST(CImage, ScalingAveragesBoxesAndBiasRounds)
{
	// 4 x 4 grey levels: each 2 x 2 block holds 10, 11, 11, 11 (sum 43).
	Bytes src(4 * 4 * 4);
	for (int y = 0; y < 4; ++y)
		for (int x = 0; x < 4; ++x)
		{
			// Red is the bare value, green adds 20 in the right half and blue 40 in the lower
			// half. Each output pixel can so be told apart by channel: green on the right sums to
			// 43 + 80 = 123, blue below to 43 + 160 = 203.
			const std::uint8_t v = ((x % 2) == 0 && (y % 2) == 0) ? 10 : 11;
			std::uint8_t* p = &src[(y * 4 + x) * 4];
			p[0] = v, p[1] = (std::uint8_t)(v + 20 * (x / 2)), p[2] = (std::uint8_t)(v + 40 * (y / 2)), p[3] = 255;
		}
	intrusive_ptr<CImage> image = makeImage(R8G8B8A8, 4, 4, src);

	Bytes out(2 * 2 * 4, 0);
	image->copyToScaling(out.data(), 2, 2, R8G8B8A8, 0, 0);
	EXPECT_EQ(out[0], 10); // 43 / 4 truncated
	EXPECT_EQ(out[4 + 1], 30);
	EXPECT_EQ(out[8 + 2], 50);
	EXPECT_EQ(out[3], 255);
	// The last argument is added to the sum before the division. For green on the right, 123 / 4
	// gives 30, and (123 + 2) / 4 gives 31.
	image->copyToScaling(out.data(), 2, 2, R8G8B8A8, 0, 2);
	EXPECT_EQ(out[0], 11); // (43 + 2) / 4: rounded
	EXPECT_EQ(out[4 + 1], 31);

	// Into a swizzled and into a packed format.
	Bytes bgra(2 * 2 * 4, 0);
	image->copyToScaling(bgra.data(), 2, 2, B8G8R8A8, 0, 2);
	// Red is the third byte in BGRA, while green stays the second, so index 4 + 1 still finds it.
	EXPECT_EQ(bgra[2], 11);
	EXPECT_EQ(bgra[4 + 1], 31);
	Bytes rgb(2 * 2 * 3, 0);
	image->copyToScaling(rgb.data(), 2, 2, R8G8B8, 0, 0);
	EXPECT_EQ(rgb[0], 10);
	EXPECT_EQ(rgb[3 + 1], 30);
}

TEST(CImage, ScalingByNonIntegerRatiosWeighsPartialPixels)
{
	// 3 x 1 -> 2 x 1: each output covers 1.5 source pixels.
	intrusive_ptr<CImage> image = makeImage(R8G8B8A8, 3, 1, {0, 0, 0, 255, 90, 0, 0, 255, 180, 0, 0, 255});
	Bytes out(8, 0);
	image->copyToScaling(out.data(), 2, 1, R8G8B8A8, 0, 0);
	EXPECT_EQ(out[0], 30);  // (0 * 1 + 90 * 0.5) / 1.5
	EXPECT_EQ(out[4], 150); // (90 * 0.5 + 180 * 1) / 1.5

	// Upscaling 2 x 1 -> 4 x 1 repeats pixels.
	intrusive_ptr<CImage> two = makeImage(R5G6B5, 2, 1, {0x00, 0x00, 0xFF, 0xFF});
	intrusive_ptr<CImage> wide(new CImage(R5G6B5, Size(4, 1)));
	// Output pixels 0 and 1 each lie within the first source pixel, 2 and 3 within the second, so
	// no colours are mixed at the edge.
	two->copyToScalingBoxFilter(wide, 0);
	EXPECT_EQ(wide->getPixel(1, 0), SColor(0, 0, 0, 255));
	EXPECT_EQ(wide->getPixel(2, 0), SColor(255, 255, 255, 255));

	// Same size: a plain copy.
	intrusive_ptr<CImage> same(new CImage(R8G8B8A8, Size(3, 1)));
	image->copyToScalingBoxFilter(same, 0);
	EXPECT_EQ(dataOf(same), dataOf(image));
	// A null target must be ignored.
	image->copyToScalingBoxFilter(intrusive_ptr<CImage>(), 0);
}

// Data handed in with a size shorter than the image needs is never read or written past its end.
TEST(CImage, ShortDataIsNeverWalkedPast)
{
	std::vector<std::uint8_t> shortBuffer(20, 0x77); // a 4 x 4 RGBA image needs 64
	// The 20 bytes cover the first row and one pixel of the second, and the image is given this
	// true size. Every operation has to measure against it, not against the 64 bytes that 4 x 4
	// implies.
	intrusive_ptr<CImage> shortImage(new CImage(R8G8B8A8, Size(4, 4), shortBuffer.data(), 20, 0, true, false));
	intrusive_ptr<CImage> full = coordinateImage(4, 4);
	LogCapture log;

	full->copyTo(shortImage, core::position2d<int>(0, 0), core::rect<int>(0, 0, 4, 4), nullptr, 0);
	// The copy is refused as a whole: even the first row, which would fit, is not written. This
	// check has to come before the next copy, which does change the buffer.
	EXPECT_EQ(shortBuffer, std::vector<std::uint8_t>(20, 0x77));
	EXPECT_TRUE(log.contains("too short", lumora::ELL_ERROR));

	// A corner that fits is still copied.
	full->copyTo(shortImage, core::position2d<int>(0, 0), core::rect<int>(1, 1, 3, 2), nullptr, 0);
	EXPECT_EQ(shortImage->getPixel(0, 0), SColor(1, 1, 2, 255));

	intrusive_ptr<CImage> target(new CImage(R8G8B8A8, Size(4, 4)));
	target->fill(SColor(0));
	// Now the short image is the source. Its pixel (0, 3) would start at byte 48, past the data,
	// so the target keeps its 0 there.
	shortImage->copyTo(target, core::position2d<int>(0, 0), core::rect<int>(0, 0, 4, 4), nullptr, 0);
	EXPECT_EQ(target->getPixel(0, 3), SColor(0));

	// Converting and scaling need the complete base image, so they fail outright: the new image
	// ends empty and the output buffer keeps its 0xEE.
	intrusive_ptr<CImage> converted(new CImage(B8G8R8A8, shortImage));
	EXPECT_EQ(converted->getFormat(), UNKNOWN);

	Bytes scaled(16, 0xEE);
	shortImage->copyToScaling(scaled.data(), 2, 2, R8G8B8A8, 0, 0);
	EXPECT_EQ(scaled, Bytes(16, 0xEE));
	// Pixel (3, 3) is inside the 4 x 4 size but would start at byte 60, so the check on
	// coordinates alone is not enough.
	EXPECT_EQ(shortImage->getPixel(3, 3), SColor(0));
}

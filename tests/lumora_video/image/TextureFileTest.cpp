// PVR and DDS files loaded through the texture manager straight into textures.
#include <gtest/gtest.h>

#include "fixtures/ImageFixtures.h"
#include "lumora_video/texturemanager/TextureEnv.h"

using namespace lumora;
using namespace lumora::video;
using namespace image_fixtures;

namespace
{
// Bytes that step by 7 modulo 256. As 7 is odd, no value returns within 256 bytes, so data shifted
// by a few bytes or rows does not compare equal.
Bytes pattern(std::size_t size, std::uint8_t seed = 1)
{
	Bytes out(size);
	for (std::size_t i = 0; i < size; ++i)
		out[i] = static_cast<std::uint8_t>(seed + i * 7);
	return out;
}

struct PvrCase
{
	const char* name;
	// mipCount counts the levels below the first, as the file header does, while levels is the
	// texture's total: 2 in the file means 3 levels.
	std::uint32_t width, height, mipCount, flags;
	std::size_t dataSize;
	E_PIXEL_FORMAT format;
	std::uint32_t levels;
};

// dataSize is the sum over all levels. The 4 x 2 RGBA chain has 32 bytes, then 8 for 2 x 1 and 4
// for 1 x 1. The 256 x 256 PVRTC chain ends in four levels of 32 bytes (8, 4, 2 and 1 pixels
// wide), because a PVRTC level never takes less. Flag 0x200 marks twiddled data, which is accepted
// for PVRTC.
const PvrCase kPvrCases[] = {
	{"r5g6b5.pvr", 4, 4, 0, 0x13, 32, R5G6B5, 1},
	{"rgba.pvr", 4, 2, 2, 0x112, 32 + 8 + 4, R8G8B8A8, 3},
	// 256 x 256 PVRTC 4 bpp with alpha: 9 levels, each at least 32 bytes.
	{"pvrtc.pvr", 256, 256, 8, 0x8119, 32768 + 8192 + 2048 + 512 + 128 + 32 * 4, COMPRESSED_RGBA_PVRTC_4BPP, 9},
	{"twiddled-pvrtc.pvr", 8, 8, 0, 0x8219, 32, COMPRESSED_RGBA_PVRTC_4BPP, 1},
	{"pvrtc2.pvr", 16, 8, 0, 0x0C, 32, COMPRESSED_RGB_PVRTC_2BPP, 1},
};
} // namespace

TEST(PvrTextureFile, LoadsEachFormatWithItsLevelsAndBytes)
{
	for (const PvrCase& c : kPvrCases)
	{
		SCOPED_TRACE(c.name);
		// A new environment for each row, so no texture or file is carried over from the row
		// before.
		TextureEnv env;
		const Bytes data = pattern(c.dataSize);
		auto texture = env.load(c.name, pvr(c.width, c.height, c.mipCount, c.flags, data));
		ASSERT_TRUE(texture);
		EXPECT_EQ(texture->getPixelFormat(), c.format);
		EXPECT_EQ(texture->getWidth(), c.width);
		EXPECT_EQ(texture->getHeight(), c.height);
		EXPECT_EQ(texture->getLevelCount(), c.levels);
		// The comparison runs over the data of all levels, so a level at a wrong offset fails here
		// even when the first one is right.
		EXPECT_EQ(clientBytes(*texture, data.size()), data);
	}
}

TEST(PvrTextureFile, BtexPrefixLoadsTheSameBytes)
{
	TextureEnv env;
	const Bytes data = pattern(32);
	auto plain = env.load("a.pvr", pvr(4, 4, 0, 0x13, data));
	auto prefixed = env.load("b.btex", pvr(4, 4, 0, 0x13, data, 1, true));
	ASSERT_TRUE(plain && prefixed);
	EXPECT_EQ(clientBytes(*prefixed, 32), clientBytes(*plain, 32));
}

TEST(PvrTextureFile, CubeMapFacesLandAtTheirAlignedOffsets)
{
	// R8G8B8 20 x 20: a face of 1200 bytes, placed every 1280 bytes in the texture.
	TextureEnv env;
	// The file packs the faces without gaps, 20 * 20 * 3 = 1200 bytes each. In the texture 80
	// bytes of padding follow each face, so one copy of the whole block would misplace every face
	// after the first.
	const Bytes data = pattern(6 * 1200);
	auto texture = env.load("cube.pvr", pvr(20, 20, 0, 0x1015, data, 6));
	ASSERT_TRUE(texture);
	EXPECT_EQ(texture->getType(), ETT_CUBE_MAP);
	const std::uint8_t* client = static_cast<const std::uint8_t*>(texture->getData());
	for (int face = 0; face < 6; ++face)
		EXPECT_EQ(0, std::memcmp(client + face * 1280, data.data() + face * 1200, 1200)) << face;
}

TEST(PvrTextureFile, ConvertsAFileFormatOfOtherSizeThroughScratch)
{
	// An L8 file read into a texture made by the test in R8G8B8A8: each grey byte spread out.
	TextureEnv env;
	const Bytes file = pvr(2, 2, 0, 0x16, {10, 20, 30, 40});
	env.Device.Files->add("grey.pvr", file);
	STextureDesc desc;
	desc.Format = R8G8B8A8;
	desc.Width = desc.Height = 2;
	auto texture = env.Manager.addTexture("target", desc);
	ASSERT_TRUE(texture);
	io::IReadFile* read = env.Device.Files->createAndOpenFile("grey.pvr");
	IImageLoader* loader = env.Manager.getImageLoader(read);
	STextureDesc fileDesc;
	// The header goes into a description of its own, so the file's L8 and the texture's R8G8B8A8
	// can differ. loadTextureData gets both and has to convert between them.
	ASSERT_TRUE(loader->loadTextureHeader(read, fileDesc));
	EXPECT_EQ(fileDesc.Format, L8);
	EXPECT_TRUE(loader->loadTextureData(read, texture, fileDesc));
	// The file is released only after the data call, which still reads from it.
	read->drop();
	EXPECT_EQ(clientBytes(*texture, 8), (Bytes{10, 10, 10, 255, 20, 20, 20, 255}));
}

TEST(PvrTextureFile, RefusesBadHeadersWithTheirMessage)
{
	// In order: 7 lower levels make 8 where a 256-pixel side needs 9; twiddled data in a format
	// that is not PVRTC; a stated size of 40 against 32 bytes of data; an unsupported type; and 16
	// bytes where 64 x 64 pixels of 16 bits need 8192.
	expectEachRefused({
		{"short-chain.pvr", pvr(256, 256, 7, 0x8119, pattern(43680)), "incomplete mipmap chain not supported"},
		{"twiddled.pvr", pvr(4, 4, 0, 0x213, pattern(32)), "twiddled format not supported"},
		{"size.pvr", pvr(4, 4, 0, 0x13, pattern(32), 1, false, 40), "file size mismatches header info"},
		{"type.pvr", pvr(4, 4, 0, 0x33, pattern(32)), "not supported"},
		{"small-data.pvr", pvr(64, 64, 0, 0x13, pattern(16)), "data size 16 too small"},
	});
}

TEST(PvrTextureFile, ImageOfTextureOnlyTypeOrTwiddledRowsFails)
{
	TextureEnv env;
	env.Device.Files->add("argb.pvr", pvr(2, 2, 0, 0x00, pattern(8)));
	env.Device.Files->add("twiddled.pvr", pvr(2, 2, 0, 0x212, pattern(16)));
	LogCapture log;
	EXPECT_FALSE(env.Manager.createImageFromFile("argb.pvr"));
	EXPECT_TRUE(log.contains("PVR loader")) << log.text();
	EXPECT_FALSE(env.Manager.createImageFromFile("twiddled.pvr"));
	// One capture serves both files. This text names the second file, so the first failure cannot
	// satisfy it.
	EXPECT_TRUE(log.contains("loading twiddled.pvr: twiddled format not supported", ELL_ERROR)) << log.text();
}

namespace
{
// Sets the FourCC and the size only. Flags, masks, caps and mip count keep the defaults of SDds
// until a test changes them.
SDds ddsHeader(const char* fourCC, std::uint32_t w, std::uint32_t h)
{
	SDds d;
	d.FourCC = fourCC;
	d.Width = w;
	d.Height = h;
	return d;
}
} // namespace

TEST(DdsTextureFile, LoadsCompressedFormatsByFourCC)
{
	const struct
	{
		const char* fourCC;
		E_PIXEL_FORMAT format;
		// An 8 x 8 image is four blocks of 4 x 4, at 8 bytes each for DXT1 and 16 for DXT3 and
		// DXT5. PTC2 would need 16 bytes at 2 bits a pixel, but takes the PVRTC minimum of 32.
		std::size_t size;
	} cases[] = {
		{"DXT1", COMPRESSED_RGBA_S3TC_DXT1, 8 * 4},
		{"DXT3", COMPRESSED_RGBA_S3TC_DXT3, 16 * 4},
		{"DXT5", COMPRESSED_RGBA_S3TC_DXT5, 16 * 4},
		{"PTC2", COMPRESSED_RGBA_PVRTC_2BPP, 32},
		{"PTC4", COMPRESSED_RGBA_PVRTC_4BPP, 32},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.fourCC);
		TextureEnv env;
		const Bytes data = pattern(c.size);
		auto texture = env.load("t.dds", dds(ddsHeader(c.fourCC, 8, 8), data));
		ASSERT_TRUE(texture);
		EXPECT_EQ(texture->getPixelFormat(), c.format);
		EXPECT_EQ(clientBytes(*texture, c.size), data);
	}
}

TEST(DdsTextureFile, LuminanceMaskGivesL8)
{
	TextureEnv env;
	SDds h = ddsHeader("\0\0\0\0", 2, 2);
	// 0x20000 is the luminance flag; with it, the 8-bit mask in the red slot describes the grey
	// value.
	h.FormatFlags = 0x20000;
	h.Masks[0] = 0xFF;
	auto texture = env.load("grey.dds", dds(h, {1, 2, 3, 4}));
	ASSERT_TRUE(texture);
	EXPECT_EQ(texture->getPixelFormat(), L8);
	EXPECT_EQ(clientBytes(*texture, 4), (Bytes{1, 2, 3, 4}));
}

// D3D's X8R8G8B8 and X8B8G8R8: 32 bits a pixel, masks of three 8-bit colours, the fourth byte unused.
TEST(DdsTextureFile, ThirtyTwoBitsOfThreeColourMasksLoadOpaqueAtEveryLevel)
{
	const struct
	{
		std::uint32_t red, blue;
		E_PIXEL_FORMAT format;
	} cases[] = {{0xFF0000, 0xFF, B8G8R8A8}, {0xFF, 0xFF0000, R8G8B8A8}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(getPixelFormatName(c.format));
		SDds h = ddsHeader("\0\0\0\0", 2, 2);
		h.FormatFlags = 0x40;
		h.BitCount = 32;
		// Masks apply to a little-endian 32-bit value: red at 0xFF0000 is the third byte in
		// memory, which gives B8G8R8A8, and red at 0xFF is the first, which gives R8G8B8A8.
		h.Masks[0] = c.red;
		h.Masks[1] = 0xFF00;
		h.Masks[2] = c.blue;
		h.Caps |= 0x400000;
		h.MipCount = 2;
		// Level 0 takes 16 bytes and the 1 x 1 level the last 4. Each fourth byte is 0, so a plain
		// copy would load a fully transparent texture.
		const Bytes data = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0};
		TextureEnv env;
		auto texture = env.load("x8.dds", dds(h, data));
		ASSERT_TRUE(texture);
		EXPECT_EQ(texture->getPixelFormat(), c.format);
		EXPECT_EQ(texture->getLevelCount(), 2);
		EXPECT_EQ(clientBytes(*texture, 20),
				  (Bytes{1, 2, 3, 255, 4, 5, 6, 255, 7, 8, 9, 255, 10, 11, 12, 255, 13, 14, 15, 255}));
	}
}

TEST(DdsTextureFile, RefusesWithItsMessage)
{
	SDds wideGrey = ddsHeader("\0\0\0\0", 2, 2); // 16 bits a pixel under an 8-bit luminance mask
	wideGrey.FormatFlags = 0x20000;
	wideGrey.BitCount = 16;
	wideGrey.Masks[0] = 0xFF;
	SDds partialCube = ddsHeader("DXT1", 4, 4);
	// 0x200 marks a cube map and 0x400 a single face of it. The file still has 48 bytes, enough
	// for six DXT1 faces, so the missing face flags are the reason for the refusal.
	partialCube.Caps2 = 0x200 | 0x400;
	SDds shortChain = ddsHeader("DXT1", 8, 8);
	shortChain.Caps |= 0x400000;
	// 8 x 8 needs the levels 8, 4, 2 and 1.
	shortChain.MipCount = 2;
	expectEachRefused({
		{"abcd.dds", dds(ddsHeader("ABCD", 4, 4), pattern(8)), "unknown FourCC -- ABCD"},
		{"cube.dds", dds(partialCube, pattern(48)), "partial cube map not supported"},
		{"chain.dds", dds(shortChain, pattern(48)), "only complete mipmap chains are supported; expected 4, got 2"},
		{"short.dds", dds(ddsHeader("DXT5", 8, 8), pattern(40)), "texture data too short"},
		{"wide-grey.dds", dds(wideGrey, pattern(8)), "16 bits per pixel do not fit the masks of L8"},
	});
}

TEST(DdsImageFile, Dxt1ImageKeepsItsBlocks)
{
	TextureEnv env;
	const Bytes data = pattern(8);
	env.Device.Files->add("i.dds", dds(ddsHeader("DXT1", 4, 4), data));
	auto image = env.Manager.createImageFromFile("i.dds");
	ASSERT_TRUE(image);
	EXPECT_EQ(image->getFormat(), COMPRESSED_RGBA_S3TC_DXT1);
	// A 4 x 4 DXT1 image is one 8-byte block, handed over still compressed.
	EXPECT_EQ(0, std::memcmp(image->getData(), data.data(), 8));
}

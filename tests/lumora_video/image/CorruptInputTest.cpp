// Every prefix of a valid file, and files with flipped bytes, end as a clean failure or a
// texture; under the sanitizers any over-read shows.
#include <gtest/gtest.h>

#include "fixtures/BmpWriter.h"
#include "fixtures/ImageFixtures.h"
#include "lumora_video/image/ForeignImageFiles.h"
#include "lumora_video/texturemanager/TextureEnv.h"

using namespace lumora;
using namespace lumora::video;
using namespace image_fixtures;
using bmp_writer::SBmp;

namespace
{
// A file that loads as it stands. The tests put a prefix before its name, which leaves the
// extension at the end.
struct CorruptCase
{
	std::string name;
	Bytes file;
};

// A 6 x 4 palette image around pixel data that the caller gives already encoded.
SBmp paletted(std::uint32_t compression, std::uint16_t bits, const Bytes& stored)
{
	SBmp b;
	b.Bits = bits;
	b.Compression = compression;
	b.Palette = std::vector<std::uint32_t>(16, 0x070707);
	b.Width = 6;
	b.Height = 4;
	b.Stored = stored;
	return b;
}

std::vector<CorruptCase> validFiles()
{
	SDds dxt;
	dxt.Width = dxt.Height = 8;
	SDds x8Cube; // 32 bits of three colour masks, six faces of three levels: made opaque level by level
	x8Cube.FormatFlags = 0x40;
	x8Cube.BitCount = 32;
	x8Cube.Masks[0] = 0xFF0000;
	x8Cube.Masks[1] = 0xFF00;
	x8Cube.Masks[2] = 0xFF;
	x8Cube.Caps |= 0x400000;
	x8Cube.Caps2 = 0xFE00;
	x8Cube.MipCount = 3;
	// 64 + 16 + 4 bytes are levels of 4 x 4, 2 x 2 and 1 x 1 pixels at four bytes each; the cube
	// has them six times. In the TGA, 0x83 starts a run of four pixels and 0x03 four raw ones.
	std::vector<CorruptCase> files = {
		{"f.pvr", pvr(4, 4, 2, 0x112, Bytes(64 + 16 + 4, 5))},
		{"f.bmp", bmp_writer::write(paletted(0, 8, Bytes(24 * 4, 2)))},
		{"r.bmp", bmp_writer::write(paletted(2, 4, {4, 0x12, 0, 2, 1, 1, 0, 5, 1, 2, 3, 4, 5, 0, 0, 0}))},
		{"f.dds", dds(dxt, Bytes(32, 9))},
		{"x8.dds", dds(x8Cube, Bytes(6 * (64 + 16 + 4), 3))},
		{"f.tga", tga(10, 2, 4, 32, 0x00, {0x83, 1, 2, 3, 4, 0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})},
		{"f.png", png(3, 2, 8, 6, {Bytes(12, 1), Bytes(12, 2)})},
	};
	for (const SForeignImageFile& f : foreignImageFiles())
		files.push_back({f.Name, f.File});
	return files;
}
} // namespace

TEST(CorruptImageInput, EveryTruncationFailsCleanly)
{
	for (const CorruptCase& c : validFiles())
	{
		SCOPED_TRACE(c.name);
		TextureEnv env;
		LogCapture log(ELL_NONE);
		// The whole file must load first, or its prefixes would fail for some other reason and
		// prove nothing.
		ASSERT_TRUE(env.load(c.name.c_str(), c.file));
		for (std::size_t length = 0; length < c.file.size(); ++length)
		{
			// The length makes each name unique, so no attempt can be answered with the texture of
			// an earlier one.
			const std::string name = std::to_string(length) + c.name;
			// The result is ignored, since a null and a texture are both acceptable; the test is
			// that the call returns.
			env.load(name.c_str(), Bytes(c.file.begin(), c.file.begin() + length));
			env.Manager.createImageFromFile(name.c_str());
		}
	}
}

TEST(CorruptImageInput, FlippedHeaderBytesNeverCrash)
{
	for (const CorruptCase& c : validFiles())
	{
		SCOPED_TRACE(c.name);
		TextureEnv env;
		LogCapture log(ELL_NONE);
		// Limits the work to at most 60 x 3 = 180 variants a file; a shorter file is covered to
		// its end.
		const std::size_t header = std::min<std::size_t>(c.file.size(), 60);
		for (std::size_t i = 0; i < header; ++i)
			for (std::uint8_t value : {std::uint8_t(0x00), std::uint8_t(0xFF), std::uint8_t(0x7F)})
			{
				// Starts from the intact file each time, so at most one byte differs from a valid
				// one.
				Bytes broken = c.file;
				broken[i] = value;
				const std::string name = std::to_string(i) + "-" + std::to_string(value) + c.name;
				env.load(name.c_str(), broken);
				env.Manager.createImageFromFile(name.c_str());
			}
	}
}

// BMP, TGA and DDS files as other programs write them: each decodes to the image worked out by
// hand and loads as a texture of that format, size and level count.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "fixtures/BmpWriter.h"
#include "lumora_video/image/ForeignImageFiles.h"
#include "lumora_video/texturemanager/TextureEnv.h"

// GCC 12 reports -Warray-bounds and -Wstringop-overflow inside the std::string concatenations
// inlined here once the source shares a unity batch (a copy past the string's own 32 bytes that
// cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

using namespace lumora;
using namespace lumora::video;
using image_fixtures::Bytes;

namespace
{
Bytes levelZero(const CImage& image)
{
	const std::uint8_t* data = static_cast<const std::uint8_t*>(image.getData());
	const std::size_t bytes = pixel_format::isBlockFormat(image.getFormat())
								  ? pixel_format::computeSizeInBytes(image.getFormat(), image.getWidth(), image.getHeight(), 1)
								  : std::size_t(image.getPitch()) * image.getHeight();
	return data != nullptr ? Bytes(data, data + bytes) : Bytes();
}
} // namespace

TEST(ForeignImageFile, DecodesToTheImageWorkedOutByHand)
{
	for (const SForeignImageFile& f : foreignImageFiles())
	{
		SCOPED_TRACE(f.Name);
		TextureEnv env;
		LogCapture log;
		env.Device.Files->add(f.Name, f.File);
		auto image = env.Manager.createImageFromFile(f.Name.c_str());
		ASSERT_TRUE(image) << log.text();
		EXPECT_EQ(image->getFormat(), f.Format);
		EXPECT_EQ(std::uint32_t(image->getWidth()), f.Width);
		EXPECT_EQ(std::uint32_t(image->getHeight()), f.Height);
		EXPECT_EQ(image->getLevelCount() + 1, f.Levels);
		EXPECT_EQ(levelZero(*image), f.Pixels);
		EXPECT_EQ(log.count(ELL_WARNING), 0u) << log.text();
	}
}

TEST(ForeignImageFile, LoadsAsATextureOfItsFormatSizeAndLevels)
{
	for (const SForeignImageFile& f : foreignImageFiles())
	{
		SCOPED_TRACE(f.Name);
		TextureEnv env;
		LogCapture log;
		auto texture = env.load(f.Name.c_str(), f.File);
		ASSERT_TRUE(texture) << log.text();
		EXPECT_EQ(texture->getPixelFormat(), f.Format);
		EXPECT_EQ(texture->getWidth(), f.Width);
		EXPECT_EQ(texture->getHeight(), f.Height);
		EXPECT_EQ(texture->getLevelCount(), f.Levels);
		EXPECT_EQ(clientBytes(*texture, f.Pixels.size()), f.Pixels);
	}
}

// The fuzz targets start from these files: tests/fuzz/seeds/<target>/<name>. Run with
// KESTRANE_WRITE_SEEDS=1 to write them after changing the table.
TEST(ForeignImageFile, FuzzSeedsAreTheseFiles)
{
	const bool write = std::getenv("KESTRANE_WRITE_SEEDS") != nullptr;
	for (const SForeignImageFile& f : foreignImageFiles())
	{
		const std::string extension = f.Name.substr(f.Name.rfind('.') + 1);
		const std::string path = std::string(KESTRANE_SOURCE_DIR) + "/tests/fuzz/seeds/fuzz_image_" + extension + "/" + f.Name;
		SCOPED_TRACE(path);
		if (write)
		{
			std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.File.data()), f.File.size());
			continue;
		}
		std::ifstream in(path, std::ios::binary);
		ASSERT_TRUE(in) << "missing seed; run with KESTRANE_WRITE_SEEDS=1";
		EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), f.File);
	}
}

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

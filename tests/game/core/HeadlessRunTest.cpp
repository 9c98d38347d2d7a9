#include <cstdint>
#include <string>
#include <vector>

#include <png.h>

#include <gtest/gtest.h>

#include "Game/States/GSTestFill.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"

namespace
{

struct Image
{
	unsigned width = 0;
	unsigned height = 0;
	std::vector<unsigned char> rgba;
};

bool readPng(const std::string& file, Image& out)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_file(&image, file.c_str()))
		return false;
	image.format = PNG_FORMAT_RGBA;
	out.width = image.width;
	out.height = image.height;
	out.rgba.resize(PNG_IMAGE_SIZE(image));
	return png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) != 0;
}

TEST(HeadlessRun, RunsItsFramesAndSavesThePicturesOfLogoAndWorldInOneRun)
{
	TempDir dir;
	// The start-up runs logo, loading and splash first; a scripted touch on the splash enters the
	// world, whose stand-in draws the test colour. The virtual clock runs the frames without waiting.
	ASSERT_TRUE(dir.write("touch.txt", "1000 began 1 100 100\n1003 ended 1 100 100\n"));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--frames", "1100", "--save-frame", "1090",
											"world.png", "--save-frame", "60", "logo.png", "--touch-script", "touch.txt",
											"-lang", "french"},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	// Each picture is named on stderr with the tick it shows; nothing is drawn during the logo.
	EXPECT_NE(run.err.find("host: saved frame 1090 to world.png\n"), std::string::npos) << run.err;
	EXPECT_NE(run.err.find("host: saved frame 60 to logo.png; the game has shown nothing yet, so it is black\n"), std::string::npos)
		<< run.err;

	const struct
	{
		const char* file;
		uint32_t argb;
	} pictures[] = {{"world.png", GSTestFill::kFillColorARGB}, {"logo.png", 0xFF000000u}};
	for (const auto& picture : pictures)
	{
		Image image;
		ASSERT_TRUE(readPng(dir.file(picture.file), image)) << picture.file;
		ASSERT_EQ(image.width, 320u) << picture.file;
		ASSERT_EQ(image.height, 480u) << picture.file;
		const int expected[4] = {int(picture.argb >> 16) & 0xFF, int(picture.argb >> 8) & 0xFF, int(picture.argb) & 0xFF,
								 int(picture.argb >> 24) & 0xFF};
		// Corners and centre: the whole target is filled.
		const unsigned points[][2] = {{0, 0}, {image.width - 1, image.height - 1}, {image.width / 2, image.height / 2}};
		for (const auto& p : points)
		{
			const unsigned char* px = &image.rgba[(p[1] * image.width + p[0]) * 4];
			for (int c = 0; c < 4; ++c)
				EXPECT_NEAR(px[c], expected[c], 2)
					<< picture.file << " pixel " << p[0] << "," << p[1] << " channel " << c;
		}
	}
}

} // namespace

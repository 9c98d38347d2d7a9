#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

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

TEST(HeadlessRun, RunsItsFramesAndSavedFrameShowsTheTestStatesColour)
{
	const std::string program = gameProgramPath();
	ASSERT_EQ(access(program.c_str(), X_OK), 0) << "build the kestrane program first: " << program;
	TempDir dir;
	// The start-up runs logo, loading and splash first; a scripted touch on the splash enters the
	// world, whose stand-in draws the test colour. The virtual clock runs the frames without waiting.
	const std::string png = dir.file("frame1090.png");
	ASSERT_TRUE(dir.write("touch.txt", "1000 began 1 100 100\n1003 ended 1 100 100\n"));
	const std::string command = "EGL_PLATFORM=surfaceless '" + program +
								"' --headless --virtual-clock --frames 1100 --save-frame 1090 '" + png +
								"' --touch-script '" + dir.file("touch.txt") + "' -lang french > '" +
								dir.file("out.txt") + "' 2>&1";
	const int status = std::system(command.c_str());
	ASSERT_TRUE(WIFEXITED(status)) << dir.read("out.txt");
	EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("out.txt");

	Image image;
	ASSERT_TRUE(readPng(png, image)) << dir.read("out.txt");
	ASSERT_GT(image.width, 0u);
	const unsigned char expected[3] = {(GSTestFill::kFillColorARGB >> 16) & 0xFF,
									   (GSTestFill::kFillColorARGB >> 8) & 0xFF, GSTestFill::kFillColorARGB & 0xFF};
	// Corners and centre: the whole target is filled.
	const unsigned points[][2] = {{0, 0}, {image.width - 1, image.height - 1}, {image.width / 2, image.height / 2}};
	for (const auto& p : points)
	{
		const unsigned char* px = &image.rgba[(p[1] * image.width + p[0]) * 4];
		for (int c = 0; c < 3; ++c)
			EXPECT_NEAR(px[c], expected[c], 2) << "pixel " << p[0] << "," << p[1] << " channel " << c;
	}
}

} // namespace

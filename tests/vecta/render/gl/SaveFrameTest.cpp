// swfplay --save-frame on a writer-made movie that loads a 4 x 4 PNG into a clip placed at
// scale 10: the saved PNG shows the image's quadrants where they were computed to be.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <vector>

#include "fixtures/GameProgram.h"
#include "fixtures/ImageFixtures.h"
#include "fixtures/SwfWriter.h"
#include "fixtures/TempDir.h"
#include "vecta/render/MenuEffectsFixture.h"

namespace save_frame_test
{

//! The PNG's RGBA rows from the top; empty when it cannot be read.
std::vector<std::uint8_t> readPng(const std::string& path, int& width, int& height)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	std::vector<std::uint8_t> pixels;
	if (!png_image_begin_read_from_file(&image, path.c_str()))
		return pixels;
	image.format = PNG_FORMAT_RGBA;
	pixels.resize(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
		pixels.clear();
	width = static_cast<int>(image.width);
	height = static_cast<int>(image.height);
	return pixels;
}

//! Quadrant colours of the image: red, green, blue, white.
const std::uint8_t kQuadrants[4][3] = {{220, 30, 30}, {30, 220, 30}, {30, 30, 220}, {240, 240, 240}};

std::string quadrantPng()
{
	std::vector<image_fixtures::Bytes> rows;
	for (int y = 0; y < 4; ++y)
	{
		image_fixtures::Bytes row;
		for (int x = 0; x < 4; ++x)
		{
			const std::uint8_t* c = kQuadrants[(y / 2) * 2 + x / 2];
			row.insert(row.end(), {c[0], c[1], c[2], 255});
		}
		rows.push_back(row);
	}
	const image_fixtures::Bytes png = image_fixtures::png(4, 4, 8, 6, rows);
	return std::string(png.begin(), png.end());
}

std::string movie()
{
	SwfWriter empty;
	empty.showFrame();
	empty.end();
	SwfWriter w;
	w.setFrameRect(0, 2000, 0, 1200); // 100 x 60 pixels
	w.defineSprite(2, 1, empty);
	SwfPlace place;
	place.depth = 1;
	place.characterId = 2;
	SwfMatrix m;
	m.hasScale = true;
	m.scaleX = m.scaleY = 10.0f;
	m.translateX = 200; // 10 pixels in
	place.matrix = m;
	place.name = "pic";
	w.placeObject2(place);
	SwfActions load;
	load.callMethod("pic", "loadMovie", {std::string("pic.png")}).op(SwfOp::Pop);
	w.doAction(load);
	w.showFrame();
	w.showFrame();
	w.end();
	const SwfWriter::Bytes bytes = w.bytes();
	return std::string(bytes.begin(), bytes.end());
}

//! The movie and its image written into the folder, and its second frame saved as "frame.png".
SProgramRun saveSecondFrame(const TempDir& dir)
{
	if (!dir.write("pic.png", quadrantPng()) || !dir.write("movie.swf", movie()))
		return SProgramRun{};
	return runProgram(SWFPLAY_PATH, {"movie.swf", "--save-frame", "2", "frame.png"}, dir.path(), {}, 120);
}

//! Where the folder's "gamemenu_effects.bdae" comes from: the tests' writer or the build's tool.
enum class EffectsFrom
{
	Writer,
	Tool
};

class SwfPlaySaveFrame : public ::testing::TestWithParam<EffectsFrom>
{
};

TEST_P(SwfPlaySaveFrame, TheSavedFrameShowsTheLoadedImageWhereItWasPlaced)
{
	TempDir dir;
	if (GetParam() == EffectsFrom::Writer)
		ASSERT_TRUE(dir.write("gamemenu_effects.bdae", render_test::menuEffectsContainer()));
#ifdef DEFAULTEFFECTS_PATH
	else
		ASSERT_EQ(runProgram(DEFAULTEFFECTS_PATH, {dir.path()}, dir.path(), {}, 60).exitCode, 0);
#endif
	const SProgramRun run = saveSecondFrame(dir);
	if (run.exitCode != 0 && run.err.find("pbuffer") != std::string::npos)
		GTEST_SKIP() << run.describe();
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	int width = 0, height = 0;
	const std::vector<std::uint8_t> pixels = readPng(dir.file("frame.png"), width, height);
	ASSERT_EQ(width, 100);
	ASSERT_EQ(height, 60);
	ASSERT_EQ(pixels.size(), 100u * 60u * 4u);
	const auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; };
	// Quadrant q covers pixels 10 + 20 (q % 2) .. +20 across and 20 (q / 2) .. +20 down.
	for (int q = 0; q < 4; ++q)
	{
		const std::uint8_t* p = at(10 + 20 * (q % 2) + 10, 20 * (q / 2) + 10);
		for (int c = 0; c < 3; ++c)
			EXPECT_NEAR(p[c], kQuadrants[q][c], 2) << "quadrant " << q << " channel " << c;
	}
	EXPECT_LE(at(5, 10)[0], 1) << "left of the image";
	EXPECT_LE(at(70, 50)[1], 1) << "right of the image";

	const SProgramRun missing =
		runProgram(SWFPLAY_PATH, {"movie.swf", "--save-frame", "2"}, dir.path(), {}, 60);
	EXPECT_EQ(missing.exitCode, 2) << "a saved frame needs its file";
}

#ifdef DEFAULTEFFECTS_PATH
INSTANTIATE_TEST_SUITE_P(Effects, SwfPlaySaveFrame, ::testing::Values(EffectsFrom::Writer, EffectsFrom::Tool));
#else
INSTANTIATE_TEST_SUITE_P(Effects, SwfPlaySaveFrame, ::testing::Values(EffectsFrom::Writer));
#endif

} // namespace save_frame_test

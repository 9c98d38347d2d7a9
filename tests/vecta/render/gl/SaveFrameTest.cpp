// swfplay --save-frame on a writer-made movie that loads a 4 x 4 PNG into a clip placed at
// scale 10: the saved PNG shows the image's quadrants where they were computed to be, whether
// swfplay runs in the movie's folder or above it, on the movie's background colour.
#include <gtest/gtest.h>

#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

//! The movie; with a colour, its first frame sets it as the background.
std::string movie(std::optional<std::array<std::uint8_t, 3>> background = std::nullopt)
{
	SwfWriter empty;
	empty.showFrame();
	empty.end();
	SwfWriter w;
	w.setFrameRect(0, 2000, 0, 1200); // 100 x 60 pixels
	if (background)
		w.setBackgroundColor((*background)[0], (*background)[1], (*background)[2]);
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

//! The movie and its image written into the folder "sub", and its second frame saved as
//! "frame.png" by a run started in the folder given ("sub" or the one above it).
SProgramRun saveSecondFrame(const TempDir& dir, bool fromAbove, const std::string& bytes = movie())
{
	if (!dir.write("sub/pic.png", quadrantPng()) || !dir.write("sub/movie.swf", bytes))
		return SProgramRun{};
	const std::string folder = fromAbove ? dir.path() : dir.file("sub");
	return runProgram(SWFPLAY_PATH, {fromAbove ? "sub/movie.swf" : "movie.swf", "--save-frame", "2", dir.file("frame.png")},
		folder, {}, 120);
}

//! The saved frame's pixels; empty (with a failure) unless it is the movie's 100 x 60.
std::vector<std::uint8_t> savedFrame(const TempDir& dir)
{
	int width = 0, height = 0;
	std::vector<std::uint8_t> pixels = readPng(dir.file("frame.png"), width, height);
	EXPECT_EQ(width, 100);
	EXPECT_EQ(height, 60);
	if (pixels.size() != 100u * 60u * 4u)
	{
		ADD_FAILURE() << "no frame of 100 x 60";
		pixels.clear();
	}
	return pixels;
}

const std::uint8_t* pixelAt(const std::vector<std::uint8_t>& pixels, int x, int y)
{
	return &pixels[(static_cast<std::size_t>(y) * 100 + x) * 4];
}

::testing::AssertionResult isColour(const std::uint8_t* p, std::array<std::uint8_t, 3> rgb)
{
	for (int c = 0; c < 3; ++c)
		if (std::abs(p[c] - rgb[c]) > 2)
			return ::testing::AssertionFailure() << "got " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
	return ::testing::AssertionSuccess();
}

//! Where the folder's "gamemenu_effects.bdae" comes from: the tests' writer or the build's tool.
enum class EffectsFrom
{
	Writer,
	Tool
};

//! "sub/gamemenu_effects.bdae", beside the movie.
bool writeEffects(const TempDir& dir, EffectsFrom from)
{
	if (from == EffectsFrom::Writer)
		return dir.write("sub/gamemenu_effects.bdae", render_test::menuEffectsContainer());
#ifdef DEFAULTEFFECTS_PATH
	std::error_code error;
	std::filesystem::create_directories(dir.file("sub"), error);
	return runProgram(DEFAULTEFFECTS_PATH, {dir.file("sub")}, dir.path(), {}, 60).exitCode == 0;
#else
	return false;
#endif
}

class SwfPlaySaveFrame : public ::testing::TestWithParam<EffectsFrom>
{
};

TEST_P(SwfPlaySaveFrame, TheSavedFrameShowsTheLoadedImageWhereItWasPlaced)
{
	TempDir dir;
	ASSERT_TRUE(writeEffects(dir, GetParam()));
	// The image's name is the movie's own, relative to its folder, wherever swfplay runs.
	for (bool fromAbove : {false, true})
	{
		SCOPED_TRACE(fromAbove ? "run from the folder above the movie" : "run in the movie's folder");
		const SProgramRun run = saveSecondFrame(dir, fromAbove);
		if (run.exitCode != 0 && run.err.find("pbuffer") != std::string::npos)
			GTEST_SKIP() << run.describe();
		ASSERT_EQ(run.exitCode, 0) << run.describe();
		EXPECT_EQ(run.err.find("can't load"), std::string::npos) << run.err;
		const std::vector<std::uint8_t> pixels = savedFrame(dir);
		ASSERT_FALSE(pixels.empty());
		// Quadrant q covers pixels 10 + 20 (q % 2) .. +20 across and 20 (q / 2) .. +20 down.
		for (int q = 0; q < 4; ++q)
		{
			const std::uint8_t* p = pixelAt(pixels, 10 + 20 * (q % 2) + 10, 20 * (q / 2) + 10);
			EXPECT_TRUE(isColour(p, {kQuadrants[q][0], kQuadrants[q][1], kQuadrants[q][2]})) << "quadrant " << q;
		}
		// The movie sets no background: white, as a host shows it.
		EXPECT_TRUE(isColour(pixelAt(pixels, 5, 10), {255, 255, 255})) << "left of the image";
		EXPECT_TRUE(isColour(pixelAt(pixels, 70, 50), {255, 255, 255})) << "right of the image";
	}

	const SProgramRun missing =
		runProgram(SWFPLAY_PATH, {"sub/movie.swf", "--save-frame", "2"}, dir.path(), {}, 60);
	EXPECT_EQ(missing.exitCode, 2) << "a saved frame needs its file";
}

TEST_P(SwfPlaySaveFrame, TheFrameIsClearedToTheMoviesBackgroundColour)
{
	TempDir dir;
	ASSERT_TRUE(writeEffects(dir, GetParam()));
	const SProgramRun run = saveSecondFrame(dir, true, movie(std::array<std::uint8_t, 3>{40, 90, 160}));
	if (run.exitCode != 0 && run.err.find("pbuffer") != std::string::npos)
		GTEST_SKIP() << run.describe();
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<std::uint8_t> pixels = savedFrame(dir);
	ASSERT_FALSE(pixels.empty());
	EXPECT_TRUE(isColour(pixelAt(pixels, 5, 10), {40, 90, 160})) << "beside the image";
	EXPECT_TRUE(isColour(pixelAt(pixels, 20, 10), {kQuadrants[0][0], kQuadrants[0][1], kQuadrants[0][2]})) << "the image";
}

#ifdef DEFAULTEFFECTS_PATH
INSTANTIATE_TEST_SUITE_P(Effects, SwfPlaySaveFrame, ::testing::Values(EffectsFrom::Writer, EffectsFrom::Tool));
#else
INSTANTIATE_TEST_SUITE_P(Effects, SwfPlaySaveFrame, ::testing::Values(EffectsFrom::Writer));
#endif

} // namespace save_frame_test

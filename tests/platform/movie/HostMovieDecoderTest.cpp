#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "fixtures/MovieWriter.h"
#include "fixtures/Mp4Writer.h"
#include "movie/HostMovieDecoder.h"

namespace
{

movie_writer::STitleMovie smallTitle()
{
	movie_writer::STitleMovie movie;
	movie.text = "KESTRANE";
	movie.width = 320;
	movie.height = 96;
	movie.framesPerSecond = 5;
	movie.frames = 10;
	return movie;
}

::testing::AssertionResult near(const host::HostMovieDecoder& d, int x, int y, movie_writer::SRgb rgb, int tolerance = 16)
{
	const std::uint8_t* p = &d.Rgba()[(static_cast<std::size_t>(y) * d.Width() + x) * 4];
	if (std::abs(p[0] - rgb.r) <= tolerance && std::abs(p[1] - rgb.g) <= tolerance && std::abs(p[2] - rgb.b) <= tolerance && p[3] == 255)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]) << " "
										 << int(p[3]);
}

const unsigned char* bytesOf(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// The writer's movie read back: its length, size and picture, the same bytes every time.
TEST(HostMovieDecoder, ReadsBackTheWritersTitleMovieAndItsPicture)
{
	const movie_writer::STitleMovie title = smallTitle();
	const std::string bytes = movie_writer::titleMovie(title);
	ASSERT_FALSE(bytes.empty());
	EXPECT_EQ(bytes, movie_writer::titleMovie(title)) << "the writer is deterministic";
	host::HostMovieDecoder decoder;
	ASSERT_TRUE(decoder.OpenBytes(bytesOf(bytes), bytes.size())) << decoder.Error();
	EXPECT_TRUE(decoder.HasPictures());
	EXPECT_EQ(2000u, decoder.LengthMs());
	ASSERT_EQ(320, decoder.Width());
	ASSERT_EQ(96, decoder.Height());
	int left = 0, top = 0, right = 0, bottom = 0;
	movie_writer::titleBox(title, left, top, right, bottom);
	const int cell = (right - left) / (8 * 6 - 1);
	ASSERT_GE(cell, 4);
	const std::uint32_t first = decoder.PictureSerial();
	for (std::uint32_t ms : {0u, 900u, 1999u})
	{
		decoder.DecodeUntil(ms);
		EXPECT_TRUE(near(decoder, 2, 2, title.background)) << ms;
		// The K's upright stroke, and the gap after it.
		EXPECT_TRUE(near(decoder, left + cell / 2, top + 3 * cell + cell / 2, title.ink)) << ms;
		EXPECT_TRUE(near(decoder, left + 5 * cell + cell / 2, top + 3 * cell + cell / 2, title.background)) << ms;
	}
	EXPECT_EQ(first + 9, decoder.PictureSerial()) << "one picture each fifth of a second";
}

// Damaged and foreign bytes: refused with a reason, or read as far as they go; never a crash.
TEST(HostMovieDecoder, RefusesOrSurvivesDamagedFiles)
{
	const std::string good = movie_writer::titleMovie(smallTitle());
	ASSERT_FALSE(good.empty());
	std::string flipped = good;
	for (std::size_t i = flipped.size() / 3; i < flipped.size(); i += 97)
		flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
	struct Case
	{
		const char* name;
		std::string bytes;
		int opens;   // 1 opens, 0 refused, -1 either
	};
	const Case cases[] = {
		{"empty", "", 0},
		{"text", "this is not a movie at all, only words", 0},
		{"first bytes", good.substr(0, 40), 0},
		{"cut in half", good.substr(0, good.size() / 2), 0},
		{"header only", mp4_writer::movie(1000, 2500), 1},
		{"flipped bytes", flipped, -1},
	};
	for (const Case& c : cases)
	{
		host::HostMovieDecoder decoder;
		const bool opened = decoder.OpenBytes(bytesOf(c.bytes), c.bytes.size());
		if (c.opens >= 0)
		{
			EXPECT_EQ(c.opens == 1, opened) << c.name << ": " << decoder.Error();
		}
		if (!opened)
		{
			EXPECT_FALSE(decoder.Error().empty()) << c.name;
			EXPECT_TRUE(decoder.Rgba().empty()) << c.name;
		}
		if (std::string(c.name) == "header only")
		{
			EXPECT_FALSE(decoder.HasPictures());
		}
		for (std::uint32_t ms = 0; ms <= 4000; ms += 500)
			decoder.DecodeUntil(ms);
		EXPECT_EQ(decoder.Rgba().size(), static_cast<std::size_t>(decoder.Width()) * decoder.Height() * 4u) << c.name;
	}
}

} // namespace

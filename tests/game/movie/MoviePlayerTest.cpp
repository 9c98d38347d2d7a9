/*
 * Starts short movies through the game's movie functions and checks the flags, touches and
 * notifications that follow. The fixture writes one playable file and one empty file to a
 * temporary folder and resets the shared application, movie, bridge and movie center state around
 * each test. Time passes just when a test calls Step, so loading, playing and finishing happen at
 * known milliseconds. The last two tests skip the fixture and hand header bytes straight to the
 * length reader.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "Movie/LandscapeMoviePlayerViewController.h"
#include "Movie/MP.h"
#include "Movie/MPMovieWrapper.h"
#include "Movie/MovieInterface.h"
#include "Movie/MoviePlayer.h"
#include "Movie/MovieState.h"
#include "bridge/HostBridge.h"
#include "fixtures/TempDir.h"
#include "movie/HostMovieCenter.h"
#include "movie/HostMoviePlayer.h"

namespace
{

// The smallest MP4 start our stand-in player reads: a movie header box with a time scale and a
// duration (version 0), behind a file-type box.
std::string mp4WithLength(std::uint32_t scale, std::uint32_t duration)
{
	// The braces build a string of exactly four chars, so zero bytes are kept: 600 is 0x258 and
	// becomes 00 00 02 58.
	auto be32 = [](std::uint32_t v) {
		return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
	};
	std::string mvhd = be32(0) + be32(0) + be32(0) + be32(scale) + be32(duration); // version+flags, times
	// A box's size counts its own 8 bytes of size and tag: five 4-byte fields make 20, so this box
	// says 28 and the one around it 36.
	std::string box = be32(8 + static_cast<std::uint32_t>(mvhd.size())) + "mvhd" + mvhd;
	std::string moov = be32(8 + static_cast<std::uint32_t>(box.size())) + "moov" + box;
	// The 16 covers the size, the eight characters of tag and brand, and one zero word. The space
	// after M4V is part of the brand; without it the size would reach one byte into the next box.
	return be32(16) + "ftypM4V " + be32(0) + moov;
}

class MoviePlayerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ResetAppGlobals();
		ResetMovieState();
		host::HostMovieCenter::Get().Reset();
		host::HostBridge::Get().Reset();
		ASSERT_TRUE(dir.write("logo.m4v", mp4WithLength(600, 1200))); // 2000 ms
		// This file exists but holds no header, which makes it a different failure from a file
		// that is missing.
		ASSERT_TRUE(dir.write("empty.m4v", ""));
	}
	// GoogleTest runs this even after a failed ASSERT, so a test that stops halfway still leaves
	// no movie state to the next one.
	void TearDown() override
	{
		ResetMovieState();
		host::HostMovieCenter::Get().Reset();
		host::HostBridge::Get().Reset();
		ResetAppGlobals();
	}
	std::string path(const char* name) const { return dir.file(name); }
	static void Step(std::uint32_t ms) { host::HostMovieCenter::Get().Step(ms); }

	TempDir dir;
};

TEST_F(MoviePlayerTest, FlagsChangeInTheOrderRequestedPreloadedFinished)
{
	MoviePlayer* movie = PlayMovieFile(path("logo.m4v").c_str(), true);
	ASSERT_NE(movie, nullptr);
	EXPECT_TRUE(IsMovieRequested());
	EXPECT_FALSE(IsMoviePreloaded());
	EXPECT_TRUE(IsMoviePlaying());
	EXPECT_TRUE(IsMoviePlayingWithHiddenControls());
	EXPECT_FALSE(host::HostBridge::Get().viewTouchEnabled) << "hidden controls switch the game view's touches off";
	// Loading is reported on the first step and not inside PlayMovieFile, which is why the
	// preloaded flag was still false above.
	Step(16);
	EXPECT_TRUE(IsMoviePreloaded());
	EXPECT_TRUE(IsMovieSettled());
	Step(16);
	EXPECT_TRUE(movie->isStarted());
	// The first 16 ms went into loading and do not count towards the movie's 2000 ms.
	Step(1983); // 16 + 1983: one millisecond short of the end
	EXPECT_TRUE(IsMoviePlaying());
	Step(1);
	EXPECT_EQ(MoviePlayer::getSharedInstance(), nullptr) << "the finished movie is let go";
	EXPECT_FALSE(IsMoviePlaying());
	EXPECT_TRUE(host::HostBridge::Get().viewTouchEnabled);
	EXPECT_FALSE(gMovieState.finishedEarly);
	const std::string file = path("logo.m4v");
	const std::vector<std::string> expected = {"loadStateChanged " + file, "preloaded " + file,
											   "playbackStateChanged " + file, "playbackStateChanged " + file,
											   "finished " + file};
	// Compares the whole log, so a repeated, lost or reordered notification fails as well as a
	// wrong path.
	EXPECT_EQ(host::HostMovieCenter::Get().log, expected);
}

TEST_F(MoviePlayerTest, AMissingOrEmptyMovieEndsEarlyAndNothingWaitsOnIt)
{
	for (const char* name : {"missing.m4v", "empty.m4v"})
	{
		SCOPED_TRACE(name);
		// Both names run inside one fixture, so the early finish left by the first has to be
		// cleared before the second can start unsettled.
		ResetMovieState();
		// A file that cannot be played still yields a movie object; the failure shows on the next
		// step.
		ASSERT_NE(PlayMovieFile(path(name).c_str(), true), nullptr);
		EXPECT_FALSE(IsMovieSettled());
		Step(16);
		EXPECT_FALSE(IsMoviePreloaded());
		EXPECT_TRUE(gMovieState.finishedEarly);
		EXPECT_TRUE(IsMovieSettled()) << "start-up goes on as if the movie had finished";
		EXPECT_FALSE(IsMoviePlaying()) << "a movie left in place would hold the frame step for ever";
		EXPECT_TRUE(host::HostBridge::Get().viewTouchEnabled);

		// Later movies get no platform player and answer not playing.
		MoviePlayer* next = PlayMovieFile(path("logo.m4v").c_str(), false);
		ASSERT_NE(next, nullptr);
		EXPECT_EQ(next->GetPlatformPlayer(), nullptr);
		EXPECT_FALSE(IsMoviePlaying());
	}
}

TEST_F(MoviePlayerTest, AMovieStartedWhileInactiveIsPausedWhenPreloaded)
{
	// Has to be set before the step that loads the movie, since that is where the pause is
	// applied.
	gAppInactive = true;
	MoviePlayer* movie = PlayMovieFile(path("logo.m4v").c_str(), true);
	ASSERT_NE(movie, nullptr);
	Step(16);
	EXPECT_TRUE(IsMoviePreloaded());
	EXPECT_EQ(movie->GetPlatformPlayer()->PlaybackState(), host::HostMoviePlayer::EPS_STOPPED);
	// More than twice the movie's length, so a playhead that still moved would have finished it.
	Step(5000);
	EXPECT_TRUE(IsMoviePlaying()) << "a paused movie does not advance";
	gAppInactive = false;
	ResumeMovie();
	EXPECT_EQ(movie->GetPlatformPlayer()->PlaybackState(), host::HostMoviePlayer::EPS_PLAYING);
}

TEST_F(MoviePlayerTest, PauseOnlyMarksAPlayingMovieAndResumeAlwaysClearsTheMark)
{
	PauseMovie();
	EXPECT_FALSE(gMovieState.pausedByGame) << "no movie";
	MoviePlayer* movie = PlayMovieFile(path("logo.m4v").c_str(), false);
	ASSERT_NE(movie, nullptr);
	EXPECT_FALSE(IsMoviePlayingWithHiddenControls());
	PauseMovie();
	EXPECT_TRUE(gMovieState.pausedByGame);
	ResumeMovie();
	EXPECT_FALSE(gMovieState.pausedByGame);
	movie->stopMovie();
	PauseMovie();
	EXPECT_FALSE(gMovieState.pausedByGame) << "a stopped movie is not paused by the game";
	// Set by hand because PauseMovie has just declined to mark a stopped movie; ResumeMovie must
	// clear the mark even so.
	gMovieState.pausedByGame = true;
	ResumeMovie();
	EXPECT_FALSE(gMovieState.pausedByGame);
}

TEST_F(MoviePlayerTest, TheOlderPlayerCountsAsLoadedAndNeverReportsHiddenControls)
{
	host::HostMovieCenter::Get().viewControllerHasPlayer = false;
	MoviePlayer* movie = PlayMovieFile(path("logo.m4v").c_str(), true);
	ASSERT_NE(movie, nullptr);
	// No Step has run yet: this player counts as loaded at once, while the newer one needs a step.
	EXPECT_TRUE(movie->isPreloaded());
	EXPECT_EQ(movie->GetPlatformPlayer()->MovieControlMode(), 2);
	EXPECT_FALSE(IsMoviePlayingWithHiddenControls());
}

TEST_F(MoviePlayerTest, ControlsAreShownUnlessHiddenAndHidingSwitchesTheViewTouchesOff)
{
	struct Case
	{
		const char* name;
		// Lambdas without captures convert to this pointer, which lets one table call both the
		// one-argument and the two-argument form.
		MoviePlayer* (*make)(const char* path);
		int controlStyle;
		bool touchEnabled;
	};
	const Case cases[] = {
		{"one-argument form", [](const char* p) { return MoviePlayer::Create(p); }, host::HostMoviePlayer::ECS_FULLSCREEN, true},
		{"controls shown", [](const char* p) { return MoviePlayer::Create(p, false); }, host::HostMoviePlayer::ECS_FULLSCREEN, true},
		{"controls hidden", [](const char* p) { return MoviePlayer::Create(p, true); }, host::HostMoviePlayer::ECS_NONE, false},
	};
	for (const Case& c : cases)
	{
		// Puts the touch flag back, so a row is judged by its own movie and not by the one before
		// it.
		host::HostBridge::Get().Reset();
		MoviePlayer* movie = c.make(path("logo.m4v").c_str());
		ASSERT_NE(movie, nullptr) << c.name;
		ASSERT_NE(movie->GetPlatformPlayer(), nullptr) << c.name;
		EXPECT_EQ(movie->GetPlatformPlayer()->ControlStyle(), c.controlStyle) << c.name;
		EXPECT_FALSE(movie->GetPlatformPlayer()->IsFullscreen()) << c.name;
		EXPECT_EQ(host::HostBridge::Get().viewTouchEnabled, c.touchEnabled) << c.name;
		EXPECT_TRUE(movie->isPlaying()) << c.name;
		delete movie;
	}
}

TEST_F(MoviePlayerTest, OnlyTheLandscapeOrientationsAutorotate)
{
	// Indexed by orientation number: 3 and 4 may rotate, while 0 and the values past 4 are
	// refused.
	const bool expected[] = {false, false, false, true, true, false, false};
	for (int o = 0; o < 7; ++o)
		EXPECT_EQ(LandscapeMoviePlayerViewController::shouldAutorotateToInterfaceOrientation(o), expected[o]) << o;
}

TEST_F(MoviePlayerTest, TheSimpleMovieObjectReportsItsFinish)
{
	MPMovieWrapper wrapper;
	EXPECT_FALSE(wrapper.IsFinished());
	wrapper.PlayFile(path("logo.m4v").c_str());
	Step(16);
	EXPECT_FALSE(wrapper.IsFinished());
	wrapper.Pause();
	Step(5000);
	EXPECT_FALSE(wrapper.IsFinished());
	wrapper.Play();
	// Together with the next step this gives 2016 ms after Play, enough to pass the 2000 ms end.
	Step(16);
	Step(2000);
	EXPECT_TRUE(wrapper.IsFinished());
	// Playing again on the same object must clear the finished answer of the first run.
	wrapper.PlayFile(path("logo.m4v").c_str());
	EXPECT_FALSE(wrapper.IsFinished());
}

TEST(HostMoviePlayer, ReadsTheLengthFromTheMovieHeaderAndRefusesShortOnes)
{
	struct Case
	{
		std::string bytes;
		std::uint32_t ms;
	};
	const std::string good = mp4WithLength(1000, 4321);
	// The length is duration * 1000 / scale, so 45000 at 90000 gives 500. A header that is cut
	// short or has no scale gives 0.
	const Case cases[] = {
		{good, 4321},
		{mp4WithLength(90000, 45000), 500},
		{mp4WithLength(0, 100), 0},                 // no time scale
		{good.substr(0, good.size() - 1), 0},       // duration cut off
		{"mvhd", 0},
		{"", 0},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(host::HostMoviePlayer::ReadMp4LengthMs(reinterpret_cast<const unsigned char*>(c.bytes.data()),
														 c.bytes.size()),
				  c.ms)
			<< c.bytes.size();
	}
}

TEST(HostMoviePlayer, SaturatesAWideMovieHeaderDurationInsteadOfWrapping)
{
	// Writes the low n bytes, highest first. With n at most 8 the largest shift is 56, which is
	// still defined for a 64-bit value.
	auto be = [](std::uint64_t v, int n) {
		std::string out;
		for (int i = n - 1; i >= 0; --i)
			out += char(v >> (8 * i));
		return out;
	};
	// Version 1: 8-byte creation and modification times, a 4-byte scale, an 8-byte duration.
	auto wide = [&](std::uint32_t scale, std::uint64_t duration) {
		// 1u << 24 is written as 01 00 00 00: version 1 in the first byte, then three zero flag
		// bytes. The size word is 0 and no outer box is written, so the reader has to manage with
		// the tag and the fields.
		return be(0, 4) + "mvhd" + be(1u << 24, 4) + be(0, 8) + be(0, 8) + be(scale, 4) + be(duration, 8);
	};
	struct Case
	{
		std::string bytes;
		std::uint32_t ms;
	};
	// Lengths above 32 bits must stop at 0xFFFFFFFF. A plain 64-bit product of 2^62 and 1000 would
	// be 0, the same answer as for an unreadable header.
	const Case cases[] = {
		{wide(1000, 4321), 4321},
		{wide(1, 1ull << 62), 0xFFFFFFFFu},           // the product with 1000 wraps to 0
		{wide(1000, 0xFFFFFFFFull), 0xFFFFFFFFu},     // exactly the largest length
		{wide(1000, 0x100000000ull), 0xFFFFFFFFu},
		{wide(3, 0xFFFFFFFFFFFFFFFFull), 0xFFFFFFFFu},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(host::HostMoviePlayer::ReadMp4LengthMs(reinterpret_cast<const unsigned char*>(c.bytes.data()),
														 c.bytes.size()),
				  c.ms)
			<< c.bytes.size();
	}
}

} // namespace

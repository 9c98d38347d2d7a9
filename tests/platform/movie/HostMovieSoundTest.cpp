// A movie's sound track: decoded and converted to 44100 Hz stereo in order, handed to the movie
// centre's output in step with the movie's clock, and given up with one line when it is damaged
// while the pictures play on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/HostAudioPullSink.h"
#include "fixtures/MovieWriter.h"
#include "fixtures/TempDir.h"
#include "fixtures/ToneMeasure.h"
#include "fixtures/ToneSynth.h"
#include "movie/HostMovieCenter.h"
#include "movie/HostMovieDecoder.h"
#include "movie/HostMoviePlayer.h"
#include "movie/HostMovieSound.h"

namespace
{

constexpr int kOutRate = host::HostMovieSound::kRate;

// 2 s of pictures with 1 s of 440 Hz and 1 s of 880 Hz, mono at 22050 Hz, so the sound is also
// converted in rate and channels on the way.
movie_writer::STitleMovie soundTitle(bool damaged = false)
{
	movie_writer::STitleMovie movie;
	movie.text = "KESTRANE";
	movie.width = 320;
	movie.height = 96;
	movie.framesPerSecond = 5;
	movie.frames = 10;
	movie.soundRate = 22050;
	movie.damagedSound = damaged;
	tone_synth::CNoise unused(1);
	tone_synth::addTone(movie.sound, {tone_synth::EW_TRIANGLE, 0, 22050, 440, 9000, 200}, 22050, unused);
	tone_synth::addTone(movie.sound, {tone_synth::EW_TRIANGLE, 22050, 22050, 880, 9000, 200}, 22050, unused);
	movie.sound.resize(44100, 0);
	return movie;
}

const unsigned char* movieSoundBytes(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::vector<std::int16_t> renderToEnd(host::HostMovieSound& sound)
{
	std::vector<std::int16_t> all;
	std::vector<std::int16_t> piece(1000 * host::HostMovieSound::kChannels);
	for (int n = 0; n < 200 && !sound.Ended(); ++n)
	{
		const int got = sound.Render(piece.data(), 1000);
		all.insert(all.end(), piece.begin(), piece.begin() + got * host::HostMovieSound::kChannels);
	}
	return all;
}

TEST(HostMovieSound, ReadsBackTheTrackAtTheOutputsRateInStereo)
{
	const movie_writer::STitleMovie title = soundTitle();
	const std::string bytes = movie_writer::titleMovie(title);
	ASSERT_FALSE(bytes.empty());
	EXPECT_EQ(bytes, movie_writer::titleMovie(title)) << "the writer is deterministic with sound too";
	host::HostMovieSound sound;
	ASSERT_TRUE(sound.OpenBytes(movieSoundBytes(bytes), bytes.size())) << sound.Problem();
	const std::vector<std::int16_t> all = renderToEnd(sound);
	EXPECT_TRUE(sound.Ended());
	EXPECT_TRUE(sound.Problem().empty()) << sound.Problem();
	EXPECT_NEAR(static_cast<double>(all.size() / 2), 2.0 * kOutRate, 2048.0);
	EXPECT_NEAR(tone_measure::hertz(all, 2, kOutRate, 0.2, 0.8), 440.0, 10.0);
	EXPECT_NEAR(tone_measure::hertz(all, 2, kOutRate, 1.2, 1.8), 880.0, 15.0);
	EXPECT_NEAR(tone_measure::peak(all, 2, kOutRate, 0.2, 0.8), 9000, 2000);
	for (std::size_t i = 0; i + 1 < all.size(); i += 2)
		ASSERT_EQ(all[i], all[i + 1]) << "a mono track plays the same on both sides, frame " << i / 2;
	// Past the end there is only silence.
	std::vector<std::int16_t> after(200, 1);
	EXPECT_EQ(0, sound.Render(after.data(), 100));
	EXPECT_EQ(after, std::vector<std::int16_t>(200, 0));
	// The pictures of the same file are unchanged by the track beside them.
	host::HostMovieDecoder pictures;
	ASSERT_TRUE(pictures.OpenBytes(movieSoundBytes(bytes), bytes.size())) << pictures.Error();
	EXPECT_TRUE(pictures.HasPictures());
	EXPECT_EQ(320, pictures.Width());
}

TEST(HostMovieSound, FilesWithoutAGoodTrackGiveSilenceAndSayWhy)
{
	movie_writer::STitleMovie silent = soundTitle();
	silent.sound.clear();
	const std::string good = movie_writer::titleMovie(soundTitle());
	struct SCase
	{
		const char* name;
		std::string bytes;
		bool opens;
		bool problem;   // why is said, at the opening or on the way
	};
	const SCase cases[] = {
		{"no sound track", movie_writer::titleMovie(silent), false, false},
		{"a track damaged after half a second", movie_writer::titleMovie(soundTitle(true)), true, true},
		{"not a movie", "not a movie at all", false, true},
		{"cut in the middle", good.substr(0, good.size() / 2), false, true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		ASSERT_FALSE(c.bytes.empty());
		host::HostMovieSound sound;
		EXPECT_EQ(c.opens, sound.OpenBytes(movieSoundBytes(c.bytes), c.bytes.size())) << sound.Problem();
		renderToEnd(sound);
		EXPECT_TRUE(sound.Ended());
		EXPECT_EQ(c.problem, !sound.Problem().empty()) << sound.Problem();
		std::vector<std::int16_t> after(200, 1);
		EXPECT_EQ(0, sound.Render(after.data(), 100));
		EXPECT_EQ(after, std::vector<std::int16_t>(200, 0));
	}
}

class HostMoviePlayerSound : public ::testing::Test
{
protected:
	void SetUp() override
	{
		host::HostMovieCenter::Get().Reset();
		host::HostMovieCenter::Get().SetSoundOutput(&sink);
	}
	void TearDown() override { host::HostMovieCenter::Get().Reset(); }

	//! Steps the movie by ms and pulls that much from the output, as the device would.
	void step(std::uint32_t ms)
	{
		host::HostMovieCenter::Get().Step(ms);
		const std::vector<std::int16_t> got = sink.render(static_cast<int>(ms * kOutRate / 1000));
		heard.insert(heard.end(), got.begin(), got.end());
	}

	TempDir dir;
	host::HostAudioPullSink sink{44100.0};
	std::vector<std::int16_t> heard;
};

TEST_F(HostMoviePlayerSound, TheSoundOfEachStepIsTheTimeItMovedAndStartsAgainOnReplay)
{
	ASSERT_TRUE(dir.write("sound.m4v", movie_writer::titleMovie(soundTitle())));
	host::HostMoviePlayer player(dir.file("sound.m4v").c_str());
	ASSERT_TRUE(player.HasSound());
	player.Play();
	const host::HostMovieSoundQueue& queue = host::HostMovieCenter::Get().SoundQueue();
	const std::uint64_t pulledBefore = queue.FramesPulled();
	step(0);   // loads; the movie's time starts with the next step
	for (int n = 0; n < 100 && player.FinishReason() == host::HostMoviePlayer::EFR_NONE; ++n)
	{
		step(20);
		// What went out is the movie's time so far, to the frame.
		ASSERT_EQ(queue.FramesPulled() - pulledBefore, std::uint64_t(player.PositionMs()) * kOutRate / 1000) << n;
	}
	ASSERT_EQ(host::HostMoviePlayer::EFR_ENDED, player.FinishReason());
	EXPECT_TRUE(sink.isStarted());
	// The note changes where the pictures' second second begins.
	EXPECT_NEAR(tone_measure::hertz(heard, 2, kOutRate, 0.2, 0.9), 440.0, 10.0);
	EXPECT_NEAR(tone_measure::hertz(heard, 2, kOutRate, 1.1, 1.8), 880.0, 15.0);
	EXPECT_LT(tone_measure::onset(heard, 2, kOutRate, 2000), 0.05);

	// Played again from its start, the sound starts again too.
	heard.clear();
	player.Play();
	step(0);
	for (int n = 0; n < 30; ++n)
		step(20);
	EXPECT_NEAR(tone_measure::hertz(heard, 2, kOutRate, 0.1, 0.55), 440.0, 12.0);
}

TEST_F(HostMoviePlayerSound, AnOutputSetWhileTheMoviePlaysHearsTheSoundOfThatMoment)
{
	ASSERT_TRUE(dir.write("sound.m4v", movie_writer::titleMovie(soundTitle())));
	host::HostMovieCenter::Get().SetSoundOutput(nullptr);
	host::HostMoviePlayer player(dir.file("sound.m4v").c_str());
	player.Play();
	host::HostMovieCenter::Get().Step(0);
	for (int n = 0; n < 40; ++n)
		host::HostMovieCenter::Get().Step(20);
	ASSERT_EQ(800u, player.PositionMs());
	host::HostMovieCenter::Get().SetSoundOutput(&sink);
	for (int n = 0; n < 40; ++n)
		step(20);
	// Heard from the movie's 800 ms on: its first note's end, then the second note from 200 ms.
	EXPECT_NEAR(tone_measure::hertz(heard, 2, kOutRate, 0.02, 0.18), 440.0, 25.0);
	EXPECT_NEAR(tone_measure::hertz(heard, 2, kOutRate, 0.3, 0.75), 880.0, 15.0);
}

TEST_F(HostMoviePlayerSound, ADamagedTrackIsNamedOnceAndTheSilentMoviePlaysAsBefore)
{
	movie_writer::STitleMovie silent = soundTitle();
	silent.sound.clear();
	struct SCase
	{
		const char* name;
		movie_writer::STitleMovie movie;
		int problemLines;
	};
	const SCase cases[] = {{"silent", silent, 0}, {"damaged", soundTitle(true), 1}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		host::HostMovieCenter::Get().log.clear();
		const std::string file = dir.file(std::string(c.name) + ".m4v");
		ASSERT_TRUE(dir.write(std::string(c.name) + ".m4v", movie_writer::titleMovie(c.movie)));
		testing::internal::CaptureStderr();
		{
			host::HostMoviePlayer player(file.c_str());
			player.Play();
			step(0);
			std::uint32_t pictures = player.Pictures() != nullptr ? player.Pictures()->PictureSerial() : 0;
			for (int n = 0; n < 150 && player.FinishReason() == host::HostMoviePlayer::EFR_NONE; ++n)
				step(20);
			EXPECT_EQ(host::HostMoviePlayer::EFR_ENDED, player.FinishReason());
			EXPECT_EQ(2000u, player.PositionMs());
			ASSERT_NE(nullptr, player.Pictures());
			EXPECT_GE(player.Pictures()->PictureSerial(), pictures + 9) << "every picture was shown";
			EXPECT_FALSE(player.HasSound());
		}
		const std::string err = testing::internal::GetCapturedStderr();
		int lines = 0;
		for (std::size_t at = err.find("its sound is not played"); at != std::string::npos; at = err.find("its sound is not played", at + 1))
			++lines;
		EXPECT_EQ(c.problemLines, lines) << err;
		int logged = 0;
		for (const std::string& line : host::HostMovieCenter::Get().log)
			logged += line == "problem " + file + " sound" ? 1 : 0;
		EXPECT_EQ(c.problemLines, logged);
		if (c.problemLines == 0)
		{
			EXPECT_FALSE(sink.isOpen()) << "a movie without sound leaves the output alone";
		}
	}
}

} // namespace

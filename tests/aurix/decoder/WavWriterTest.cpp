// The data writers' WAV files and integer tones as the WAV decoder and sox read them: the sample
// pack's sounds are made this way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "aurix/AurixTestSupport.h"
#include "aurix/decoder/wav/DecoderMSWav.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

using namespace aurix;
using namespace aurixtest;

namespace
{
constexpr std::uint32_t kRate = 11025;

std::vector<std::int16_t> tones(std::uint32_t frames)
{
	std::vector<std::int16_t> samples;
	tone_synth::CNoise noise(7);
	tone_synth::addTone(samples, {tone_synth::EW_TRIANGLE, 0, frames, 440, 9000, 100}, kRate, noise);
	tone_synth::addTone(samples, {tone_synth::EW_SQUARE, frames / 4, frames / 2, 220, 3000, 50}, kRate, noise);
	tone_synth::addTone(samples, {tone_synth::EW_NOISE, frames / 2, frames / 4, 3000, 2000, 0}, kRate, noise);
	return samples;
}
} // namespace

TEST(WavWriter, ImaAdpcmDecodesCloseToItsSamplesAndAsSoxDecodesIt)
{
	// Two whole blocks and a part one, so the fact count has to end the sound.
	const std::vector<std::int16_t> samples = tones(2 * 505 + 123);
	const std::string file = wav_writer::imaAdpcm(kRate, samples);
	MemorySound sound(file, new DecoderMSWav());
	ASSERT_EQ(sound.Cursor->GetFormat().channels, 1);
	ASSERT_EQ(sound.Cursor->GetFormat().sampleRate, (std::int32_t)kRate);
	const std::vector<std::int16_t> decoded = toSamples(decodeAll(sound.Cursor));
	ASSERT_EQ(decoded.size(), samples.size());
	std::int64_t error = 0;
	for (std::size_t i = 0; i < samples.size(); ++i)
		error += std::abs(decoded[i] - samples[i]);
	// The square's and the noise's steps take a few samples to follow, but on average the error
	// stays a few percent of the tone's 9000.
	EXPECT_LT(error / (std::int64_t)samples.size(), 400);

	ASSERT_TRUE(haveTools({"sox"}));
	TempDir dir;
	ASSERT_TRUE(dir.write("f.wav", file));
	ASSERT_TRUE(run("sox " + dir.file("f.wav") + " -t raw -e signed -b 16 " + dir.file("ref.raw")));
	std::vector<std::int16_t> reference = toSamples(dir.read("ref.raw"));
	ASSERT_GE(reference.size(), samples.size());
	reference.resize(samples.size()); // sox decodes the last block whole
	EXPECT_TRUE(reference == decoded) << "the decoder and sox read the writer's blocks differently";
}

TEST(WavWriter, PcmFilesHoldTheirSamplesAsGiven)
{
	const std::vector<std::int16_t> samples = tones(1000);
	MemorySound wide(wav_writer::pcm16(kRate, 1, samples), new DecoderMSWav());
	EXPECT_TRUE(toSamples(decodeAll(wide.Cursor)) == samples);

	const std::vector<std::uint8_t> narrow = tone_synth::toUnsigned8(samples);
	MemorySound small(wav_writer::pcm8(kRate, 1, narrow), new DecoderMSWav());
	ASSERT_EQ(small.Cursor->GetFormat().bitsPerSample, 8);
	const std::string bytes = decodeAll(small.Cursor);
	EXPECT_EQ(bytes, std::string(narrow.begin(), narrow.end()));
}

TEST(ToneSynth, WavesReachTheirAmplitudeAtTheirPitch)
{
	tone_synth::CNoise noise(1);
	std::vector<std::int16_t> square;
	tone_synth::addTone(square, {tone_synth::EW_SQUARE, 0, kRate, 441, 5000, 0}, kRate, noise);
	int rises = 0;
	for (std::size_t i = 1; i < square.size(); ++i)
		rises += square[i - 1] < 0 && square[i] > 0;
	EXPECT_NEAR(rises, 441, 1);
	EXPECT_EQ(*std::max_element(square.begin(), square.end()), 5000);
	EXPECT_EQ(*std::min_element(square.begin(), square.end()), -5000);

	std::vector<std::int16_t> triangle;
	tone_synth::addTone(triangle, {tone_synth::EW_TRIANGLE, 0, kRate, 100, 8000, 0}, kRate, noise);
	EXPECT_LE(*std::max_element(triangle.begin(), triangle.end()), 8000);
	EXPECT_GE(*std::max_element(triangle.begin(), triangle.end()), 7900);

	// Loud tones saturate instead of wrapping round.
	std::vector<std::int16_t> loud;
	tone_synth::addTone(loud, {tone_synth::EW_SQUARE, 0, 100, 441, 30000, 0}, kRate, noise);
	tone_synth::addTone(loud, {tone_synth::EW_SQUARE, 0, 100, 441, 30000, 0}, kRate, noise);
	EXPECT_EQ(loud[0], 32767);

	// The fixed seed gives the same noise every time.
	tone_synth::CNoise a(42), b(42);
	std::vector<std::int16_t> first, second;
	tone_synth::addTone(first, {tone_synth::EW_NOISE, 0, 500, 3000, 4000, 0}, kRate, a);
	tone_synth::addTone(second, {tone_synth::EW_NOISE, 0, 500, 3000, 4000, 0}, kRate, b);
	EXPECT_TRUE(first == second);
	EXPECT_NE(*std::max_element(first.begin(), first.end()), *std::min_element(first.begin(), first.end()));
}

// The sound tags through a capturing sound handler: SWF ADPCM decoded against samples worked out
// by hand from the step table, the formats and rates passed on, StartSound, the stream tags,
// and what happens without a handler.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../CapturingSoundHandler.h"
#include "TagTestSupport.h"
#include "vecta/sound_handler.h"
#include "vecta/sound_sample.h"
#include "vecta/start_sound_tag.h"
#include "vecta/swf_adpcm.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

using Samples = std::vector<std::int16_t>;

class SoundTags : public TagFixture
{
protected:
	//! The samples the handler got for the sound of id in the definition.
	const CapturingSoundHandler::SSound* soundOf(movie_def_impl* def, int id)
	{
		sound_sample* sample = def->get_sound_sample(id);
		if (!sample || sample->get_handle() < 0 || sample->get_handle() >= static_cast<int>(Sound.Sounds.size()))
			return nullptr;
		return &Sound.Sounds[static_cast<std::size_t>(sample->get_handle())];
	}
	smart_ptr<movie_def_impl> adpcmMovie(int codeBits, const std::vector<SwfAdpcmPacket>& packets, std::uint32_t count,
		bool stereo = false)
	{
		return read(oneFrameMovie([&](SwfWriter& w) {
			w.defineSound(1, 1, 1, true, stereo, count, SwfWriter::adpcm(codeBits, packets));
		}));
	}

	CapturingSoundHandler Sound;
};

TEST_F(SoundTags, AdpcmCodesMoveTheSampleByTheStepTable)
{
	struct Case
	{
		const char* name;
		int codeBits;
		std::vector<SwfAdpcmPacket> packets;
		std::uint32_t count;
		bool stereo;
		Samples expected;
	};
	const Case cases[] = {
		// Code 3: sign and magnitude 1 at index 0: -(7 × 3 >> 1) = -10, index 2; then code 1 at
		// index 2: +(9 × 3 >> 1) = 13.
		{"2-bit", 2, {{{0}, {0}, {3, 1}}}, 3, false, {0, -10, 3}},
		// 0x7 at index 63: 30000 + (3024 × 15 >> 3) = 35670, held at 32767; index 71 (step 6484),
		// so 0xF takes 6484 × 15 >> 3 = 12157 off.
		{"4-bit clamped", 4, {{{30000}, {63}, {0x7, 0xF}}}, 3, false, {30000, 32767, 32767 - 12157}},
		// From 1000 at index 10 (step 19): +7 to index 9, -(17 × 3 >> 3) = -6 to index 8,
		// +(16 × 15 >> 3) = 30.
		{"4-bit", 4, {{{1000}, {10}, {0x1, 0x9, 0x7}}}, 4, false, {1000, 1007, 1001, 1031}},
		// Stereo: left and right interleaved, each with its own sample and index.
		{"2-bit stereo", 2, {{{-5, 5}, {0, 3}, {3, 1, 0, 2}}}, 3, true, {-5, 5, -15, 20, -11, 14}},
		// 5-bit code 0x10: sign, magnitude 0 at index 0: -(7 >> 4) = 0; index 0.
		{"5-bit", 5, {{{-32768}, {0}, {0x10, 0x0F}}}, 3, false, {-32768, -32768, -32768 + (7 * 31 >> 4)}},
		{"3-bit", 3, {{{0}, {0}, {0x3}}}, 2, false, {0, 7 * 7 >> 2}},
	};
	for (const Case& c : cases)
	{
		Sound.Sounds.clear();
		smart_ptr<movie_def_impl> def = adpcmMovie(c.codeBits, c.packets, c.count, c.stereo);
		const CapturingSoundHandler::SSound* s = soundOf(def.get_ptr(), 1);
		ASSERT_NE(s, nullptr) << c.name;
		EXPECT_EQ(s->samples(), c.expected) << c.name;
		EXPECT_EQ(s->format, sound_handler::FORMAT_NATIVE16) << c.name;
		EXPECT_EQ(s->sampleCount, static_cast<int>(c.count)) << c.name;
		EXPECT_EQ(s->stereo, c.stereo) << c.name;
	}
	EXPECT_FALSE(Log.contains("ADPCM")) << Log.text();
}

TEST(SwfAdpcm, OneCodeMovesSampleAndIndexAsTheStepTableSays)
{
	struct Case { int code, bits, sample, index, expectedSample, expectedIndex; };
	const Case cases[] = {
		{3, 2, 0, 0, -10, 2},           // -(7 × 3 >> 1)
		{0x7, 4, 0, 88, 32767, 88},     // +(32767 × 15 >> 3) = 61438, held; the index stays 88
		{0x8, 4, -32000, 0, -32000, 0}, // sign, magnitude 0: 7 >> 3 = 0; the index held at 0
		{0xF, 4, -32000, 88, -32768, 88},
		{0x1F, 5, 100, 10, 100 - (19 * 31 >> 4), 26},
		{0x0, 3, 5, 0, 5 + (7 >> 2), 0},
	};
	for (const Case& c : cases)
	{
		int sample = c.sample;
		int index = c.index;
		swf_adpcm_step(c.code, c.bits, &sample, &index);
		EXPECT_EQ(sample, c.expectedSample) << c.code << "/" << c.bits;
		EXPECT_EQ(index, c.expectedIndex) << c.code << "/" << c.bits;
	}
}

TEST_F(SoundTags, AdpcmSoundsComeInPacketsOf4096Samples)
{
	// 4097 samples: a full packet of code 0 (+3 at index 0, held there), then a packet of only its
	// first sample, whose header must be read at its exact bit.
	SwfAdpcmPacket first{{100}, {0}, std::vector<std::uint32_t>(4095, 0)};
	SwfAdpcmPacket second{{-7}, {5}, {}};
	smart_ptr<movie_def_impl> def = adpcmMovie(2, {first, second}, 4097);
	const Samples samples = soundOf(def.get_ptr(), 1)->samples();
	ASSERT_EQ(samples.size(), 4097u);
	EXPECT_EQ(samples[1], 103);
	EXPECT_EQ(samples[4095], 100 + 3 * 4095);
	EXPECT_EQ(samples[4096], -7);
}

TEST_F(SoundTags, FormatsAndRatesReachTheHandler)
{
	smart_ptr<movie_def_impl> def = read(soundsMovie());
	struct Case { int id; int format; int rate; Bytes data; };
	const Case cases[] = {
		{3, sound_handler::FORMAT_UNCOMPRESSED, 11025, {0x80, 0x90, 0xA0, 0xB0}}, // 8-bit: as it stands
		{4, sound_handler::FORMAT_NATIVE16, 44100, {0x34, 0x12, 0x78, 0x56}},     // 16-bit little-endian
		{1, sound_handler::FORMAT_NATIVE16, 22050, {}},
		{2, sound_handler::FORMAT_NATIVE16, 44100, {}},
	};
	for (const Case& c : cases)
	{
		const CapturingSoundHandler::SSound* s = soundOf(def.get_ptr(), c.id);
		ASSERT_NE(s, nullptr) << c.id;
		EXPECT_EQ(s->format, c.format) << c.id;
		EXPECT_EQ(s->sampleRate, c.rate) << c.id;
		if (!c.data.empty())
		{
			EXPECT_EQ(s->data, c.data) << c.id;
		}
	}
	EXPECT_EQ(get_sample_rate(0), 5512);
	EXPECT_TRUE(def->get_sound_sample(1)->is(AS_SOUND_SAMPLE) && def->get_sound_sample(1)->is(AS_CHARACTER_DEF));

	// Format codes the enumeration does not name (the field holds 4 bits) pass through as they are.
	def = read(oneFrameMovie([](SwfWriter& w) { w.defineSound(9, 11, 1, false, false, 2, {1, 2}); }));
	const CapturingSoundHandler::SSound* unnamed = soundOf(def.get_ptr(), 9);
	ASSERT_NE(unnamed, nullptr);
	EXPECT_EQ(unnamed->format, 11);
}

TEST_F(SoundTags, StartSoundPlaysOrStopsItsSound)
{
	smart_ptr<movie_def_impl> def = read(soundsMovie());
	const array<execute_tag*>& tags = def->get_playlist(0);
	ASSERT_EQ(tags.size(), 2);
	start_sound_tag* play = static_cast<start_sound_tag*>(tags[0]);
	start_sound_tag* stop = static_cast<start_sound_tag*>(tags[1]);
	EXPECT_EQ(play->get_loop_count(), 3);
	EXPECT_EQ(play->get_envelopes().size(), 0);
	EXPECT_TRUE(stop->get_stop_playback());
	ASSERT_EQ(stop->get_envelopes().size(), 2);
	EXPECT_EQ(stop->get_envelopes()[1].m_mark44, 44u);
	EXPECT_EQ(stop->get_envelopes()[1].m_level1, 32768);

	Sound.Lines.clear();
	play->execute(nullptr);
	stop->execute(nullptr);
	play->execute_state(nullptr);            // a jump never replays a sound
	play->execute_state_reverse(nullptr, 0);
	const int handle = def->get_sound_sample(1)->get_handle();
	EXPECT_EQ(Sound.Lines, (std::vector<std::string>{"start_playback " + std::to_string(handle) + " loops 3",
		"stop_playback " + std::to_string(handle)}));
}

TEST_F(SoundTags, AnUndefinedSoundIsLoggedOnlyWhileAHandlerIsInstalled)
{
	const SwfWriter w = oneFrameMovie([](SwfWriter& m) { m.startSound(44, SwfSoundInfo{}); });
	smart_ptr<movie_def_impl> def = read(w);
	EXPECT_TRUE(Log.contains("start_sound_loader: sound_id 44 is not defined\n")) << Log.text();
	EXPECT_EQ(def->get_playlist(0).size(), 0);
}

TEST_F(SoundTags, WithoutAHandlerSoundTagsAreReadAndDroppedQuietly)
{
	register_sound_handler(nullptr);
	smart_ptr<movie_def_impl> def = read(soundsMovie());
	register_sound_handler(&Sound);
	EXPECT_EQ(def->get_sound_sample(1), nullptr);
	EXPECT_EQ(def->get_playlist(0).size(), 0);
	EXPECT_EQ(def->m_ss_id, -1);
	EXPECT_TRUE(Log.lines().empty()) << Log.text();
	EXPECT_TRUE(Sound.Lines.empty());
}

TEST_F(SoundTags, StreamBlocksGoToTheTimelinesStreamWhichDiesWithIt)
{
	smart_ptr<movie_def_impl> def = read(oneFrameMovie([](SwfWriter& w) {
		w.soundStreamBlock({9, 9}); // before any head: no stream to go to
		w.soundStreamHead(45, 2, 3, true, true, 1152, -3);
		w.showFrame();
		w.soundStreamBlock({0x40, 0x00, 0x01, 0x00, 0xAA, 0xBB, 0xCC}); // MP3: count and seek first
		w.soundStreamBlock({0x40, 0x00, 0x01, 0x00});                   // nothing after them
	}));
	ASSERT_GE(def->m_ss_id, 0);
	const CapturingSoundHandler::SSound& stream = Sound.Sounds[static_cast<std::size_t>(def->m_ss_id)];
	EXPECT_EQ(stream.format, sound_handler::FORMAT_MP3);
	EXPECT_EQ(stream.sampleRate, 44100);
	EXPECT_EQ(stream.sampleCount, 1152);
	EXPECT_TRUE(stream.stereo);
	EXPECT_TRUE(stream.data.empty());
	ASSERT_EQ(stream.blocks.size(), 1u);
	EXPECT_EQ(stream.blocks[0], (Bytes{0xAA, 0xBB, 0xCC}));
	EXPECT_EQ(def->m_ss_format, 2);
	EXPECT_EQ(def->m_ss_start, 1);

	const int handle = def->m_ss_id;
	def = nullptr;
	EXPECT_TRUE(Sound.Sounds[static_cast<std::size_t>(handle)].released);
}

TEST_F(SoundTags, ASoundSampleReleasesItsHandleWhenItDies)
{
	smart_ptr<movie_def_impl> def = read(soundsMovie());
	const int handle = def->get_sound_sample(3)->get_handle();
	EXPECT_FALSE(Sound.Sounds[static_cast<std::size_t>(handle)].released);
	def = nullptr;
	EXPECT_TRUE(Sound.Sounds[static_cast<std::size_t>(handle)].released);
}

TEST_F(SoundTags, AHandlerThatIsNotReadyTakesNoStream)
{
	Sound.Ready = false;
	EXPECT_EQ(get_sound_handler(), nullptr);
	EXPECT_EQ(get_sound_handler_slot(), &Sound);
	smart_ptr<movie_def_impl> def = read(soundsMovie());
	EXPECT_EQ(def->m_ss_id, -1);
	EXPECT_NE(def->get_sound_sample(1), nullptr); // DefineSound asks only for the slot
	Sound.Ready = true;
}

} // namespace

/*
 * Drives voices of a DriverIPhoneRemoteIO through its 32 kHz stereo mixer and compares the mixed
 * samples, queue state and gains with exact integers. A voice is created, fed PCM with
 * SubmitBuffer and started with Play, and each mix call then pulls a given number of frames and
 * advances the queue by the source frames they cover. Gains, pitches and source positions are in
 * Q14, so 16384 stands for 1.0 or one whole frame. A new voice ramps up from silence, which is why
 * many tests mix 256 frames, or look far into a block, before checking samples. The SpatialGains
 * tests call the gain functions directly, without a driver.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "audio/HostAudioPullSink.h"
#include "aurix/driver/DriverCallbackSourceInterface.h"
#include "aurix/driver/DriverIPhoneRemoteIO.h"
#include "aurix/driver/HostOutputUnit.h"

using namespace aurix;

namespace
{

PcmFormat format(int channels, int rate, int bits = 16)
{
	PcmFormat f;
	f.channels = channels;
	f.sampleRate = rate;
	f.bitsPerSample = bits;
	f.totalFrames = 0;
	return f;
}

// A driver over a pull sink; `mix` runs the 32 kHz mixer directly.
struct MixerRig
{
	// The order of these three members matters: each is handed the address of the one before it,
	// so the sink must be built first and, as members are destroyed in reverse, goes last.
	host::HostAudioPullSink sink;
	HostOutputUnit unit{&sink};
	DriverIPhoneRemoteIO driver{&unit};

	// The cast is unchecked and relies on this driver making callback sources. The rig does not
	// keep the pointer, so the test that asks for a voice hands it back with DestroyDriverSource.
	DriverCallbackSourceInterface* voice(int channels, int rate, int bits = 16)
	{
		return static_cast<DriverCallbackSourceInterface*>(driver.CreateDriverSource(format(channels, rate, bits), nullptr));
	}
	std::vector<std::int16_t> mix(int frames)
	{
		// Filled with a value other than zero, so that samples the mixer leaves unwritten cannot
		// pass for silence.
		std::vector<std::int16_t> out((std::size_t)frames * 2, 12345);
		// Naming the base class switches off virtual dispatch, so the frames come at the mixer's
		// own rate and one requested frame is one mixed frame.
		driver.DriverCallbackInterface::FillBuffer(out.data(), frames);
		return out;
	}
};

std::vector<std::int16_t> constant(int frames, int channels, std::int16_t value)
{
	return std::vector<std::int16_t>((std::size_t)frames * channels, value);
}

} // namespace

TEST(MixerVoice, ClampsGainAndPitch)
{
	MixerRig rig;
	DriverCallbackSourceInterface* v = rig.voice(2, 32000);
	// The lowest pitch is one Q14 unit rather than zero, so a voice cannot come to a standstill
	// through its pitch; zero and negative values both end there, and 3.0 is held at 2.0.
	struct Case { float pitch; float expected; } pitches[] = {{0.0f, 1.0f / 16384}, {-2.0f, 1.0f / 16384}, {3.0f, 2.0f}, {0.5f, 0.5f}};
	for (auto& c : pitches)
	{
		v->SetPitch(c.pitch);
		EXPECT_FLOAT_EQ(v->GetPitch(), c.expected) << c.pitch;
	}
	struct GainCase { float gain; float expected; } gains[] = {{1.5f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
	for (auto& c : gains)
	{
		v->SetGain(c.gain);
		EXPECT_FLOAT_EQ(v->GetGain(), c.expected) << c.gain;
	}
	rig.driver.DestroyDriverSource(v);
}

TEST(MixerVoice, QueueLooksOneSlotAheadAndCutsLongBlocks)
{
	MixerRig rig;
	DriverCallbackSourceInterface* v = rig.voice(2, 32000);
	EXPECT_EQ(v->GetBufferCount(), 3);
	// 200 ms of 16-bit stereo: 32000 frames * 4 bytes / 5 = 25600 bytes, or 6400 frames.
	EXPECT_EQ(v->GetSlotCapacity(), 32000 * 4 / 5);
	std::vector<std::int16_t> block = constant(8000, 2, 1000); // 250 ms: longer than a slot
	v->Stop();
	EXPECT_TRUE(v->NeedsData());
	// The block has 8000 frames, 32000 bytes, of which one slot takes at most 25600.
	v->SubmitBuffer(block.data(), (std::int32_t)block.size() * 2);
	EXPECT_TRUE(v->NeedsData());
	v->SubmitBuffer(block.data(), (std::int32_t)block.size() * 2);
	// Two filled slots are enough: NeedsData turns false although the third is still free, and
	// turns true again once the first has been played out.
	EXPECT_FALSE(v->NeedsData());

	v->Play();
	rig.mix(6400); // exactly one slot of 200 ms is played
	EXPECT_EQ(v->GetBytePosition(), 6400 * 4);
	EXPECT_TRUE(v->NeedsData());
	rig.driver.DestroyDriverSource(v);
}

// The block holds 100 frames and the mix asks for 256, so the queue runs dry inside one mix. The
// voice is then only starved, not stopped by its owner: the next SubmitBuffer sets it playing
// again without another Play.
TEST(MixerVoice, DryQueueReportsStoppedAndResumesWhenFed)
{
	MixerRig rig;
	DriverCallbackSourceInterface* v = rig.voice(2, 32000);
	std::vector<std::int16_t> block = constant(100, 2, 2000);
	v->SubmitBuffer(block.data(), 400);
	v->Play();
	EXPECT_EQ(v->GetState(), ESS_PLAYING);
	rig.mix(256);
	EXPECT_EQ(v->GetState(), ESS_STOPPED);
	v->SubmitBuffer(block.data(), 400);
	EXPECT_EQ(v->GetState(), ESS_PLAYING);
	rig.driver.DestroyDriverSource(v);
}

TEST(MixerVoice, GainChangeOf127AppliesAtOnceAnd128Ramps)
{
	MixerRig rig;
	DriverCallbackSourceInterface* v = rig.voice(2, 32000);
	std::vector<std::int16_t> block = constant(6000, 2, 16384);
	v->SubmitBuffer(block.data(), (std::int32_t)block.size() * 2);
	v->Play();
	std::vector<std::int16_t> first = rig.mix(256); // ramps up from silence
	// The ramp has barely begun at frame 0. By frame 200 the gain is full and the sample comes
	// through as the 16384 that was queued.
	EXPECT_LT(first[0], 1000);
	EXPECT_EQ(first[2 * 200], 16384 / 2 * 2);

	// A drop of 127 Q14 units is still below the ramp threshold, so the first frame already has
	// the new gain: 16257 * 16384 >> 14 = 16257.
	v->SetGain((16384 - 127) / 16384.0f);
	std::vector<std::int16_t> small = rig.mix(16);
	EXPECT_EQ(small[0], (16257 * 16384) >> 14);

	v->SetGain(1.0f);
	rig.mix(16); // back to full at once as well
	v->SetGain((16384 - 128) / 16384.0f);
	// A drop of 128 is the smallest that ramps. The first frame is just one unit down, at 16383,
	// and by frame 150 the gain has settled at 16256.
	std::vector<std::int16_t> ramped = rig.mix(200);
	EXPECT_EQ(ramped[0], (16383 * 16384) >> 14);
	EXPECT_EQ(ramped[2 * 150], (16256 * 16384) >> 14);
	rig.driver.DestroyDriverSource(v);
}

//! Stereo frames whose samples follow no straight line, so a wrong frame or fraction shows.
std::vector<std::int16_t> bumpyStereo(int frames)
{
	std::vector<std::int16_t> out;
	for (int i = 0; i < frames; ++i)
	{
		// Left stays within -2000 to 2000 and right within -1500 to 1500. The channels follow
		// different formulas, so swapped channels show too.
		out.push_back((std::int16_t)((i * i) % 4001 - 2000));
		out.push_back((std::int16_t)((i * 7) % 3001 - 1500));
	}
	return out;
}

//! Linear interpolation as the resampling paths do it, at Q14 source position `p`.
std::int16_t interpolated(const std::vector<std::int16_t>& stereo, std::int64_t p, int channel)
{
	// The upper bits of `p` pick the frame and the low 14 bits the fraction towards the next, so
	// frame k + 1 must exist. For p = 24576, k is 1 and the fraction 8192, half way between frames
	// 1 and 2. The shift rounds negative products down, not towards zero, and the exact
	// comparisons depend on that.
	const std::int64_t k = p >> 14;
	const std::int32_t a = stereo[2 * k + channel], b = stereo[2 * (k + 1) + channel];
	return (std::int16_t)(a + (((b - a) * (std::int32_t)(p & 16383)) >> 14));
}

TEST(MixerVoice, PlaysDirectlyOnlyAtTheMixerRateWithUnitPitch)
{
	struct Case
	{
		const char* name;
		int rate;
		float pitch;
		std::int64_t step; // Q14 source frames per output frame; 16384 plays directly
	};
	const Case cases[] = {
		{"32000 Hz, pitch 1: direct", 32000, 1.0f, 16384},
		{"22050 Hz: resampled at 11289", 22050, 1.0f, 11289},
		{"32000 Hz, pitch 0.5: resampled at half steps", 32000, 0.5f, 8192},
	};
	const std::vector<std::int16_t> input = bumpyStereo(6000);
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		MixerRig rig;
		DriverCallbackSourceInterface* v = rig.voice(2, c.rate);
		v->SetPitch(c.pitch);
		v->SubmitBuffer(input.data(), 6000 * 4);
		v->Play();
		rig.mix(256); // ramps up from silence
		const std::int32_t bytesBefore = v->GetBytePosition();
		const std::vector<std::int16_t> out = rig.mix(100);
		// The first mix has moved the source on by 256 steps. At 22050 Hz the step is 22050 *
		// 16384 / 32000 = 11289.6, cut to 11289, and the lost fraction must not be added back here
		// or the expected frames drift from the mixed ones.
		const std::int64_t start = 256 * c.step; // where the second mix begins
		for (int j = 0; j < 100; ++j)
			for (int channel = 0; channel < 2; ++channel)
			{
				const std::int16_t expected = c.step == 16384 ? input[2 * (256 + j) + channel]
					: interpolated(input, start + j * c.step, channel);
				ASSERT_EQ(out[2 * j + channel], expected) << "frame " << j << " channel " << channel;
			}
		// Checked for the direct path alone, because a resampled voice copies a few frames more
		// than it advances and its byte position counts the copied ones.
		if (c.step == 16384)
		{
			EXPECT_EQ(v->GetBytePosition() - bytesBefore, 100 * 4) << "the direct path moves by the frames mixed";
		}
		rig.driver.DestroyDriverSource(v);
	}
}

//! The 22050 Hz voice at the pitch that makes its step exactly half a source frame (8192).
constexpr float kHalfStepPitch = 11890.0f / 16384.0f;

struct QueueCase
{
	const char* name;
	std::vector<int> blocks;              // frames of each queued block
	// The position is the Q14 frame offset within the slot, so 128 << 14 means that 128 frames are
	// used up. A freed slot is expected to be back at 0.
	struct Slot { bool free; std::int32_t position; };
	std::vector<Slot> after;              // each slot after one mix of 256 frames (advance 128 frames)
	// Counts what the fetch copied, not how far the queue moved: with 1000 frames queued it is 131
	// * 4 while the slot's position is only 128 frames. With 129 and 1 queued, just 130 frames are
	// there to copy.
	std::int32_t bytesCopied;
};

TEST(MixerVoice, FetchKeepsEverySlotWhosePositionHasNotPassedItsEnd)
{
	// A mix of 256 frames asks for 131 frames and advances the queue by 128.
	const QueueCase cases[] = {
		{"one slot; the request ends inside it", {1000}, {{false, 128 << 14}, {true, 0}, {true, 0}}, 131 * 4},
		{"one slot ending after the advance with nothing behind: its rest goes", {129}, {{true, 0}, {true, 0}, {true, 0}}, 129 * 4},
		{"two slots shorter than a fetch, the first ending after the advance", {129, 1},
			{{false, 128 << 14}, {false, 0}, {true, 0}}, 130 * 4},
		{"a slot ending exactly at the advance", {128, 500}, {{true, 0}, {false, 0}, {true, 0}}, 131 * 4},
		{"three slots", {100, 20, 500}, {{true, 0}, {true, 0}, {false, 8 << 14}}, 131 * 4},
	};
	std::vector<std::vector<std::int16_t>> blocks;
	for (int b = 0; b < 3; ++b)
	{
		// The blocks start at 1000, 2000 and 3000 and climb by 3 a frame, the same in both
		// channels. A case submits only the first frames of each, as many as its `blocks` entry
		// says.
		std::vector<std::int16_t> block;
		for (int i = 0; i < 1000; ++i)
			block.insert(block.end(), 2, (std::int16_t)(1000 * (b + 1) + 3 * i));
		blocks.push_back(block);
	}
	for (const QueueCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		MixerRig rig;
		DriverCallbackSourceInterface* v = rig.voice(2, 22050);
		// The 22050 Hz step times this pitch is 11289 * 11890 / 16384 = 8192.5, cut to 8192, so
		// 256 output frames use up exactly 128 source frames.
		v->SetPitch(kHalfStepPitch);
		for (std::size_t b = 0; b < c.blocks.size(); ++b)
			v->SubmitBuffer(blocks[b].data(), c.blocks[b] * 4);
		v->Play();
		rig.mix(256);
		for (int slot = 0; slot < 3; ++slot)
		{
			SCOPED_TRACE(slot);
			EXPECT_EQ(v->GetSlotState(slot).free, c.after[slot].free);
			EXPECT_EQ(v->GetSlotState(slot).position, c.after[slot].position);
		}
		EXPECT_EQ(v->GetBytePosition(), c.bytesCopied);
		rig.driver.DestroyDriverSource(v);
	}
}

// After the first mix the queue has moved 128 frames, leaving the last frame of `first` and the
// single seam frame in two slots. Because the seam lies behind it, that last frame is kept. The
// block submitted next must sound after both, with no frame lost or repeated.
TEST(MixerVoice, FramesKeptInTheQueuePlayBeforeTheBlockSubmittedAfterThem)
{
	MixerRig rig;
	DriverCallbackSourceInterface* v = rig.voice(2, 22050);
	v->SetPitch(kHalfStepPitch);
	std::vector<std::int16_t> first, seam, later;
	for (int i = 0; i < 129; ++i)
		first.insert(first.end(), 2, (std::int16_t)(10 * i));
	seam = {5000, 5000};
	for (int i = 0; i < 500; ++i)
		later.insert(later.end(), 2, (std::int16_t)(-3000 + 7 * i));
	v->SubmitBuffer(first.data(), 129 * 4);
	v->SubmitBuffer(seam.data(), 4);
	v->Play();
	rig.mix(256);
	v->SubmitBuffer(later.data(), 500 * 4);
	const std::vector<std::int16_t> out = rig.mix(256);
	// The second fetch holds first[128], the seam frame, then later[0 ...], read at half steps.
	std::vector<std::int16_t> fetched = {first[2 * 128], first[2 * 128], 5000, 5000};
	fetched.insert(fetched.end(), later.begin(), later.end());
	// Output frame 0 is first[128] = 1280, frame 1 is half way to the seam, 3140, frame 2 is the
	// seam's 5000, and frame 3 is half way to later[0], 1000.
	for (int j = 0; j < 256; ++j)
		ASSERT_EQ(out[2 * j], interpolated(fetched, (std::int64_t)j * 8192, 0)) << "frame " << j;
	// Of the 128 frames the second mix uses up, two were the kept ones, so the third slot has
	// moved by 126.
	EXPECT_EQ(v->GetSlotState(2).position, 126 << 14);
	rig.driver.DestroyDriverSource(v);
}

TEST(MixerVoice, VoicesAddAndSaturate)
{
	MixerRig rig;
	std::vector<std::int16_t> high = constant(1000, 2, 32767);
	std::vector<std::int16_t> low = constant(1000, 2, -32768);
	DriverCallbackSourceInterface* a = rig.voice(2, 32000);
	DriverCallbackSourceInterface* b = rig.voice(2, 32000);
	a->SubmitBuffer(high.data(), 4000);
	b->SubmitBuffer(high.data(), 4000);
	a->Play();
	b->Play();
	// Both voices at full gain add up to 65534, which must be held at 32767 instead of wrapping to
	// a negative sample. Frame 300 is read because the ramp is over by then.
	std::vector<std::int16_t> out = rig.mix(400);
	EXPECT_EQ(out[2 * 300], 32767);
	// Only 400 of the 1000 loud frames have been played. Stop has to drop the other 600, or they
	// would still be sounding at the frame checked below.
	a->Stop();
	b->Stop();
	a->SubmitBuffer(low.data(), 4000);
	b->SubmitBuffer(low.data(), 4000);
	a->Play();
	b->Play();
	out = rig.mix(400);
	EXPECT_EQ(out[2 * 300 + 1], -32768);
	rig.driver.DestroyDriverSource(a);
	rig.driver.DestroyDriverSource(b);
}

TEST(MixerVoice, EightBitVoiceIsNeverMixedNorDrained)
{
	MixerRig rig;
	DriverCallbackSourceInterface* v = rig.voice(1, 32000, 8);
	std::vector<std::uint8_t> block(1000, 200);
	v->SubmitBuffer(block.data(), 1000);
	v->Play();
	// Twice as many frames as the block holds: a voice that was drained would have run dry and
	// report stopped, whereas this one still reports playing at byte 0.
	std::vector<std::int16_t> out = rig.mix(2000);
	for (std::int16_t s : out)
		ASSERT_EQ(s, 0);
	EXPECT_EQ(v->GetState(), ESS_PLAYING);
	EXPECT_EQ(v->GetBytePosition(), 0);
	rig.driver.DestroyDriverSource(v);
}

TEST(MixerVoice, NoVoicesMixesSilence)
{
	MixerRig rig;
	for (std::int16_t s : rig.mix(300))
		ASSERT_EQ(s, 0);
}

TEST(MixerVoice, MonoAtTheListenerIsCentredAtFullDistanceGain)
{
	MixerRig rig;
	DriverCallbackSourceInterface* v = rig.voice(1, 32000);
	std::vector<std::int16_t> block = constant(4000, 1, 16384);
	v->SubmitBuffer(block.data(), 8000);
	v->Play();
	// The gains read below are the current ones, which climb from silence, so enough frames are
	// mixed first for them to arrive.
	rig.mix(256);
	std::int32_t left, right;
	v->GetCurrentGainsQ14(left, right);
	// 16384 * sqrt(1/2) = 11585: a centred sound goes to both sides with equal power, so the
	// squares of the two gains add up to about the square of full gain.
	EXPECT_EQ(left, 11585);
	EXPECT_EQ(right, 11585);
	rig.driver.DestroyDriverSource(v);
}

// The cone angles are full widths, so the angle off the axis is compared with half of each: 45 and
// 90 degrees here. Half way between them the gain is half way from 16384 to 4096, which is 10240.
struct ConeCase { float degreesOffAxis; std::int32_t expected; };
const ConeCase kConeCases[] = {
	{45.0f, 16384},   // at half the inner angle
	{67.5f, 10240},   // half way: 0.625
	{90.0f, 4096},    // at half the outer angle: the outer gain
	{120.0f, 4096},
};

TEST(SpatialGains, ConeInterpolatesBetweenInnerAndOuterAngles)
{
	ListenerState listener;
	SourceSpatial source;
	source.direction = {0.0f, 0.0f, 1.0f};
	source.coneInner = 90.0f;
	source.coneOuter = 180.0f;
	source.coneOuterGain = 0.25f;
	for (const ConeCase& c : kConeCases)
	{
		float radians = c.degreesOffAxis * 3.14159265358979f / 180.0f;
		// Moves the listener round a circle of radius 10 about the origin, measured from the +z
		// axis along which the source points.
		listener.position = {10.0f * std::sin(radians), 0.0f, 10.0f * std::cos(radians)};
		EXPECT_NEAR(ConeGainQ14(listener, source), c.expected, 2) << c.degreesOffAxis;
	}
	// The listener is still 120 degrees off the axis, where the gain was 4096. An inner angle of a
	// full circle makes the source sound the same in all directions, even with the outer angle
	// left at 180.
	source.coneInner = 360.0f;
	EXPECT_EQ(ConeGainQ14(listener, source), 16384);
}

TEST(SpatialGains, DistanceModels)
{
	ListenerState listener;
	SourceSpatial source;
	source.referenceDistance = 100.0f;
	source.maxDistance = 4500.0f;
	source.position = {0.0f, 0.0f, 0.0f};
	// The halves and quarters follow from the two distances: inverse gives 100 / 200, linear 1 -
	// (2300 - 100) / (4500 - 100), and exponent 100 / 400. Linear holds 9000 at the maximum of
	// 4500, where nothing is left.
	struct Case { int model; float distance; std::int32_t expected; } cases[] = {
		{EDM_INVERSE_CLAMPED, 0.0f, 16384},       // clamped up to the reference distance
		{EDM_INVERSE_CLAMPED, 200.0f, 8192},
		{EDM_LINEAR_CLAMPED, 2300.0f, 8192},
		{EDM_LINEAR_CLAMPED, 9000.0f, 0},
		{EDM_EXPONENT, 400.0f, 4096},
		{EDM_EXPONENT, 0.0f, 16384},              // infinite gain is held at 1.0
		{EDM_NONE, 5000.0f, 16384},
	};
	for (auto& c : cases)
	{
		listener.distanceModel = c.model;
		source.position.x = c.distance;
		EXPECT_EQ(DistanceGainQ14(listener, source), c.expected) << c.model << " at " << c.distance;
	}
}

TEST(SpatialGains, PanAndDoppler)
{
	ListenerState listener;
	SourceSpatial source;
	std::int32_t left, right;
	source.position = {5.0f, 0.0f, 0.0f}; // to the right (at -z, up +y: right is +x)
	PanGainsQ14(listener, source, left, right);
	EXPECT_EQ(left, 0);
	EXPECT_EQ(right, 16384);

	float reference = DopplerReferenceSpeed(listener);
	source.position = {0.0f, 0.0f, -10.0f};
	// Above the speed of sound the Doppler formula has no usable result, and the pitch falls back
	// to 1.0 rather than to the cap.
	source.velocity = {0.0f, 0.0f, 3400.0f}; // much faster than sound, toward the listener
	EXPECT_EQ(DopplerPitchQ14(listener, reference, source), 16384);
	source.velocity = {0.0f, 0.0f, 320.0f}; // a large shift is capped at 2.9
	// 2.9 * 16384 = 47513.6, cut to 47513.
	EXPECT_EQ(DopplerPitchQ14(listener, reference, source), 47513);
	// A factor of zero turns the shift off, although the source keeps the velocity that has just
	// hit the cap.
	listener.dopplerFactor = 0.0f;
	EXPECT_EQ(DopplerPitchQ14(listener, reference, source), 16384);
}

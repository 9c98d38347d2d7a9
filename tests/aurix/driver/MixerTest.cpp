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
	host::HostAudioPullSink sink;
	HostOutputUnit unit{&sink};
	DriverIPhoneRemoteIO driver{&unit};

	DriverCallbackSourceInterface* voice(int channels, int rate, int bits = 16)
	{
		return static_cast<DriverCallbackSourceInterface*>(driver.CreateDriverSource(format(channels, rate, bits), nullptr));
	}
	std::vector<std::int16_t> mix(int frames)
	{
		std::vector<std::int16_t> out((std::size_t)frames * 2, 12345);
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
	EXPECT_EQ(v->GetSlotCapacity(), 32000 * 4 / 5);
	std::vector<std::int16_t> block = constant(8000, 2, 1000); // 250 ms: longer than a slot
	v->Stop();
	EXPECT_TRUE(v->NeedsData());
	v->SubmitBuffer(block.data(), (std::int32_t)block.size() * 2);
	EXPECT_TRUE(v->NeedsData());
	v->SubmitBuffer(block.data(), (std::int32_t)block.size() * 2);
	EXPECT_FALSE(v->NeedsData());

	v->Play();
	rig.mix(6400); // exactly one slot of 200 ms is played
	EXPECT_EQ(v->GetBytePosition(), 6400 * 4);
	EXPECT_TRUE(v->NeedsData());
	rig.driver.DestroyDriverSource(v);
}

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
	EXPECT_LT(first[0], 1000);
	EXPECT_EQ(first[2 * 200], 16384 / 2 * 2);

	v->SetGain((16384 - 127) / 16384.0f);
	std::vector<std::int16_t> small = rig.mix(16);
	EXPECT_EQ(small[0], (16257 * 16384) >> 14);

	v->SetGain(1.0f);
	rig.mix(16); // back to full at once as well
	v->SetGain((16384 - 128) / 16384.0f);
	std::vector<std::int16_t> ramped = rig.mix(200);
	EXPECT_EQ(ramped[0], (16383 * 16384) >> 14);
	EXPECT_EQ(ramped[2 * 150], (16256 * 16384) >> 14);
	rig.driver.DestroyDriverSource(v);
}

TEST(MixerVoice, DirectPathOnlyAtTheMixerRateWithUnitPitch)
{
	MixerRig rig;
	DriverCallbackSourceInterface* direct = rig.voice(2, 32000);
	DriverCallbackSourceInterface* slow = rig.voice(2, 22050);
	EXPECT_EQ(direct->GetRateRatio(), 16384);
	EXPECT_EQ(slow->GetRateRatio(), 11289);

	// A ramp 0, 1, 2 ... played at half speed repeats each sample in interpolation.
	std::vector<std::int16_t> ramp;
	for (int i = 0; i < 2000; ++i)
	{
		ramp.push_back((std::int16_t)(i * 8));
		ramp.push_back((std::int16_t)(i * 8));
	}
	direct->SetPitch(0.5f);
	direct->SubmitBuffer(ramp.data(), (std::int32_t)ramp.size() * 2);
	direct->Play();
	rig.mix(512);
	std::vector<std::int16_t> out = rig.mix(100);
	// Steady now: each output frame advances half an input frame (4 units of the ramp).
	EXPECT_NEAR(out[2 * 51] - out[2 * 50], 4, 1);
	rig.driver.DestroyDriverSource(direct);
	rig.driver.DestroyDriverSource(slow);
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
	std::vector<std::int16_t> out = rig.mix(400);
	EXPECT_EQ(out[2 * 300], 32767);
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
	rig.mix(256);
	std::int32_t left, right;
	v->GetCurrentGainsQ14(left, right);
	EXPECT_EQ(left, 11585);
	EXPECT_EQ(right, 11585);
	rig.driver.DestroyDriverSource(v);
}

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
		listener.position = {10.0f * std::sin(radians), 0.0f, 10.0f * std::cos(radians)};
		EXPECT_NEAR(ConeGainQ14(listener, source), c.expected, 2) << c.degreesOffAxis;
	}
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
	source.velocity = {0.0f, 0.0f, 3400.0f}; // much faster than sound, toward the listener
	EXPECT_EQ(DopplerPitchQ14(listener, reference, source), 16384);
	source.velocity = {0.0f, 0.0f, 320.0f}; // a large shift is capped at 2.9
	EXPECT_EQ(DopplerPitchQ14(listener, reference, source), 47513);
	listener.dopplerFactor = 0.0f;
	EXPECT_EQ(DopplerPitchQ14(listener, reference, source), 16384);
}

/*
 * Plays one voice through the driver's whole output path: the 32 kHz mix is resampled to 44100 Hz
 * and pulled from the sink with render. The tests check that the callback size leaves the stream
 * unchanged, that resuming and fade requests scale the output over a callback, and that a failed
 * set-up gives silence until Update tries again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/HostAudioPullSink.h"
#include "aurix/driver/DriverIPhoneRemoteIO.h"
#include "aurix/driver/DriverSourceInterface.h"
#include "aurix/driver/HostOutputUnit.h"

using namespace aurix;

namespace
{

// A 32 kHz stereo sine queued on one voice of a driver that plays through a pull sink.
struct SineRig
{
	host::HostAudioPullSink sink;
	HostOutputUnit unit{&sink};
	DriverIPhoneRemoteIO driver{&unit};
	std::vector<std::int16_t> pcm;
	DriverSourceInterface* voice = nullptr;

	explicit SineRig(std::int16_t constantValue = 0)
	{
		// 12800 frames are 400 ms at 32 kHz, queued below as two blocks of 6400, and the renders
		// in these tests use up far less than that.
		for (int i = 0; i < 12800; ++i)
		{
			// Zero selects the 441 Hz sine; any other value gives a flat signal, on which a fade's
			// gain can be read straight off a sample.
			std::int16_t s = constantValue ? constantValue : (std::int16_t)(12000 * std::sin(i * 2 * 3.14159265 * 441.0 / 32000.0));
			pcm.push_back(s);
			pcm.push_back((std::int16_t)-s);
		}
		PcmFormat f;
		f.channels = 2;
		f.sampleRate = 32000;
		f.bitsPerSample = 16;
		voice = driver.CreateDriverSource(f, nullptr);
		voice->SubmitBuffer(pcm.data(), 6400 * 4);
		// The offset counts samples, two a frame, while the size counts bytes, four a frame.
		voice->SubmitBuffer(pcm.data() + 6400 * 2, 6400 * 4);
		voice->Play();
	}
	// The destructor's body runs before the members are destroyed, so the driver still exists when
	// it takes its voice back.
	~SineRig() { driver.DestroyDriverSource(voice); }
};

} // namespace

TEST(RemoteIODriver, SetsUpAt44100AndResamples)
{
	SineRig rig;
	EXPECT_TRUE(rig.driver.IsOutputStarted());
	EXPECT_TRUE(rig.driver.IsResampling());
	EXPECT_EQ(rig.sink.sampleRate(), 44100);
	EXPECT_EQ(rig.sink.channels(), 2);
	EXPECT_EQ(DriverCallbackInterface::GetMixerRate(), 32000);
}

TEST(RemoteIODriver, CallbackSizesDoNotChangeTheResampledStream)
{
	SineRig pieces;
	std::vector<std::int16_t> joined;
	// Uneven sizes make callbacks end between two source frames, so the resampler has to carry its
	// position and neighbouring samples over to the next call.
	for (int frames : {512, 441, 1024, 37})
	{
		std::vector<std::int16_t> part = pieces.sink.render(frames);
		joined.insert(joined.end(), part.begin(), part.end());
	}
	SineRig whole;
	std::vector<std::int16_t> once = whole.sink.render(512 + 441 + 1024 + 37);
	ASSERT_EQ(joined.size(), once.size());
	for (std::size_t i = 0; i < once.size(); ++i)
		ASSERT_EQ(joined[i], once[i]) << "sample " << i;
	std::int16_t peak = 0;
	for (std::int16_t s : once)
		peak = std::max<std::int16_t>(peak, s);
	// Without this, two silent streams would compare as equal.
	EXPECT_GT(peak, 11000);
}

TEST(RemoteIODriver, FadesInAfterResumeAndOutOnRequest)
{
	SineRig rig(8000);
	rig.sink.render(1024); // past the voice's own ramp
	rig.driver.Suspend();
	EXPECT_FALSE(rig.driver.IsOutputStarted());
	for (std::int16_t s : rig.sink.render(256))
		ASSERT_EQ(s, 0);
	EXPECT_EQ(rig.driver.Resume(), 0);

	std::vector<std::int16_t> in = rig.sink.render(400);
	// The fade-in rises linearly over these 400 frames: 0 at first, 4000 half way, and 8000 * 399
	// / 400 = 7980 at the last.
	EXPECT_EQ(in[0], 0);
	EXPECT_NEAR(in[2 * 200], 4000, 30);
	EXPECT_NEAR(in[2 * 399], 8000 * 399 / 400, 30);
	std::vector<std::int16_t> steady = rig.sink.render(400);
	EXPECT_EQ(steady[0], 8000);

	rig.driver.RequestFadeOut();
	std::vector<std::int16_t> out = rig.sink.render(400);
	EXPECT_EQ(out[0], 8000);
	EXPECT_NEAR(out[2 * 200], 4000, 30);
	EXPECT_LT(out[2 * 399], 100);
	// One callback uses up the fade-out request. The voice was not stopped, so the next render is
	// back at full level.
	EXPECT_EQ(rig.sink.render(400)[0], 8000);
}

TEST(RemoteIODriver, FailedSetUpIsSilentAndRetriedByUpdate)
{
	host::HostAudioPullSink sink;
	// Must come before the driver is built, because its constructor already attempts the set-up.
	sink.failNext(false, true);
	HostOutputUnit unit(&sink);
	DriverIPhoneRemoteIO driver(&unit);
	EXPECT_FALSE(driver.IsInitialised());
	EXPECT_FALSE(driver.IsActive());
	PcmFormat f;
	f.channels = 1;
	f.sampleRate = 22050;
	f.bitsPerSample = 16;
	EXPECT_EQ(driver.CreateDriverSource(f, nullptr), nullptr);

	driver.Update(0.033f);
	EXPECT_TRUE(driver.IsInitialised());
	EXPECT_TRUE(driver.IsOutputStarted());
	DriverSourceInterface* voice = driver.CreateDriverSource(f, nullptr);
	ASSERT_NE(voice, nullptr);
	driver.DestroyDriverSource(voice);

	// A driver without any output unit must still overwrite the buffer with zeros; 32 stereo
	// frames cover all 64 samples.
	DriverIPhoneRemoteIO none(nullptr);
	std::vector<std::int16_t> out(64, 7);
	none.FillBuffer(out.data(), 32);
	for (std::int16_t s : out)
		EXPECT_EQ(s, 0);
}

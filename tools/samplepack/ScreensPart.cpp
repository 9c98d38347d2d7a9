// The screens over play: the pause map's loop (12), the death and arrest jingle (14), the failure
// jingle (16) and the repair's done sound (98).
#include <cstdint>
#include <string>
#include <vector>

#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace screenspart
{
namespace st = sample_town;
namespace ts = tone_synth;

constexpr const char* kScreensPart = "screens";

//! A triangle tone whose pitch falls linearly over the frames; the phase is carried from frame to
//! frame in units of 1/rate of a period, so the fall has no jumps.
void addSweep(std::vector<std::int16_t>& samples, std::uint32_t frames, std::uint32_t fromHz, std::uint32_t toHz,
			  std::int32_t amplitude, std::uint32_t fade)
{
	samples.resize(frames, 0);
	const std::uint32_t rate = st::kSoundRate;
	std::uint64_t phase = 0;
	for (std::uint32_t f = 0; f < frames; ++f)
	{
		const std::int64_t span = (std::int64_t)toHz - (std::int64_t)fromHz;
		const std::uint32_t hertz = (std::uint32_t)((std::int64_t)fromHz + span * f / (std::int64_t)frames);
		const std::uint64_t pos = phase % rate;
		const std::int64_t a = amplitude;
		std::int64_t v = pos * 2 < rate ? -a + 4 * a * (std::int64_t)pos / rate : 3 * a - 4 * a * (std::int64_t)pos / rate;
		const std::uint32_t fromEnd = frames - 1 - f;
		if (fade > 0 && fromEnd < fade)
			v = v * fromEnd / fade;
		samples[f] = (std::int16_t)v;
		phase += hertz;
	}
}

std::string screenSound(const st::SSound& sound)
{
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 6151u);
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	std::vector<std::int16_t> samples;
	switch (sound.Id)
	{
	case st::kPauseLoopSoundId:
		// No fade: 2 s of 220 Hz is whole periods, so the loop's end meets its start.
		ts::addTone(samples, {ts::EW_TRIANGLE, 0, frames, st::kPauseLoopHz, st::kPauseLoopAmplitude, 0}, st::kSoundRate,
					noise);
		break;
	case st::kDeathJingleSoundId:
		addSweep(samples, frames, st::kDeathJingleFromHz, st::kDeathJingleToHz, st::kScreenJingleAmplitude, frames / 10);
		break;
	case st::kFailureJingleSoundId:
	{
		const std::uint32_t note = frames / 3;
		for (std::uint32_t n = 0; n < 3; ++n)
			ts::addTone(samples, {ts::EW_SQUARE, note * n, note, st::kFailureJingleHz[n], st::kScreenJingleAmplitude, note / 10},
						st::kSoundRate, noise);
		break;
	}
	case st::kRepairDoneSoundId:
	{
		const std::uint32_t half = frames / 2;
		for (std::uint32_t n = 0; n < 2; ++n)
			ts::addTone(samples, {ts::EW_SQUARE, half * n, half, st::kRepairDoneHz[n], st::kScreenJingleAmplitude, half / 10},
						st::kSoundRate, noise);
		break;
	}
	default:
		break;
	}
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace screenspart

bool addScreensPart(SPackParts& parts)
{
	using namespace screenspart;
	bool ok = true;
	for (const st::SSound& sound : st::kScreenSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, screenSound(sound), kScreensPart) && ok;
	return ok;
}

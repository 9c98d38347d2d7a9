// The vehicles' own loops: the signal sound and the computer drivers' two-sample engines.
#include <cstdint>
#include <string>
#include <vector>

#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace enginesoundspart
{
namespace st = sample_town;
constexpr const char* kEngineSoundsPart = "engine sound";

//! A steady triangle tone of whole periods without fades, so the loop's seam is not heard; the
//! engines get a little noise on top.
std::string loopSound(const st::SSound& sound, std::uint32_t hertz)
{
	tone_synth::CNoise noise(static_cast<std::uint32_t>(sound.Id));
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	std::vector<std::int16_t> samples;
	tone_synth::addTone(samples, tone_synth::STone{tone_synth::EW_TRIANGLE, 0, frames, hertz, 8000, 0}, st::kSoundRate,
		noise);
	if (sound.Id != st::kEngineSounds[0].Id)
		tone_synth::addTone(samples, tone_synth::STone{tone_synth::EW_NOISE, 0, frames, 300, 1200, 0}, st::kSoundRate,
			noise);
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace enginesoundspart

bool addEngineSoundsPart(SPackParts& parts)
{
	using namespace enginesoundspart;
	bool ok = true;
	for (std::size_t i = 0; i < sizeof(st::kEngineSounds) / sizeof(st::kEngineSounds[0]); ++i)
	{
		const st::SSound& sound = st::kEngineSounds[i];
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, loopSound(sound, st::kEngineSoundHertz[i]), kEngineSoundsPart) &&
			 ok;
	}
	return ok;
}

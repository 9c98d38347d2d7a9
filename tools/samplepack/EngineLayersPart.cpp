// The engine sounds: each preset's layers as half-second triangle loops of their own pitch, and
// its start sound, a short tone that fades out.
#include <cstdint>
#include <string>
#include <vector>

#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace enginelayerspart
{
namespace st = sample_town;

constexpr const char* kEngineLayersPartName = "engine layers";

std::string engineSound(const st::SEngineTone& tone)
{
	namespace ts = tone_synth;
	ts::CNoise noise(1u);
	const std::uint32_t frames = st::soundFrames(tone.Sound.Ms);
	std::vector<std::int16_t> samples;
	// A loop has no fade, so its end meets its start; the start sound dies away.
	ts::addTone(samples, {ts::EW_TRIANGLE, 0, frames, tone.Hertz, st::kEngineToneAmplitude, tone.Loop ? 0u : frames / 2}, st::kSoundRate,
				noise);
	samples.resize(frames, 0);
	return wav_writer::pcm16(st::kSoundRate, 1, samples);
}
} // namespace enginelayerspart

bool addEngineLayersPart(SPackParts& parts)
{
	using namespace enginelayerspart;
	bool ok = true;
	for (const st::SEngineTone& tone : st::kEngineTones)
		ok = parts.Sounds.registerSound(tone.Sound.Id, tone.Sound.Name, engineSound(tone), kEngineLayersPartName) && ok;
	return ok;
}

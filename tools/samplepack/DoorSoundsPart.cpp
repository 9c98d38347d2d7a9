// The doors area: the sounds a car door makes as it opens (285) and shuts (284), short square
// tones of their own pitch that fade out.
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace doorsoundspart
{
namespace st = sample_town;

constexpr const char* kDoorsPart = "doors";

std::string doorSound(const st::SSound& sound, std::uint32_t hertz)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 7919u);
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	std::vector<std::int16_t> samples;
	ts::addTone(samples, {ts::EW_SQUARE, 0, frames, hertz, 9000, frames / 2}, st::kSoundRate, noise);
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace doorsoundspart

bool addDoorSoundsPart(SPackParts& parts)
{
	using namespace doorsoundspart;
	bool ok = true;
	for (std::size_t i = 0; i < std::size(st::kDoorSounds); ++i)
		ok = parts.Sounds.registerSound(st::kDoorSounds[i].Id, st::kDoorSounds[i].Name,
										doorSound(st::kDoorSounds[i], st::kDoorSoundHertz[i]), kDoorsPart) &&
			 ok;
	return ok;
}

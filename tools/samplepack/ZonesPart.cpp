// The environment zones: the zone records of the two layers' object files and the zones' ambient
// loops, ids 550-553.
#include <cstdint>
#include <string>
#include <vector>

#include "CPackRandom.h"
#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace zonespart
{
namespace st = sample_town;
namespace low = level_object_writer;
using tone_synth::STone;

constexpr const char* kZonesPartName = "zones";

const char* soundName(std::int32_t id)
{
	for (const st::SSound& sound : st::kZoneSounds)
		if (sound.Id == id)
			return sound.Name;
	return "";
}

std::string record(const st::SZone& zone)
{
	low::SHead head;
	head.Type = st::kTypeEnvZone;
	head.Name = zone.Name;
	head.Flags = st::kFlagEnabled;
	head.ListKind = 3; // no list of its own: the zone manager finds it
	head.Position[0] = static_cast<float>(zone.Min.X + zone.Max.X) / 2.0f;
	head.Position[1] = static_cast<float>(zone.Min.Y + zone.Max.Y) / 2.0f;
	head.Position[2] = static_cast<float>(zone.Min.Z);
	low::SEnvZone tail;
	for (int k = 0; k < 4; ++k)
	{
		tail.Top[k] = zone.Top[k];
		tail.Middle[k] = zone.Middle[k];
		tail.Bottom[k] = zone.Bottom[k];
	}
	tail.Light = zone.Light;
	tail.Max[0] = zone.Max.X;
	tail.Max[1] = zone.Max.Y;
	tail.Max[2] = zone.Max.Z;
	tail.Min[0] = zone.Min.X;
	tail.Min[1] = zone.Min.Y;
	tail.Min[2] = zone.Min.Z;
	tail.DaySound = soundName(zone.DaySound);
	tail.NightSound = soundName(zone.NightSound);
	return low::envZone(head, tail);
}

//! The harbour's loops are a slow surf of noise (with a low horn by night); the square's a murmur
//! of soft tones (crickets by night). Every loop fades in and out so it joins itself smoothly.
std::string soundFile(const st::SSound& sound, CPackRandom& random)
{
	tone_synth::CNoise noise(random.next());
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	const std::uint32_t fade = frames / 8;
	std::vector<std::int16_t> samples;
	const std::uint32_t half = frames / 2;
	switch (sound.Id)
	{
	case st::kHarbourDaySoundId:
		tone_synth::addTone(samples, STone{tone_synth::EW_NOISE, 0, half, 900, 5000, fade}, st::kSoundRate, noise);
		tone_synth::addTone(samples, STone{tone_synth::EW_NOISE, half, half, 700, 4000, fade}, st::kSoundRate, noise);
		break;
	case st::kHarbourNightSoundId:
		tone_synth::addTone(samples, STone{tone_synth::EW_NOISE, 0, frames, 600, 2500, fade}, st::kSoundRate, noise);
		tone_synth::addTone(samples, STone{tone_synth::EW_TRIANGLE, half / 2, half, 110, 3000, fade}, st::kSoundRate,
							noise);
		break;
	case st::kSquareDaySoundId:
		for (std::uint32_t k = 0; k < 4; ++k)
			tone_synth::addTone(samples,
								STone{tone_synth::EW_TRIANGLE, k * frames / 4, frames / 4, 220 + 40 * (k % 3), 3000,
									  fade / 2},
								st::kSoundRate, noise);
		tone_synth::addTone(samples, STone{tone_synth::EW_NOISE, 0, frames, 2000, 1200, fade}, st::kSoundRate, noise);
		break;
	default:
		for (std::uint32_t k = 0; k < 8; ++k)
			tone_synth::addTone(samples, STone{tone_synth::EW_SQUARE, k * frames / 8, frames / 32, 4200, 4000, 40},
								st::kSoundRate, noise);
		break;
	}
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace zonespart

std::vector<std::string> zoneRecords(int layer)
{
	std::vector<std::string> records;
	for (const sample_town::SZone& zone : sample_town::kZones)
		if (zone.Layer == layer)
			records.push_back(zonespart::record(zone));
	return records;
}

bool addZonesPart(SPackParts& parts)
{
	bool ok = true;
	for (const sample_town::SSound& sound : sample_town::kZoneSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, zonespart::soundFile(sound, parts.Random),
										zonespart::kZonesPartName) &&
			 ok;
	return ok;
}

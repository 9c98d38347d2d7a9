// The tram: the train's model, the track file naming the town's path and the train's looping sound.
#include <cstdint>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "CPackRandom.h"
#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/MetroPathWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace trampart
{
namespace st = sample_town;
constexpr const char* kTramPartName = "tram";

//! "./name" as the pack's file name.
const char* packName(const char* name)
{
	return name[0] == '.' && name[1] == '/' ? name + 2 : name;
}

//! A low hum and a rumble of whole periods without fades, so the loop's seam is not heard.
std::string tramSound(const st::SSound& sound, CPackRandom& random)
{
	tone_synth::CNoise noise(random.next());
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	std::vector<std::int16_t> samples;
	tone_synth::addTone(samples, tone_synth::STone{tone_synth::EW_TRIANGLE, 0, frames, st::kTramSoundHz, 9000, 0},
		st::kSoundRate, noise);
	tone_synth::addTone(samples, tone_synth::STone{tone_synth::EW_NOISE, 0, frames, 400, 2500, 0}, st::kSoundRate, noise);
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace trampart

std::string tramPathRecord()
{
	namespace st = sample_town;
	level_object_writer::SHead head;
	head.Type = st::kTypePath;
	head.Name = st::kTramPathName;
	// Neither enabled nor shown: the path waits in the inactive list, where the metro finds it.
	head.Flags = 0;
	head.ListKind = 2;
	std::vector<std::int32_t> points;
	for (const st::SPoint& p : st::kTramTrack)
		points.insert(points.end(), {p.X, p.Y, p.Z});
	return level_object_writer::path(head, points);
}

bool addTramPart(SPackParts& parts)
{
	using namespace trampart;
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(packName(st::kTramTemplate.Model), boxModel(st::kTramSize, st::kTramColour), kTramPartName);
	metro_path_writer::STrack track;
	track.Path = st::kTramPathName;
	track.SpeedKmh = st::kTramSpeedKmh;
	track.Stations.assign(std::begin(st::kTramStations), std::end(st::kTramStations));
	ok = pack.addPackFile(st::kMetroPathFile, metro_path_writer::file({track}), kTramPartName) && ok;
	for (const st::SSound& sound : st::kTramSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, tramSound(sound, parts.Random), kTramPartName) && ok;
	return ok;
}

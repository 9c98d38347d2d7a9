// The race of the second mission: the orange race cars and their driver, the race path with its
// two ring markers, the orange car's model and the race's sounds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "CSoundTable.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "SampleTown.h"
#include "fixtures/CharacterRecordWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/VehicleRecordWriter.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace racepart
{
namespace st = sample_town;
namespace low = level_object_writer;

constexpr const char* kPartName = "race";

//! The sedan's values with the race driver as the one template a spawn puts at the wheel.
low::SVehicle raceCarValues()
{
	low::SVehicle v = sedanCarValues();
	v.TemplateList = {st::kRaceDriverTemplate.Index};
	return v;
}

std::string raceDriver()
{
	const st::SCharacterTemplate& t = st::kRaceDriverTemplate;
	low::SCharacter tail;
	tail.AnimationSet = t.AnimationSet;
	tail.Behaviour = t.Behaviour;
	tail.Faction = t.Faction;
	tail.SoundRow = t.SoundRow;
	tail.Health = st::kCharacterHealth;
	tail.Weapon = st::kBareHands;
	return low::character(placedHead(st::kTypeCharacter, t.Name, t.Model, {0, 0, 0}, 0, st::kFlagEnabled | st::kFlagShown), tail);
}

//! A ring marker: hidden until the race shows it, no wanted bounds.
std::string marker(const st::SPlacedObject& o)
{
	low::STrigger tail;
	tail.NavGroup = st::kNoNavGroup;
	tail.NavTriangle = st::kNoNavTriangle;
	tail.Radius = o.Radius;
	tail.ValueC = -1;
	tail.ValueB = -1;
	return low::trigger(placedHead(*o.Template, o.Name, o.Position, o.Heading, o.ListKind, o.Flags), tail);
}

//! The path waits in the inactive list, neither enabled nor shown, until the race follows it.
std::string racePath()
{
	low::SHead head;
	head.Type = st::kTypePath;
	head.Name = st::kRacePathName;
	head.Flags = 0;
	head.ListKind = 2;
	std::vector<std::int32_t> points;
	for (const st::SPoint& p : st::kRacePath)
		points.insert(points.end(), {p.X, p.Y, p.Z});
	return low::path(head, points);
}

//! A countdown second is a short high bleep, the start a long higher one, a checkpoint two quick
//! notes, the achievement a rising triad.
std::string raceSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 7919u);
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	std::vector<std::int16_t> samples;
	const std::uint32_t notes = sound.Id == 103 ? 2 : sound.Id == 105 ? 3 : 1;
	const std::uint32_t base = sound.Id == 104 ? 1320 : sound.Id == 102 ? 880 : 660;
	ts::addRisingNotes(samples, frames, notes, base, 7000, frames / (8 * notes), st::kSoundRate, noise);
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace racepart

std::map<int, std::string> raceMetatypes()
{
	using namespace racepart;
	std::map<int, std::string> records;
	low::SHead car = placedHead(st::kTypeCar, st::kRaceCarName, st::kRaceCarModel, {0, 0, 0}, 0, st::kFlagPooled);
	car.Preload = st::kCarSedanPreload;
	records[st::kRaceCarIndex] = low::vehicle(car, raceCarValues());
	records[st::kRaceDriverTemplate.Index] = raceDriver();
	low::STrigger ring;
	ring.NavGroup = st::kNoNavGroup;
	ring.NavTriangle = st::kNoNavTriangle;
	ring.Radius = st::kRaceMarkerRadius;
	const st::STemplate& t = st::kCheckpointRaceTemplate;
	records[t.Index] = low::trigger(placedHead(t, t.Name, {0, 0, 0}, 0, 0, t.Flags), ring);
	return records;
}

std::vector<std::string> raceTownRecords()
{
	using namespace racepart;
	std::vector<std::string> records;
	records.push_back(racePath());
	records.push_back(marker(st::kCheckpointRaceMarker));
	records.push_back(marker(st::kCheckpointRaceEndMarker));
	for (const st::SRaceCar& c : st::kRaceCars)
		records.push_back(low::vehicle(placedHead(st::kTypeCar, c.Name, st::kRaceCarModel, c.Position, st::kRaceCarHeading,
												  st::kFlagEnabled | st::kFlagShown | st::kFlagPooled),
									   raceCarValues()));
	return records;
}

bool addRacePart(SPackParts& parts)
{
	using namespace racepart;
	bool ok = parts.Pack.addPackFile(st::kRaceCarModel + 2, sedanCarModel(st::kRaceCarColour), kPartName);
	for (const st::SSound& sound : st::kRaceSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, raceSound(sound), kPartName) && ok;
	return ok;
}

// The missions' world objects: the van and the player's car over the sedan, the start points the
// story scripts wait at, the van's model and the jingles and message sound of a mission.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CPackCollector.h"
#include "CSoundTable.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "SampleTown.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/VehicleRecordWriter.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace missionobjectspart
{
namespace st = sample_town;
namespace low = level_object_writer;

constexpr const char* kPartName = "missions";

//! The sedan's values, with the van's number in the vehicles-driven statistic for the van.
low::SVehicle storyCarValues(const char* name)
{
	low::SVehicle v = sedanCarValues();
	if (std::string(name) == st::kVanName)
		v.StatsModel = st::kVanDrivenNumber;
	return v;
}

//! A car template: pooled, neither enabled nor shown until spawned.
std::string carTemplate(const char* name, const char* model)
{
	low::SHead head = placedHead(st::kTypeCar, name, model, {0, 0, 0}, 0, st::kFlagPooled);
	head.Preload = st::kCarSedanPreload;
	return low::vehicle(head, storyCarValues(name));
}

//! A car in play from the level's start.
std::string placedCar(const char* name, const char* model, const st::SPoint& at, std::int32_t heading)
{
	return low::vehicle(placedHead(st::kTypeCar, name, model, at, heading, st::kFlagEnabled | st::kFlagShown | st::kFlagPooled),
						storyCarValues(name));
}

//! A start point: hidden until its command spawns it, no wanted bounds.
std::string point(const st::SPlacedObject& o)
{
	low::STrigger tail;
	tail.NavGroup = st::kNoNavGroup;
	tail.NavTriangle = st::kNoNavTriangle;
	tail.Radius = o.Radius;
	tail.ValueC = -1;
	tail.ValueB = -1;
	return low::trigger(placedHead(*o.Template, o.Name, o.Position, o.Heading, o.ListKind, o.Flags), tail);
}

//! The jingles rise through a few square notes; the message sound is one short bleep.
std::string missionSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 4111u);
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	std::vector<std::int16_t> samples;
	if (sound.Id == st::kMissionMessageSound)
		ts::addTone(samples, {ts::EW_SQUARE, 0, frames, 880, 7000, frames / 2}, st::kSoundRate, noise);
	else
	{
		const std::uint32_t base = sound.Id == st::kMissionStartJingle ? 330 : 440;
		ts::addRisingNotes(samples, frames, 4, base, 8000, frames / 16, st::kSoundRate, noise);
	}
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace missionobjectspart

std::map<int, std::string> missionMetatypes()
{
	using namespace missionobjectspart;
	std::map<int, std::string> records;
	records[st::kVanIndex] = carTemplate(st::kVanName, st::kVanModel);
	records[st::kPlayerCarIndex] = carTemplate(st::kPlayerCarName, st::kCarSedanModel);
	for (const st::STemplate* t : {&st::kDriveTemplate, &st::kFootTemplate})
	{
		low::STrigger tail;
		tail.NavGroup = st::kNoNavGroup;
		tail.NavTriangle = st::kNoNavTriangle;
		records[t->Index] = low::trigger(placedHead(*t, t->Name, {0, 0, 0}, 0, 0, t->Flags), tail);
	}
	records.merge(raceMetatypes()); // the second mission's race
	return records;
}

std::vector<std::string> missionTownRecords()
{
	using namespace missionobjectspart;
	std::vector<std::string> records;
	for (const st::SPlacedObject& o : st::kMissionPoints)
		records.push_back(point(o));
	records.push_back(placedCar(st::kVanName, st::kVanModel, st::kVanPosition, st::kVanHeading));
	records.push_back(placedCar(st::kPlayerCarName, st::kCarSedanModel, st::kPlayerCarPosition, st::kPlayerCarHeading));
	for (std::string& record : raceTownRecords()) // the second mission's race
		records.push_back(std::move(record));
	return records;
}

bool addMissionObjectsPart(SPackParts& parts)
{
	using namespace missionobjectspart;
	bool ok = parts.Pack.addPackFile(st::kVanModel + 2, sedanCarModel(st::kVanColour), kPartName);
	for (const st::SSound& sound : st::kMissionSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, missionSound(sound), kPartName) && ok;
	return ok;
}

// The staging area: the first mission's contact with his voiced lines, the side missions' cab and
// checkpoints, their markers' templates and the sounds of the offer and its answer.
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
#include "fixtures/RecordWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/VehicleRecordWriter.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace stagingpart
{
namespace st = sample_town;
namespace low = level_object_writer;

constexpr const char* kStagingPartName = "staging";

std::string contactRecord(const char* name, const st::SPoint& at, std::int32_t heading, std::int32_t flags)
{
	const st::SCharacterTemplate& t = st::kContactTemplate;
	low::SCharacter tail;
	tail.AnimationSet = t.AnimationSet;
	tail.Behaviour = t.Behaviour;
	tail.Faction = t.Faction;
	tail.SoundRow = t.SoundRow;
	tail.Health = st::kCharacterHealth;
	tail.Weapon = st::kBareHands;
	return low::character(placedHead(st::kTypeCharacter, name, t.Model, at, heading, flags), tail);
}

//! The cab over the taxi's model and the sedan's values; the template preloads the pool's models.
std::string cabRecord(const char* name, const st::SPoint& at, std::int32_t heading, std::int32_t flags,
					  std::int32_t preload)
{
	low::SHead head = placedHead(st::kTypeCar, name, st::kCarTaxiModel, at, heading, flags);
	head.Preload = preload;
	return low::vehicle(head, sedanCarValues());
}

//! A marker: hidden until its job shows it, no wanted bounds.
std::string marker(const st::STemplate& t, const char* name, const st::SPoint& at, std::int32_t radius)
{
	low::STrigger tail;
	tail.NavGroup = st::kNoNavGroup;
	tail.NavTriangle = st::kNoNavTriangle;
	tail.Radius = radius;
	tail.ValueC = -1;
	tail.ValueB = -1;
	return low::trigger(placedHead(t, name, at, 0, 0, t.Flags), tail);
}

//! A voice: syllables of a low square tone, each 200 ms and a little lower than the one before,
//! so the line is heard and its length is the sound's.
std::string voiceSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 2713u);
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	const std::uint32_t syllable = st::soundFrames(200);
	std::vector<std::int16_t> samples;
	for (std::uint32_t at = 0, k = 0; at + syllable <= frames; at += syllable, ++k)
		ts::addTone(samples, {ts::EW_SQUARE, at, syllable * 3 / 4, 180 - 12 * (k % 5), 6000, syllable / 4},
					st::kSoundRate, noise);
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}

//! The offer rises through two notes; the "no" is one low buzz.
std::string cueSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 4111u);
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	std::vector<std::int16_t> samples;
	if (sound.Id == 93)
		ts::addTone(samples, {ts::EW_SQUARE, 0, frames, 150, 7000, frames / 3}, st::kSoundRate, noise);
	else
		ts::addRisingNotes(samples, frames, 2, 660, 7000, frames / 8, st::kSoundRate, noise);
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace stagingpart

std::map<int, std::string> stagingMetatypes()
{
	using namespace stagingpart;
	std::map<int, std::string> records;
	records[st::kContactTemplate.Index] = contactRecord(st::kContactTemplate.Name, {0, 0, 0}, 0, st::kFlagEnabled | st::kFlagShown);
	records[st::kCabIndex] = cabRecord(st::kCabName, {0, 0, 0}, 0, st::kFlagPooled, st::kCarSedanPreload);
	for (const st::STemplate* t : {&st::kCheckpointTemplate, &st::kPassengerPickupTemplate})
		records[t->Index] = marker(*t, t->Name, {0, 0, 0}, 0);
	return records;
}

std::vector<std::string> stagingTownRecords()
{
	using namespace stagingpart;
	std::vector<std::string> records;
	records.push_back(contactRecord(st::kContactObjectName, st::kContactPosition, st::kContactHeading,
									st::kFlagEnabled | st::kFlagShown));
	records.push_back(cabRecord(st::kCabObjectName, st::kCabPosition, st::kCabHeading,
								st::kFlagEnabled | st::kFlagShown | st::kFlagPooled, 0));
	for (const st::SPlacedObject& o : st::kCheckpoints)
		records.push_back(marker(*o.Template, o.Name, o.Position, o.Radius));
	return records;
}

bool addStagingPart(SPackParts& parts)
{
	using namespace stagingpart;
	bool ok = true;
	std::vector<std::int32_t> texts, voices;
	for (int line = 0; line < 2; ++line)
	{
		const st::SSound& voice = st::kContactVoices[line];
		ok = parts.Sounds.registerSound(voice.Id, voice.Name, voiceSound(voice), kStagingPartName) && ok;
		texts.push_back(st::kContactLineTexts[line]);
		voices.push_back(voice.Id);
	}
	// The texts first, then their sounds, pair by pair.
	ok = parts.Pack.addPackFile(st::kDialogSoundsFile, RecordWriter().writeInt32Array(texts).writeInt32Array(voices).bytes(),
								kStagingPartName) && ok;
	for (const st::SSound& sound : st::kSideMissionSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, cueSound(sound), kStagingPartName) && ok;
	return ok;
}

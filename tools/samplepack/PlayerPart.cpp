// The player's area: the record of "Velko_00" and the respawn point "Hospital_00" with its
// template, for the world objects' files.
#include <map>
#include <string>
#include <vector>

#include "PackHeading.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/CharacterRecordWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace playerpart
{
namespace st = sample_town;
namespace low = level_object_writer;

// Fills the same head fields as the plain placedHead of PackRecords.cpp, so a change to how heads
// are stored belongs in both.
low::SHead headAt(std::int32_t type, const char* name, const char* model, const st::SPoint& at, std::int32_t heading,
				  std::int32_t flags)
{
	low::SHead h;
	h.Type = type;
	h.Name = name;
	h.Flags = flags;
	h.Model = model;
	h.Position[0] = static_cast<float>(at.X);
	h.Position[1] = static_cast<float>(at.Y);
	h.Position[2] = static_cast<float>(at.Z);
	h.Rotation[2] = st::recordTurnOf(heading);
	return h;
}

// Finds the player's character by what it uses, not by index or name: the first template having
// both the player's animation set and the player's behaviour. Reordering the table therefore does
// no harm. Without a match the first entry is returned, so the table must not be empty.
const st::SCharacterTemplate& velkoTemplate()
{
	for (const st::SCharacterTemplate& t : st::kCharacterTemplates)
		if (t.AnimationSet == st::kSetPlayer && t.Behaviour == st::kBehaviourPlayer)
			return t;
	return st::kCharacterTemplates[0];
}

// Template and placed object both come from here, so they share type, flags and the empty model
// and differ only in name, place and heading.
std::string hospital(const char* name, const st::SPoint& at, std::int32_t heading)
{
	return low::placed(headAt(st::kTypePlacedObject, name, "", at, heading, st::kHospitalFlags), 0, 0);
}
} // namespace playerpart

std::map<int, std::string> playerMetatypes()
{
	using namespace playerpart;
	std::map<int, std::string> records;
	// The template stands at the origin with heading 0; the real place is given by the object in
	// playerRecords.
	records[st::kHospitalIndex] = hospital(st::kHospitalTemplateName, {0, 0, 0}, 0);
	return records;
}

std::vector<std::string> playerRecords()
{
	using namespace playerpart;
	const st::SCharacterTemplate& velko = velkoTemplate();
	// Animation set, behaviour and sound row follow the character template, while the remaining
	// values are the player's own constants. Near and far range share one factor.
	low::SPlayer tail;
	tail.AnimationSet = velko.AnimationSet;
	tail.Behaviour = velko.Behaviour;
	tail.SpawnValue = st::kPlayerSpawnValue;
	tail.FarRangeFactor = st::kPlayerRangeFactor;
	tail.Stance = st::kPlayerStance;
	tail.NearRangeFactor = st::kPlayerRangeFactor;
	tail.SoundRow = velko.SoundRow;
	std::vector<std::string> records;
	records.push_back(low::player(headAt(st::kTypePlayer, st::kPlayerObjectName, velko.Model, st::kPlayerStart,
										 st::kPlayerHeading, st::kFlagEnabled | st::kFlagShown),
								  tail));
	records.push_back(hospital(st::kHospitalObjectName, st::kHospitalPosition, st::kHospitalHeading));
	return records;
}

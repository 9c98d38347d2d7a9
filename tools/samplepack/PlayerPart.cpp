// The player's area: the record of "Velko_00" and the respawn point "Hospital_00" with its
// template, for the world objects' files.
#include <map>
#include <string>
#include <vector>

#include "PackParts.h"
#include "PackRecords.h"
#include "SampleTown.h"
#include "fixtures/CharacterRecordWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace playerpart
{
namespace st = sample_town;
namespace low = level_object_writer;

const st::SCharacterTemplate& velkoTemplate()
{
	for (const st::SCharacterTemplate& t : st::kCharacterTemplates)
		if (t.AnimationSet == st::kSetPlayer && t.Behaviour == st::kBehaviourPlayer)
			return t;
	return st::kCharacterTemplates[0];
}

std::string hospital(const char* name, const st::SPoint& at, std::int32_t heading)
{
	return low::placed(placedHead(st::kTypePlacedObject, name, "", at, heading, st::kHospitalFlags), 0, 0);
}
} // namespace playerpart

std::map<int, std::string> playerMetatypes()
{
	using namespace playerpart;
	std::map<int, std::string> records;
	records[st::kHospitalIndex] = hospital(st::kHospitalTemplateName, {0, 0, 0}, 0);
	return records;
}

std::vector<std::string> playerRecords()
{
	using namespace playerpart;
	const st::SCharacterTemplate& velko = velkoTemplate();
	low::SPlayer tail;
	tail.AnimationSet = velko.AnimationSet;
	tail.Behaviour = velko.Behaviour;
	tail.SpawnValue = st::kPlayerSpawnValue;
	tail.FarRangeFactor = st::kPlayerRangeFactor;
	tail.Stance = st::kPlayerStance;
	tail.NearRangeFactor = st::kPlayerRangeFactor;
	tail.SoundRow = velko.SoundRow;
	std::vector<std::string> records;
	records.push_back(low::player(placedHead(st::kTypePlayer, st::kPlayerObjectName, velko.Model, st::kPlayerStart,
										 st::kPlayerHeading, st::kFlagEnabled | st::kFlagShown),
								  tail));
	records.push_back(hospital(st::kHospitalObjectName, st::kHospitalPosition, st::kHospitalHeading));
	return records;
}

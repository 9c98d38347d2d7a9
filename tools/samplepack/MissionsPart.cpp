// The missions area: the story's mission list and the script tables the story starts from.
#include <cstdint>
#include <string>

#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/RecordWriter.h"

namespace
{
constexpr const char* kMissionsPartName = "missions";

//! One mission of "Missions.gmap", fields in file order. Text ids are of the ch1 group (from
//! 20481); the string tables come later, until then the game shows "#id".
struct SMission
{
	std::int32_t CashReward;
	std::int32_t Chapter;
	std::int32_t CompleteText;
	const char* NpcIcon;
	std::int32_t MapText;
	std::int32_t LocationText;
	std::int32_t Part;
	std::int32_t MissionNumber;
	std::int32_t TitleText;
	std::int32_t ObjectiveText;
	std::int32_t TypeText;
};

// 0 "First Job": the van to the garage. 1 "Street Race": its completion is bit 5 of chapter 1.
constexpr SMission kMissions[] = {
	{500, 1, 20489, "Contact", 20490, 20491, 1, 1, 20481, 20492, 20493},
	{1000, 1, 20489, "Contact", 20494, 20491, 1, 2, 20482, 20495, 20496},
};

std::string missionsFile()
{
	RecordWriter out;
	out.writeInt32(static_cast<std::int32_t>(sizeof(kMissions) / sizeof(kMissions[0])));
	for (const SMission& m : kMissions)
	{
		out.writeInt32(m.CashReward).writeInt32(m.Chapter).writeInt32(m.CompleteText).writeString(m.NpcIcon);
		out.writeInt32(m.MapText).writeInt32(m.LocationText).writeInt32(m.Part).writeInt32(m.MissionNumber);
		out.writeInt32(m.TitleText).writeInt32(m.ObjectiveText).writeInt32(m.TypeText);
	}
	return out.bytes();
}
} // namespace

bool addMissionsPart(SPackParts& parts)
{
	namespace st = sample_town;
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile("Missions.gmap", missionsFile(), kMissionsPartName);
	// The scripts unlocked at the start and the one chapter's start-up script.
	ok = pack.addPackFile("UnlockedScripts_pyarray.bin",
						  RecordWriter().writeInt32Array({st::kStoryScriptChapterStartup}).bytes(), kMissionsPartName) && ok;
	ok = pack.addPackFile("ScriptChapterStartup.array",
						  RecordWriter().writeInt32Array({st::kStoryScriptChapterStartup}).bytes(), kMissionsPartName) && ok;
	// The van's model and the mission sounds.
	ok = addMissionObjectsPart(parts) && ok;
	return ok;
}

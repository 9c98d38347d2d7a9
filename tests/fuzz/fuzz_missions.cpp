// Any bytes as the mission list "./Missions.gmap", read by the mission manager from a data folder in
// a fresh temporary folder; every record it keeps must answer, and the first mission must start and
// complete without touching memory outside the masks.
#include <cstddef>
#include <cstdint>

#include "FuzzDataFolder.h"

#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/MissionRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("Missions.gmap");
	if (size > (1u << 20) || !folder.write(data, size))
		return 0;
	MissionManager missions;
	missions.load("./Missions.gmap");
	if (missions.getMissionCount() < 0 || missions.getMission(missions.getMissionCount()) != nullptr)
		__builtin_trap();
	for (int i = 0; i < missions.getMissionCount(); ++i)
	{
		const MissionRecord* record = missions.getMission(i);
		if (record == nullptr || record->npcIcon == nullptr)
			__builtin_trap();
	}
	if (missions.getMissionCount() > 0)
	{
		missions.start(0, -1, true);
		missions.resumeMission(0);
		missions.complete();
		missions.update(5000);
	}
	return 0;
}

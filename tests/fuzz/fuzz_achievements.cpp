// Any bytes as "./Achievements.gmap", read and linked by the achievements from a data folder in a
// fresh temporary folder; then triggers and statistic restores taken from the input's last bytes run,
// every statistic is formatted and the pending list is emptied. Kept tables must be whole records of
// the file, and every pending record one of the table's unlocked achievements.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzDataFolder.h"

#include "Game/Achievements/Achievements.h"

namespace
{
void trigger(std::uint8_t pick, int value)
{
	switch (pick % 16)
	{
	case 0: Achievements::recordTopSpeed(value); break;
	case 1: Achievements::onVehicleDestroyed(); break;
	case 2: Achievements::markKind3Collected(value % 40); break;
	case 3: Achievements::setStatBit(value % 40, (value & 1) != 0); break;
	case 4: Achievements::onMissionCompleted(); break;
	case 5: Achievements::resetMissionProgress(); break;
	case 6: Achievements::onMoneySpent(value * 1000000); break;
	case 7: Achievements::incSideMissionStreak(value % 4); break;
	case 8: Achievements::resetSideMissionStreak(value % 4); break;
	case 9: Achievements::onScriptEvent(value % 7 - 1); break;
	case 10: Achievements::markVehicleDriven(value % 34 - 1); break;
	case 11: Achievements::restoreUnlocked(value - 4); break;
	case 12: Achievements::restoreStat(value % 60, value * 77); break;
	case 13: Achievements::onRepairBought(value); break;
	case 14: Achievements::onHealthPickup(value % 33); break;
	default: Achievements::recordWheelie(value); break;
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("Achievements.gmap");
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;
	Achievements::load("./Achievements.gmap");
	// Three int32 a condition or statistic, at least four an achievement.
	const std::size_t least = 12u * static_cast<std::size_t>(Achievements::getConditionCount()) +
							  16u * static_cast<std::size_t>(Achievements::getAchievementCount()) +
							  12u * static_cast<std::size_t>(Achievements::getStatCount());
	if (least > size)
		__builtin_trap();
	Achievements::linkDependencies();
	for (std::size_t i = size > 48 ? size - 48 : 0; i + 1 < size; i += 2)
		trigger(data[i], data[i + 1]);
	std::string text;
	for (int i = 0; i < Achievements::getStatCount(); ++i)
		Achievements::formatStatValue(*Achievements::getStat(i), text);
	while (AchievementRecord* record = Achievements::popPending())
	{
		bool found = false;
		for (int i = 0; i < Achievements::getAchievementCount(); ++i)
			found = found || (record == Achievements::getAchievement(i) && Achievements::isUnlocked(i));
		if (!found)
			__builtin_trap();
	}
	Achievements::release();
	return 0;
}

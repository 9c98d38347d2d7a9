#ifndef GAME_ACHIEVEMENTS_ACHIEVEMENTS_H
#define GAME_ACHIEVEMENTS_ACHIEVEMENTS_H

#include <cstddef>
#include <string>
#include <vector>

#include "Game/Achievements/AchievementRecords.h"

class LevelObject;

//! The program-wide statistics and the achievements derived from them ("./Achievements.gmap").
//! When a statistic changes only the conditions that compare it are tested again; an achievement
//! whose conditions are all met unlocks, waits in the pending list for its announcement, is reported
//! through NotifyTrophy and saves the game. Statistic 0 holds the completion percentage.
class Achievements
{
public:
	//! Side-mission kinds with a streak of delivered legs (statistics 42, 43, 44).
	enum E_STREAK_KIND
	{
		ESK_PASSENGER_RUN,
		ESK_STATION_RUN,
		ESK_CHECKPOINT_RUN,
		ESK_COUNT
	};
	static const char* const StreakKindNames[ESK_COUNT];

	// Statistics the game changes by name.
	static constexpr int kStatCompletion = 0;
	static constexpr int kStatVehicleDestroyed = 12;
	static constexpr int kStatTopSpeed = 14;
	static constexpr int kStatWheelie = 25;
	static constexpr int kStatVehiclesDriven = 36;
	static constexpr int kStatMissionsDone = 45;
	static constexpr int kStatKind3 = 47;
	static constexpr int kStatKind4 = 48;
	//! The vehicle bits statistic 36 always holds.
	static constexpr int kStartVehicleBits = 0x5AA3;

	// ---- the tables ----
	//! Reads the conditions, achievements and statistics, replacing any held. A count or record
	//! past the end of the file keeps what was read whole, with a log line; false then, and for a
	//! missing file.
	static bool load(const char* fileName);
	//! Links statistics to their conditions and conditions to their achievements (indices outside
	//! the tables are skipped), numbers the achievements, and sets the start-up vehicle bits.
	static void linkDependencies();
	//! Frees the tables (and forgets the unlocks reported this run).
	static void release();

	static int getConditionCount();
	static int getAchievementCount();
	static int getStatCount();
	//! Null for an index outside the table.
	static AchievementCondition* getCondition(int index);
	static AchievementRecord* getAchievement(int index);
	static StatRecord* getStat(int index);
	//! False for an index outside the table.
	static bool isUnlocked(int index);

	// ---- evaluation ----
	//! Whether the comparison of type 1..5 or 8 holds; other types never do.
	static bool compare(int type, int value, int target);
	static void checkCondition(int index);
	static bool checkAchievement(AchievementRecord& record);
	static void onStatChanged(int stat);
	//! Queues the unlocked achievement, refreshes the percentage in the world and saves.
	static void onUnlocked(AchievementRecord& record);

	// ---- the save file ----
	//! An unlock read from the save: marked, queued and saved like a new one, and reported to
	//! NotifyTrophy unless it was already reported this run.
	static void restoreUnlocked(int index);
	//! A statistic value read from the save; its conditions are tested again (indices outside the
	//! table are ignored).
	static void restoreStat(int index, int value);

	// ---- announcements ----
	static bool hasPending();
	//! The oldest waiting unlock, taken out of the list; null when none waits.
	static AchievementRecord* popPending();
	static void pushPendingFront(AchievementRecord* record);
	//! Drops every waiting unlock (the save load's unlocks are not announced).
	static void clearPending();

	// ---- completion and display ----
	//! Statistic 45 = 0 and the percentage again (a new story).
	static void resetMissionProgress();
	//! The percentage for m missions done, u of n achievements unlocked.
	static int computeCompletion(int missionsDone, int unlocked, int total);
	//! Statistic 0 from the tables.
	static void updateCompletion();
	//! Writes a number in the current language's form (thousands separators; the currency sign).
	using NumberFormat = std::string (*)(int value, bool currency);
	//! The number form of display kinds 0 and 1; null gives plain digits.
	static void setNumberFormat(NumberFormat format);
	//! The value as its display kind shows it; `text` stays as it is for another kind.
	static void formatStatValue(const StatRecord& stat, std::string& text);

	// ---- triggers, one per event ----
	static void recordTopSpeed(int kmh);		  // 14
	static void recordDriftDistance(int value); // 15
	static void recordJumpDistance(int value);  // 16
	static void onVehicleRecord(int damage);	  // 17
	static void recordWheelie(int value);		  // 25
	static void recordStoppie(int value);		  // 26
	static void markRentalPointUsed(int index); // 38
	static void markRepairPointUsed(int index); // 37
	static void markKind3Collected(int sequence); // 47
	static void markKind4Collected(int sequence); // 48
	//! Sets (clear false) or clears the weapon type's bit (35).
	static void setStatBit(int bit, bool clear);
	static void recordWantedLevel(int level); // 34: 5 when the level is 5
	//! The vehicle template's achievement number; -1 does nothing (36).
	static void markVehicleDriven(int number);
	static void onVehicleTaken(); // 20
	static void resetSideMissionStreak(int kind); // 42..44
	static void incSideMissionStreak(int kind);
	static void onMissionCompleted(); // 45
	//! Events 0..4 of the script command (49..53); others do nothing.
	static void onScriptEvent(int event);
	static void onCharacterHitByVehicle(); // 19
	static void onWantedLevelLost(int amount); // 21
	static void onArrested(); // 33
	static void onRepairBought(int price); // 13, 18
	static void onVehicleDestroyed(); // 12
	static void onMoneySpent(int amount); // 11
	static void onArmourPickup(int sequence); // 7, 40
	static void onHealthPickup(int sequence); // 6, 39
	static void onRewardMoney(int amount); // 8, 9
	static void onMoneyPickup(int amount); // 8, 10
	static void onMinutePlayed(); // 32
	static void onInstantDeath(); // 46
	static void onBoatDistance(); // 28
	static void onFlyingDistance(); // 30
	static void onRoadDistance(); // 29
	static void onDistanceTravelled(); // 31
	static void onBlastKill(); // 27
	//! A character died: the player (5) or another by faction and metatype (1..4, 22..24).
	static void onCharacterKilled(const LevelObject* character);
};

#endif

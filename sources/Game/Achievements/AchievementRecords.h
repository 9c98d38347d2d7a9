#ifndef GAME_ACHIEVEMENTS_ACHIEVEMENTRECORDS_H
#define GAME_ACHIEVEMENTS_ACHIEVEMENTRECORDS_H

#include <cstdint>
#include <vector>

//! One comparison of a statistic with a target ("./Achievements.gmap").
struct AchievementCondition
{
	//! Bit of `flags`: the comparison held once (it stays met until the program ends).
	static constexpr std::int32_t kMet = 2;

	std::int32_t type = 0;
	std::int32_t statIndex = 0;
	std::int32_t target = 0;
	std::int32_t flags = 0;
	//! The achievements that list this condition (filled by linking).
	std::vector<std::int32_t> dependentAchievements;
};

//! An achievement: all its conditions met unlock it.
struct AchievementRecord
{
	//! Bit of `flags`: unlocked.
	static constexpr std::int32_t kUnlocked = 2;

	std::int32_t category = 0;
	std::int32_t conditionCount = 0;
	//! Condition indices; the first also chooses a script started on the unlock.
	std::vector<std::int32_t> conditions;
	std::int32_t descriptionTextId = 0;
	std::int32_t titleTextId = 0;
	std::int32_t flags = 0;
	//! Index + 1 (set by linking).
	std::int32_t number = 0;
};

//! One statistic of the table.
struct StatRecord
{
	//! Bit of `flags`: listed on the statistics screen.
	static constexpr std::int32_t kListed = 1;

	enum E_DISPLAY_KIND
	{
		EDK_NUMBER,
		EDK_MONEY,
		EDK_PERCENTAGE,
		EDK_DURATION,
		EDK_COUNT
	};
	static const char* const DisplayKindNames[EDK_COUNT];

	std::int32_t flags = 0;
	std::int32_t displayKind = 0;
	std::int32_t nameTextId = 0;
	std::int32_t value = 0;
	//! The conditions that compare this statistic (filled by linking).
	std::vector<std::int32_t> dependentConditions;
};

#endif

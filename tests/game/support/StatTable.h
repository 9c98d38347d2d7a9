#ifndef TESTS_GAME_SUPPORT_STATTABLE_H
#define TESTS_GAME_SUPPORT_STATTABLE_H

#include <string>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Achievements/Achievements.h"
#include "fixtures/AchievementsWriter.h"
#include "fixtures/TempDir.h"

//! A table of plain statistics (no conditions, no achievements) loaded for the object's lifetime,
//! so that what the game reports to the achievements can be read back as counts.
class StatTable
{
public:
	// The statistics the tests read (the game's numbering).
	static constexpr int kKills = 1;
	static constexpr int kPlayerDeaths = 5;
	static constexpr int kHealthPickups = 6;
	static constexpr int kArmourPickups = 7;
	static constexpr int kMoneyEarned = 8;
	static constexpr int kRewardMoney = 9;
	static constexpr int kPickupMoney = 10;
	static constexpr int kMoneySpent = 11;
	static constexpr int kRepairs = 13;
	static constexpr int kDrift = 15;
	static constexpr int kJump = 16;
	static constexpr int kDearestRepair = 18;
	static constexpr int kHitByVehicle = 19;
	static constexpr int kWantedLost = 21;
	static constexpr int kStoppie = 26;
	static constexpr int kBlastKills = 27;
	static constexpr int kFlyingDistance = 30;
	static constexpr int kArrests = 33;
	static constexpr int kWeapons = 35;
	static constexpr int kRepairPoints = 37;
	static constexpr int kRentalPoints = 38;
	static constexpr int kHealthBits = 39;
	static constexpr int kArmourBits = 40;
	static constexpr int kFirstStreak = 42;
	static constexpr int kInstantDeaths = 46;
	static constexpr int kFirstScriptEvent = 49;
	static constexpr int kCount = 54;

	StatTable()
	{
		AchievementsWriter table;
		table.addPlainStats(kCount);
		EXPECT_TRUE(dir.write("plain-stats.gmap", table.bytes()));
		// The game's files are read under the data folder: lend it ours for the load.
		brix::Fs* roots = brix::fs::GetRoots();
		if (roots == nullptr)
		{
			EXPECT_TRUE(Achievements::load(dir.file("plain-stats.gmap").c_str()));
			return;
		}
		const std::string data = roots->GetDataDir();
		roots->SetDataDir(dir.path().c_str());
		EXPECT_TRUE(Achievements::load("./plain-stats.gmap"));
		roots->SetDataDir(data.c_str());
	}
	~StatTable() { Achievements::release(); }
	StatTable(const StatTable&) = delete;
	StatTable& operator=(const StatTable&) = delete;

	//! The statistic's value, or -1 when the table holds none of that number.
	static int value(int stat)
	{
		const StatRecord* record = Achievements::getStat(stat);
		return record != nullptr ? record->value : -1;
	}
	//! Whether the bit is set in a statistic of bits.
	static bool bit(int stat, int bit) { return ((static_cast<unsigned>(value(stat)) >> bit) & 1u) != 0; }

private:
	TempDir dir;
};

#endif

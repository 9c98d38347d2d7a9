// The events that change the statistics; each change tests the statistic's conditions again.
#include "Game/Achievements/Achievements.h"

#include <cstdint>
#include <limits>

#include "Game/Characters/Character.h"

namespace
{

// Positions in the statistics table read from the achievements file, so the numbers must follow
// the order of that file. Some of the numbers left out here are the kStat constants of
// Achievements, such as 12 and 14; 43, 44 and 50 to 53 are reached by adding an offset to the
// first of their group.
enum E_STAT
{
	ES_KILLS = 1,
	ES_KILLS_FACTION1 = 2,
	ES_KILLS_OTHER_FACTION = 3,
	ES_KILLS_FACTION2 = 4,
	ES_PLAYER_DEATHS = 5,
	ES_HEALTH_PICKUPS = 6,
	ES_ARMOUR_PICKUPS = 7,
	ES_MONEY_EARNED = 8,
	ES_REWARD_MONEY = 9,
	ES_PICKUP_MONEY = 10,
	ES_MONEY_SPENT = 11,
	ES_REPAIRS = 13,
	ES_DRIFT = 15,
	ES_JUMP = 16,
	ES_HARDEST_HIT = 17,
	ES_DEAREST_REPAIR = 18,
	ES_HIT_BY_VEHICLE = 19,
	ES_VEHICLES_TAKEN = 20,
	ES_WANTED_LOST = 21,
	ES_KILLS_90_196 = 22,
	ES_KILLS_190 = 23,
	ES_KILLS_91 = 24,
	ES_STOPPIE = 26,
	ES_BLAST_KILLS = 27,
	ES_BOAT_DISTANCE = 28,
	ES_ROAD_DISTANCE = 29,
	ES_FLYING_DISTANCE = 30,
	ES_FOOT_DISTANCE = 31,
	ES_MINUTES = 32,
	ES_ARRESTS = 33,
	ES_TOP_WANTED = 34,
	ES_WEAPONS = 35,
	ES_REPAIR_POINTS = 37,
	ES_RENTAL_POINTS = 38,
	ES_HEALTH_BITS = 39,
	ES_ARMOUR_BITS = 40,
	ES_FIRST_STREAK = 42,
	ES_INSTANT_DEATHS = 46,
	ES_FIRST_SCRIPT_EVENT = 49
};

constexpr int kScriptEvents = 5;
constexpr int kTopWantedLevel = 5;
constexpr int kUncountedMetatype = 4;

// Stores the value before testing the conditions, because they read it back from the record. Sums
// arrive as 64 bits and are held to the 32-bit range: 2147483647 plus 1 stays 2147483647 instead
// of wrapping to a negative number.
void changed(int stat, StatRecord& record, std::int64_t value)
{
	constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
	constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
	record.value = static_cast<std::int32_t>(value > kMax ? kMax : value < kMin ? kMin : value);
	Achievements::onStatChanged(stat);
}

// Widens before adding, so that changed can still see an overflow. A statistic missing from the
// table is skipped.
void add(int stat, int amount)
{
	if (StatRecord* record = Achievements::getStat(stat))
		changed(stat, *record, static_cast<std::int64_t>(record->value) + amount);
}

void increment(int stat)
{
	add(stat, 1);
}

// An equal or lower value leaves the record alone and tests no conditions. Statistics start at 0
// after a load, so a negative value cannot become the first record.
void maximum(int stat, int value)
{
	StatRecord* record = Achievements::getStat(stat);
	if (record != nullptr && value > record->value)
		changed(stat, *record, value);
}

// Can also lower a statistic, as the streak reset does; conditions met earlier stay met.
void set(int stat, int value)
{
	if (StatRecord* record = Achievements::getStat(stat))
		changed(stat, *record, value);
}

// Keeps up to 32 yes/no marks in one statistic: bit 3 set in the value 5 gives 13. Comparison type
// 8 tests such masks. The range check comes before the shift because shifting a 32-bit value by 32
// or more is undefined. Bit 31 makes the stored number negative, which does not disturb the mask
// test.
void setBit(int stat, int bit, bool clear = false)
{
	StatRecord* record = Achievements::getStat(stat);
	if (record == nullptr || bit < 0 || bit >= 32)
		return;
	const std::uint32_t mask = 1u << bit;
	const std::uint32_t bits = static_cast<std::uint32_t>(record->value);
	changed(stat, *record, static_cast<std::int32_t>(clear ? bits & ~mask : bits | mask));
}

} // namespace

void Achievements::recordTopSpeed(int kmh)
{
	maximum(kStatTopSpeed, kmh);
}

void Achievements::recordDriftDistance(int value)
{
	maximum(ES_DRIFT, value);
}

void Achievements::recordJumpDistance(int value)
{
	maximum(ES_JUMP, value);
}

void Achievements::onVehicleRecord(int damage)
{
	maximum(ES_HARDEST_HIT, damage);
}

void Achievements::recordWheelie(int value)
{
	maximum(kStatWheelie, value);
}

void Achievements::recordStoppie(int value)
{
	maximum(ES_STOPPIE, value);
}

void Achievements::markRentalPointUsed(int index)
{
	setBit(ES_RENTAL_POINTS, index);
}

void Achievements::markRepairPointUsed(int index)
{
	setBit(ES_REPAIR_POINTS, index);
}

void Achievements::markKind3Collected(int sequence)
{
	setBit(kStatKind3, sequence);
}

void Achievements::markKind4Collected(int sequence)
{
	setBit(kStatKind4, sequence);
}

void Achievements::setStatBit(int bit, bool clear)
{
	setBit(ES_WEAPONS, bit, clear);
}

// Lower levels are ignored rather than stored, so the statistic keeps 5 after the wanted level
// falls.
void Achievements::recordWantedLevel(int level)
{
	if (level == kTopWantedLevel)
		set(ES_TOP_WANTED, kTopWantedLevel);
}

void Achievements::markVehicleDriven(int number)
{
	if (number != -1)
		setBit(kStatVehiclesDriven, number);
}

void Achievements::onVehicleTaken()
{
	increment(ES_VEHICLES_TAKEN);
}

// The kind is an offset from statistic 42, so kind 1 clears statistic 43.
void Achievements::resetSideMissionStreak(int kind)
{
	if (kind >= 0 && kind < ESK_COUNT)
		set(ES_FIRST_STREAK + kind, 0);
}

void Achievements::incSideMissionStreak(int kind)
{
	if (kind >= 0 && kind < ESK_COUNT)
		increment(ES_FIRST_STREAK + kind);
}

// The count goes up first because updateCompletion reads it for the percentage.
void Achievements::onMissionCompleted()
{
	increment(kStatMissionsDone);
	updateCompletion();
}

void Achievements::onScriptEvent(int event)
{
	if (event >= 0 && event < kScriptEvents)
		increment(ES_FIRST_SCRIPT_EVENT + event);
}

void Achievements::onCharacterHitByVehicle()
{
	increment(ES_HIT_BY_VEHICLE);
}

void Achievements::onWantedLevelLost(int amount)
{
	add(ES_WANTED_LOST, amount);
}

void Achievements::onArrested()
{
	increment(ES_ARRESTS);
}

// One purchase feeds two statistics: the number of repairs, and the highest price paid so far.
void Achievements::onRepairBought(int price)
{
	increment(ES_REPAIRS);
	maximum(ES_DEAREST_REPAIR, price);
}

void Achievements::onVehicleDestroyed()
{
	increment(kStatVehicleDestroyed);
}

void Achievements::onMoneySpent(int amount)
{
	add(ES_MONEY_SPENT, amount);
}

// The count grows with every pickup, while the bit marks which one it was. Taking the same
// sequence twice adds 2 to the count and sets one bit; a sequence outside 0 to 31 is counted
// without a bit.
void Achievements::onArmourPickup(int sequence)
{
	increment(ES_ARMOUR_PICKUPS);
	setBit(ES_ARMOUR_BITS, sequence);
}

void Achievements::onHealthPickup(int sequence)
{
	increment(ES_HEALTH_PICKUPS);
	setBit(ES_HEALTH_BITS, sequence);
}

// Reward and pickup money both go into the earned total as well as into their own statistic.
void Achievements::onRewardMoney(int amount)
{
	add(ES_MONEY_EARNED, amount);
	add(ES_REWARD_MONEY, amount);
}

void Achievements::onMoneyPickup(int amount)
{
	add(ES_MONEY_EARNED, amount);
	add(ES_PICKUP_MONEY, amount);
}

void Achievements::onMinutePlayed()
{
	increment(ES_MINUTES);
}

void Achievements::onInstantDeath()
{
	increment(ES_INSTANT_DEATHS);
}

void Achievements::onBoatDistance()
{
	increment(ES_BOAT_DISTANCE);
}

void Achievements::onFlyingDistance()
{
	increment(ES_FLYING_DISTANCE);
}

void Achievements::onRoadDistance()
{
	increment(ES_ROAD_DISTANCE);
}

void Achievements::onDistanceTravelled()
{
	increment(ES_FOOT_DISTANCE);
}

void Achievements::onBlastKill()
{
	increment(ES_BLAST_KILLS);
}

void Achievements::onCharacterKilled(const LevelObject* character)
{
	if (character == nullptr)
		return;
	// Null for an object that is no Character; it can still count as a kill, with faction 0 and so
	// without a faction statistic.
	const Character* person = dynamic_cast<const Character*>(character);
	if (person != nullptr && person->isPlayer())
	{
		increment(ES_PLAYER_DEATHS);
		return;
	}
	const int metatype = character->getMetatype();
	// Tested after the player, whose death counts whatever the metatype is.
	if (metatype == kUncountedMetatype)
		return;
	increment(ES_KILLS);
	const int faction = person != nullptr ? person->faction : 0;
	if (faction == 1)
		increment(ES_KILLS_FACTION1);
	else if (faction == 2)
		increment(ES_KILLS_FACTION2);
	else if (faction != 0)
		increment(ES_KILLS_OTHER_FACTION);
	// Independent of the faction: a victim of faction 2 with metatype 196 raises statistics 1, 4
	// and 22.
	if (metatype == 90 || metatype == 196)
		increment(ES_KILLS_90_196);
	else if (metatype == 190)
		increment(ES_KILLS_190);
	else if (metatype == 91)
		increment(ES_KILLS_91);
}

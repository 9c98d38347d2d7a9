/*
 * Turns achievement and statistic events into named entries for the call recorder; no counter is
 * kept here and nothing is unlocked. Calls that carry a number ask Listening() before formatting
 * it, either directly or through recordStat, while calls without arguments go straight to Record.
 * No call depends on an earlier one, so their order matters only to the sink that receives them.
 */
#include "Game/Achievements/Achievements.h"

#include <string>

#include "Game/World/LevelObject.h"
#include "standin/CallRecorder.h"

// A null file name is recorded as empty text, because a std::string must not be built from a null
// pointer. No file is opened here.
void Achievements::load(const char* fileName)
{
	CallRecorder::Record("Achievements::load", fileName != nullptr ? fileName : "");
}

void Achievements::init()
{
	CallRecorder::Record("Achievements::init");
}

// Answers false for every id, whether or not a sink listens, so a caller sees each achievement as
// still locked.
bool Achievements::isUnlocked(int id)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::isUnlocked", std::to_string(id));
	return false;
}

void Achievements::markRentalPointUsed(int index)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::markRentalPointUsed", std::to_string(index));
}

void Achievements::markRepairPointUsed(int index)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::markRepairPointUsed", std::to_string(index));
}

void Achievements::addToStat21(int amount)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::addToStat21", std::to_string(amount));
}

void Achievements::onMoneyPickedUp(int amount)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::onMoneyPickedUp", std::to_string(amount));
}

// There is no argument to format, so Listening() is not asked first: Record makes the same
// null-sink test itself.
void Achievements::onArmourPickedUp()
{
	CallRecorder::Record("Achievements::onArmourPickedUp");
}

void Achievements::onHealthPickedUp()
{
	CallRecorder::Record("Achievements::onHealthPickedUp");
}

void Achievements::onHiddenCollectibleFound(int index)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::onHiddenCollectibleFound", std::to_string(index));
}

void Achievements::onBadgeFound(int index)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::onBadgeFound", std::to_string(index));
}

namespace
{
// The call text opens the sink's entry, so it has to be the full name: recordTopSpeed(120) arrives
// as "Achievements::recordTopSpeed 120".
void recordStat(const char* call, int value)
{
	if (CallRecorder::Listening())
		CallRecorder::Record(call, std::to_string(value));
}
} // namespace

void Achievements::recordJumpDistance(int value)
{
	recordStat("Achievements::recordJumpDistance", value);
}

// vehicles
void Achievements::recordTopSpeed(int kmh)
{
	recordStat("Achievements::recordTopSpeed", kmh);
}

void Achievements::recordDriftDistance(int value)
{
	recordStat("Achievements::recordDriftDistance", value);
}

// motorbike
void Achievements::recordWheelie(int value)
{
	recordStat("Achievements::recordWheelie", value);
}

void Achievements::recordStoppie(int value)
{
	recordStat("Achievements::recordStoppie", value);
}

void Achievements::recordWantedLevel(int level)
{
	recordStat("Achievements::recordWantedLevel", level);
}

void Achievements::onMoneySpent(int amount)
{
	recordStat("Achievements::onMoneySpent", amount);
}

void Achievements::onMinutePlayed()
{
	CallRecorder::Record("Achievements::onMinutePlayed");
}

void Achievements::onDistanceTravelled()
{
	CallRecorder::Record("Achievements::onDistanceTravelled");
}

void Achievements::onRoadDistance()
{
	CallRecorder::Record("Achievements::onRoadDistance");
}

void Achievements::onFlyingDistance()
{
	CallRecorder::Record("Achievements::onFlyingDistance");
}

void Achievements::onBoatDistance()
{
	CallRecorder::Record("Achievements::onBoatDistance");
}

// The flag is spelt out after the bit number: setStatBit(3, true) is recorded with "3 clear" and
// setStatBit(3, false) with "3 set". No bit is stored.
void Achievements::setStatBit(int bit, bool clear)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::setStatBit", std::to_string(bit) + (clear ? " clear" : " set"));
}

// combat statistics
void Achievements::onCharacterHitByVehicle()
{
	CallRecorder::Record("Achievements::onCharacterHitByVehicle");
}

void Achievements::onBlastKill()
{
	CallRecorder::Record("Achievements::onBlastKill");
}

// Both the character and its name may be null, and either gives empty text. The pointer test has
// to come first because getName() is called through it.
void Achievements::onCharacterKilled(const LevelObject* character)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::onCharacterKilled",
							 character != nullptr && character->getName() != nullptr ? character->getName() : "");
}

void Achievements::onInstantDeath()
{
	CallRecorder::Record("Achievements::onInstantDeath");
}

// vehicle damage
void Achievements::onVehicleRecord(int damage)
{
	recordStat("Achievements::onVehicleRecord", damage);
}

void Achievements::onVehicleDestroyed()
{
	CallRecorder::Record("Achievements::onVehicleDestroyed");
}

void Achievements::resetMissionProgress()
{
	CallRecorder::Record("Achievements::resetMissionProgress");
}

void Achievements::onScriptEvent(int event)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::onScriptEvent", std::to_string(event));
}

// ---- missions ----
void Achievements::onRewardMoney(int amount)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Achievements::onRewardMoney", std::to_string(amount));
}

void Achievements::onMissionCompleted()
{
	CallRecorder::Record("Achievements::onMissionCompleted");
}
// ---- end missions ----

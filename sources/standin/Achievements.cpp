#include "Game/Achievements/Achievements.h"

#include <string>

#include "standin/CallRecorder.h"

void Achievements::load(const char* fileName)
{
	CallRecorder::Record("Achievements::load", fileName != nullptr ? fileName : "");
}

void Achievements::init()
{
	CallRecorder::Record("Achievements::init");
}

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

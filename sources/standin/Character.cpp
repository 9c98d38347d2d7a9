#include "Game/Kestrane/Character.h"

#include <string>

#include "Game/World/LevelObject.h"
#include "standin/CallRecorder.h"

void Character::initSharedAnimations()
{
	CallRecorder::Record("Character::initSharedAnimations");
}

void Character::releaseModelCache()
{
	CallRecorder::Record("Character::releaseModelCache");
}

void Character::preloadBloodEffects()
{
	CallRecorder::Record("Character::preloadBloodEffects");
}

void Character::preloadWaterEffects(const char* first, const char* second)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::preloadWaterEffects",
							 std::string(first != nullptr ? first : "") + " " + (second != nullptr ? second : ""));
}

lumora::scene::ISceneNode* Character::getCachedModel(const char*)
{
	return nullptr;
}

LevelObject* Character::getVehicle(const LevelObject* character)
{
	return character != nullptr ? character->traits().currentVehicle : nullptr;
}

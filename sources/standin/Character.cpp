#include "Game/Kestrane/Character.h"

#include <string>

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

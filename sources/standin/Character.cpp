/*
 * Keeps a character's position and sound-variant memory, and answers questions about the player
 * and vehicles from state held by other objects. Animation, model-cache and effect operations only
 * leave an entry with CallRecorder, so nothing is loaded or played.
 */
#include "Game/Kestrane/Character.h"

#include <string>

#include "Game/Kestrane/Player.h"
#include "Game/World/LevelObject.h"
#include "standin/CallRecorder.h"

Character::Character()
{
	resetSfxVariants();
}

void Character::initSharedAnimations()
{
	CallRecorder::Record("Character::initSharedAnimations");
}

void Character::releaseModelCache()
{
	CallRecorder::Record("Character::releaseModelCache");
}

bool Character::isPlayer() const
{
	// Compared by address, so with no current player every character answers false.
	return Player::currentPlayer != nullptr && Player::currentPlayer->getAnimatedCharacter() == this;
}

void Character::setPosition(const lumora::core::vector3df& at)
{
	position = at;
}

void Character::playStopAnimation()
{
	CallRecorder::Record("Character::playStopAnimation");
}

bool Character::onAnimationFinished(const AnimationRequest& request)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::onAnimationFinished", std::to_string(request.clip));
	return false;
}

void Character::resetSfxVariants()
{
	// Every slot goes back to -1, the same state the constructor starts from.
	for (std::int32_t& remembered : sfxVariantState)
		remembered = -1;
}

void Character::preloadBloodEffects()
{
	CallRecorder::Record("Character::preloadBloodEffects");
}

void Character::preloadWaterEffects(const char* first, const char* second)
{
	// A null name is recorded as empty text, because a std::string must not be built from a null
	// pointer.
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

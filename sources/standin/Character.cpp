#include "Game/Kestrane/Character.h"

#include "Game/Kestrane/Player.h"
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
	return Player::currentPlayer != nullptr && Player::currentPlayer->getCharacter() == this;
}

void Character::setPosition(const lumora::core::vector3df& at)
{
	position = at;
}

void Character::playStopAnimation()
{
	CallRecorder::Record("Character::playStopAnimation");
}

bool Character::onAnimationFinished()
{
	CallRecorder::Record("Character::onAnimationFinished");
	return false;
}

void Character::resetSfxVariants()
{
	for (std::int32_t& remembered : sfxVariantState)
		remembered = -1;
}

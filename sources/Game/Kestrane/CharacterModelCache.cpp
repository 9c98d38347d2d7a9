#include "Game/Kestrane/Character.h"

#include "standin/CallRecorder.h"

// Stubs until the model cache is built: no container is read and no model is cached.

void Character::initSharedAnimations()
{
	CallRecorder::Record("Character::initSharedAnimations");
}

void Character::buildModelCache() {}

void Character::releaseModelCache()
{
	CallRecorder::Record("Character::releaseModelCache");
}

lumora::scene::ISceneNode* Character::getCachedModel(const char*)
{
	return nullptr;
}

int Character::cachedInstanceCount()
{
	return 0;
}

int Character::cachedInstanceCount(int)
{
	return -1;
}

SceneAnimationSet* Character::cachedAnimationSetOf(lumora::scene::ISceneNode*)
{
	return nullptr;
}

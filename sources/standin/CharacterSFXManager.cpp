/*
 * Creates one shared manager on first request and deletes it on demand.
 */
#include "IO/Audio/CharacterSFXManager.h"

#include "standin/CallRecorder.h"

namespace
{
CharacterSFXManager* gCharacterSFXManagerInstance = nullptr;
}

CharacterSFXManager* CharacterSFXManager::getInstance()
{
	if (gCharacterSFXManagerInstance == nullptr)
		gCharacterSFXManagerInstance = new CharacterSFXManager();
	return gCharacterSFXManagerInstance;
}

void CharacterSFXManager::destroyInstance()
{
	CallRecorder::Record("CharacterSFXManager::destroyInstance");
	delete gCharacterSFXManagerInstance;
	// Without this reset getInstance would return the deleted object instead of making a new one.
	gCharacterSFXManagerInstance = nullptr;
}

#ifndef IO_AUDIO_CHARACTERSFXMANAGER_H
#define IO_AUDIO_CHARACTERSFXMANAGER_H

//! Stands in for the characters' sound effects until they are built: plays nothing.
class CharacterSFXManager
{
public:
	//! Made on first use.
	static CharacterSFXManager* getInstance();
	static void destroyInstance();
};

#endif

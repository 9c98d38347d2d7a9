/*
 * Makes each audio object on its first getInstance call and answers that same object from then on.
 */
#include "Standins/AudioStandin.h"

namespace aurix
{
AurixIphone* AurixIphone::getInstance()
{
	static AurixIphone instance;
	return &instance;
}

FileSystem* FileSystem::getInstance()
{
	static FileSystem instance;
	return &instance;
}
} // namespace aurix

SoundManager* SoundManager::getInstance()
{
	static SoundManager instance;
	return &instance;
}

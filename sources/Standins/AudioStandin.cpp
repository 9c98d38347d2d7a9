#include "Standins/AudioStandin.h"

namespace aurix
{
AurixIphone* AurixIphone::getInstance()
{
	static AurixIphone instance;
	return &instance;
}
} // namespace aurix

SoundManager* SoundManager::getInstance()
{
	static SoundManager instance;
	return &instance;
}

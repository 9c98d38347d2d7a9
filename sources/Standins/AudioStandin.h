#ifndef STANDINS_AUDIOSTANDIN_H
#define STANDINS_AUDIOSTANDIN_H

#include "Core/IUpdatable.h"

// Stands in for the audio engine and the game's sound manager until they are built; it counts the
// calls the shell makes so tests can check them.
namespace aurix
{
class AurixIphone
{
public:
	static AurixIphone* getInstance();
	void initialize() { ++initializeCalls; }
	int initializeCalls = 0;
};
} // namespace aurix

class SoundManager : public IUpdatable
{
public:
	//! Made on first use.
	static SoundManager* getInstance();

	void Update(double dtMs) override { ++updates; }
	void loadSounds() { ++loadSoundsCalls; }
	void pauseAll() { ++pauseAllCalls; }
	void resumeAll() { ++resumeAllCalls; }
	void playMusicStream(int stream, bool loop) { lastMusicStream = stream; musicLooped = loop; ++musicStarts; }
	void stopMusicStream() { lastMusicStream = -1; }

	//! Puts the counters back (for tests).
	void ResetCounters() { *this = SoundManager(); }

	int updates = 0;
	int loadSoundsCalls = 0;
	int pauseAllCalls = 0;
	int resumeAllCalls = 0;
	int musicStarts = 0;
	int lastMusicStream = -1;
	bool musicLooped = false;
};

#endif

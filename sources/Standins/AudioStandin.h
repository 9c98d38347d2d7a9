#ifndef STANDINS_AUDIOSTANDIN_H
#define STANDINS_AUDIOSTANDIN_H

#include <cstddef>
#include <vector>

#include "Core/IUpdatable.h"

// Stands in for the audio engine and the game's sound manager until they are built; it counts the
// calls the shell makes so tests can check them.
namespace aurix
{
//! The audio engine's file hooks: it reads every file through them. Read answers whole elements,
//! seek 0 on success; a missing write hook makes audio writes fail.
struct SFileCallbacks
{
	void* (*open)(const char* path, const char* mode) = nullptr;
	std::size_t (*read)(void* buffer, std::size_t size, std::size_t count, void* file) = nullptr;
	int (*seek)(void* file, long offset, int origin) = nullptr;
	long (*tell)(void* file) = nullptr;
	int (*close)(void* file) = nullptr;
	std::size_t (*write)(const void* buffer, std::size_t size, std::size_t count, void* file) = nullptr;
};

class AurixIphone
{
public:
	static AurixIphone* getInstance();
	void initialize() { ++initializeCalls; }
	void resumeOutput() { ++resumeOutputCalls; outputSuspended = false; }
	void suspendOutput() { ++suspendOutputCalls; outputSuspended = true; }
	void resumeMusicPlayer() { ++resumeMusicPlayerCalls; }
	int initializeCalls = 0;
	int resumeOutputCalls = 0;
	int suspendOutputCalls = 0;
	int resumeMusicPlayerCalls = 0;
	bool outputSuspended = false;
};

//! The audio engine's file-system object with its hook table.
class FileSystem
{
public:
	static FileSystem* getInstance();
	SFileCallbacks callbacks;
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
	void stopMusicStream() { lastMusicStream = -1; ++musicStops; }
	//! Plays an interface sound; answers its channel.
	int play(int sound) { playedSounds.push_back(sound); return 0; }
	void resetVolumes() { ++resetVolumesCalls; }

	//! Puts the counters back (for tests).
	void ResetCounters() { *this = SoundManager(); }

	int updates = 0;
	int loadSoundsCalls = 0;
	int pauseAllCalls = 0;
	int resumeAllCalls = 0;
	int musicStarts = 0;
	int lastMusicStream = -1;
	bool musicLooped = false;
	int musicStops = 0;
	int resetVolumesCalls = 0;
	std::vector<int> playedSounds;
};

#endif

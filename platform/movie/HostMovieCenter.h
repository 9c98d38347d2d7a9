#ifndef PLATFORM_MOVIE_HOSTMOVIECENTER_H
#define PLATFORM_MOVIE_HOSTMOVIECENTER_H

#include <cstdint>
#include <string>
#include <vector>

#include "movie/HostMovieSoundQueue.h"

namespace host
{

class HostMoviePlayer;
class IHostAudioOutput;

//! Every movie player of the process, moved on together. While players exist a repeating timer of
//! the host's run loop steps them with the time that passed; a test steps them itself with Step.
//! It also keeps what the phone's media classes would answer and a record of what happened, so
//! tests can script and check them. Main thread only.
class HostMovieCenter
{
public:
	static HostMovieCenter& Get();

	//! Moves every player on by ms and posts their due notifications.
	void Step(std::uint32_t ms);

	//! Whether the platform's movie view controller offers its own player (newer systems); when
	//! false the game falls back to the older stand-alone player.
	bool viewControllerHasPlayer = true;
	//! Whether the platform has the movie view controller class at all.
	bool hasMovieViewControllerClass = true;

	//! One line per notification posted and per file problem, oldest first.
	std::vector<std::string> log;

	//! The player shown over the GL view: the newest one that is showing; null when none.
	const HostMoviePlayer* ShownPlayer() const;

	int PlayerCount() const { return static_cast<int>(mPlayers.size()); }
	//! True while the player with that serial number exists (serials are never reused).
	bool IsAlive(std::uint64_t serial) const;

	//! No players' timer, empty log, default answers, no sound output (players still alive stay
	//! registered).
	void Reset();

	//! Where the movies' sound plays (not owned; it must outlive its use here). Null, the default,
	//! plays movies without their sound. The output is opened on the first sound and closed once
	//! no player is left; setting another closes the one before.
	void SetSoundOutput(IHostAudioOutput* output);
	IHostAudioOutput* SoundOutput() const { return mSoundOutput; }
	//! Queues a player's frames (16-bit stereo at 44100 Hz) for the output; dropped without one.
	void PlaySound(const std::int16_t* samples, int frames);
	//! Drops the sound that waits (a movie stopped or rewound).
	void DropSound() { mSoundQueue.Clear(); }
	const HostMovieSoundQueue& SoundQueue() const { return mSoundQueue; }

private:
	friend class HostMoviePlayer;
	HostMovieCenter() = default;

	//! Answers the player's serial number.
	std::uint64_t Register(HostMoviePlayer* player);
	void Unregister(HostMoviePlayer* player);
	void EnsureTimer();
	static void OnTimer(void* self);
	void CloseSound();

	struct SEntry
	{
		HostMoviePlayer* player;
		std::uint64_t serial;
	};
	std::vector<SEntry> mPlayers;
	std::uint64_t mNextSerial = 1;
	int mTimer = -1;
	std::uint64_t mLastTimerNs = 0;
	IHostAudioOutput* mSoundOutput = nullptr;
	bool mSoundOpen = false;
	bool mSoundRefused = false;   // the output would not open; not asked again
	HostMovieSoundQueue mSoundQueue;
};

} // namespace host

#endif

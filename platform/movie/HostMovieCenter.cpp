/*
 * Steps the registered movie players from one repeating run loop timer and feeds their sound to a
 * single shared output. Registering a player starts the timer if needed; each firing turns the
 * time passed into whole milliseconds for Step, and the first firing that finds no players closes
 * the sound and ends the timer. The sound output is opened lazily by the first frames queued and
 * pulls from the shared queue through a callback.
 */
#include "movie/HostMovieCenter.h"

#include <algorithm>

#include "audio/HostAudioOutput.h"
#include "host/Host.h"
#include "movie/HostMoviePlayer.h"
#include "movie/HostMovieScreen.h"
#include "movie/HostMovieSound.h"

namespace host
{

HostMovieCenter& HostMovieCenter::Get()
{
	static HostMovieCenter center;
	return center;
}

void HostMovieCenter::Step(std::uint32_t ms)
{
	// A copy: a notification may delete players or make new ones.
	const std::vector<SEntry> players = mPlayers;
	for (const SEntry& entry : players)
	{
		// Checked by serial, not by pointer: a player deleted earlier in this loop may have had
		// its address reused by a new one.
		if (IsAlive(entry.serial))
			entry.player->Advance(ms);
	}
}

const HostMoviePlayer* HostMovieCenter::ShownPlayer() const
{
	// Registration appends, so walking backwards meets the newest player first.
	for (auto entry = mPlayers.rbegin(); entry != mPlayers.rend(); ++entry)
		if (entry->player->IsShowing())
			return entry->player;
	return nullptr;
}

bool HostMovieCenter::IsAlive(std::uint64_t serial) const
{
	return std::any_of(mPlayers.begin(), mPlayers.end(), [serial](const SEntry& e) { return e.serial == serial; });
}

void HostMovieCenter::Reset()
{
	if (mTimer != -1)
		Host::Get().InvalidateTimer(mTimer);
	mTimer = -1;
	log.clear();
	viewControllerHasPlayer = true;
	hasMovieViewControllerClass = true;
	SetSoundOutput(nullptr);
}

std::uint64_t HostMovieCenter::Register(HostMoviePlayer* player)
{
	const std::uint64_t serial = mNextSerial++;
	mPlayers.push_back(SEntry{player, serial});
	EnsureTimer();
	return serial;
}

void HostMovieCenter::Unregister(HostMoviePlayer* player)
{
	mPlayers.erase(std::remove_if(mPlayers.begin(), mPlayers.end(), [player](const SEntry& e) { return e.player == player; }),
				   mPlayers.end());
}

void HostMovieCenter::EnsureTimer()
{
	Host& h = Host::Get();
	h.SetScreenOverlay(&HostMovieScreen::Get());
	if (mTimer != -1 && h.RunLoop().HasTimer(mTimer))
		return;
	// Starts the clock here, so the first firing doesn't count time from before the timer existed.
	mLastTimerNs = h.Now();
	mTimer = h.ScheduleTimer(1.0 / 60.0, true, false, &HostMovieCenter::OnTimer, this);
}

void HostMovieCenter::OnTimer(void* self)
{
	HostMovieCenter* center = static_cast<HostMovieCenter*>(self);
	const std::uint64_t now = Host::Get().Now();
	// For example, 16,666,667 ns gives 16 ms and leaves 666,667 ns for the next firing.
	const std::uint64_t elapsedMs = (now - center->mLastTimerNs) / 1000000ull;
	// Whole milliseconds only; the remainder is carried to the next firing.
	center->mLastTimerNs += elapsedMs * 1000000ull;
	if (center->mPlayers.empty())
	{
		// A tick later than the last player, so the output has pulled the end of its sound.
		center->CloseSound();
		Host::Get().InvalidateTimer(center->mTimer);
		center->mTimer = -1;
		return;
	}
	center->Step(static_cast<std::uint32_t>(std::min<std::uint64_t>(elapsedMs, 0xFFFFFFFFull)));
}

void HostMovieCenter::SetSoundOutput(IHostAudioOutput* output)
{
	if (output == mSoundOutput)
		return;
	// Must run before the pointer changes, since it closes the output that is still stored.
	CloseSound();
	mSoundOutput = output;
	mSoundRefused = false;
}

void HostMovieCenter::PlaySound(const std::int16_t* samples, int frames)
{
	if (mSoundOutput == nullptr || mSoundRefused || frames <= 0)
		return;
	if (!mSoundOpen)
	{
		// Set before trying, so both early returns below leave the refusal standing; only success
		// or a different output clears it.
		mSoundRefused = true;
		SHostAudioCallback callback;
		callback.fill = &HostMovieSoundQueue::Fill;
		callback.user = &mSoundQueue;
		if (!mSoundOutput->open(HostMovieSound::kRate, HostMovieSound::kChannels, callback))
			return;
		if (!mSoundOutput->start())
		{
			mSoundOutput->close();
			return;
		}
		mSoundOpen = true;
		mSoundRefused = false;
	}
	mSoundQueue.Push(samples, frames);
}

void HostMovieCenter::CloseSound()
{
	if (mSoundOpen)
		mSoundOutput->close();
	mSoundOpen = false;
	mSoundQueue.Clear();
}

} // namespace host

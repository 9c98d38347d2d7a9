/*
 * Passes interleaved samples from a pushing thread to a pulling one through a deque guarded by one
 * lock. Push appends at the back and trims the front, while Pull takes from the front and pads
 * with zeros, so neither side waits for data.
 */
#include "movie/HostMovieSoundQueue.h"

#include <algorithm>

namespace host
{

void HostMovieSoundQueue::Push(const std::int16_t* samples, int frames)
{
	if (samples == nullptr || frames <= 0)
		return;
	std::lock_guard<std::mutex> hold(mLock);
	mSamples.insert(mSamples.end(), samples, samples + static_cast<std::size_t>(frames) * kChannels);
	const std::size_t most = static_cast<std::size_t>(kMaxFrames) * kChannels;
	// The front holds the oldest samples: with 88200 frames queued, pushing 441 more drops the
	// first 882 samples.
	if (mSamples.size() > most)
		mSamples.erase(mSamples.begin(), mSamples.begin() + static_cast<std::ptrdiff_t>(mSamples.size() - most));
}

void HostMovieSoundQueue::Pull(std::int16_t* out, int frames)
{
	if (out == nullptr || frames <= 0)
		return;
	const std::size_t wanted = static_cast<std::size_t>(frames) * kChannels;
	std::lock_guard<std::mutex> hold(mLock);
	const std::size_t have = std::min(wanted, mSamples.size());
	std::copy(mSamples.begin(), mSamples.begin() + static_cast<std::ptrdiff_t>(have), out);
	std::fill(out + have, out + wanted, std::int16_t(0));
	mSamples.erase(mSamples.begin(), mSamples.begin() + static_cast<std::ptrdiff_t>(have));
	// Padding is left out: a pull of 100 frames with 30 queued adds 30.
	mPulled += have / kChannels;
}

void HostMovieSoundQueue::Clear()
{
	std::lock_guard<std::mutex> hold(mLock);
	mSamples.clear();
}

std::uint64_t HostMovieSoundQueue::FramesPulled() const
{
	std::lock_guard<std::mutex> hold(mLock);
	return mPulled;
}

void HostMovieSoundQueue::Fill(void* user, std::int16_t* out, int frames)
{
	static_cast<HostMovieSoundQueue*>(user)->Pull(out, frames);
}

} // namespace host

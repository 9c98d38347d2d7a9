/*
 * Lets one owner control a stream that another thread pulls. A pull copies the callback and raises
 * Pulling under the lock, then runs the copy unlocked; stopping clears Started, then waits until
 * Pulling falls. The callback must therefore not stop or close its own input, as that wait would
 * never end.
 */
#include "audio/HostAudioMixerInput.h"

#include <cstdio>

namespace host
{

bool HostAudioMixerInput::open(int sampleRate, int channels, const SHostAudioCallback& callback)
{
	if (!callback.fill || sampleRate != kRate || channels != kChannels)
	{
		std::fprintf(stderr, "audio: a mixer input plays %d Hz with %d channels, not %d Hz with %d\n", kRate, kChannels,
			sampleRate, channels);
		return false;
	}
	// Runs before the lock is taken, because closing locks the same non-recursive mutex.
	close();
	std::lock_guard<std::mutex> guard(Lock);
	Callback = callback;
	Opened = true;
	return true;
}

bool HostAudioMixerInput::start()
{
	std::lock_guard<std::mutex> guard(Lock);
	if (!Opened)
		return false;
	Started = true;
	return true;
}

void HostAudioMixerInput::stop()
{
	std::unique_lock<std::mutex> guard(Lock);
	Started = false;
	Idle.wait(guard, [this] { return !Pulling; });
}

void HostAudioMixerInput::close()
{
	stop();
	std::lock_guard<std::mutex> guard(Lock);
	Opened = false;
	Callback = SHostAudioCallback();
}

bool HostAudioMixerInput::pull(std::int16_t* out, int frames)
{
	SHostAudioCallback callback;
	{
		std::lock_guard<std::mutex> guard(Lock);
		if (!Started || frames <= 0)
			return false;
		callback = Callback;
		Pulling = true;
	}
	callback.fill(callback.user, out, frames);
	{
		std::lock_guard<std::mutex> guard(Lock);
		Pulling = false;
	}
	// Wakes a stop that is waiting for this buffer to end.
	Idle.notify_all();
	return true;
}

bool HostAudioMixerInput::isOpen() const
{
	std::lock_guard<std::mutex> guard(Lock);
	return Opened;
}

bool HostAudioMixerInput::isStarted() const
{
	std::lock_guard<std::mutex> guard(Lock);
	return Started;
}

} // namespace host

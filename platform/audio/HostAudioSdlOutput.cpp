/*
 * Feeds SDL's audio thread from the owner's callback. Opening starts the SDL audio subsystem and
 * then a device, which stays paused until start; a failure at the second step goes through close
 * to undo the first. The audio thread reads the callback and channel count without a lock of this
 * class, so they are set before the device opens, and the callback is cleared after it closes.
 */
#include "audio/HostAudioSdlOutput.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace host
{

namespace
{
//! Sends stderr to /dev/null while it lives. ALSA writes a handful of lines of its own straight to
//! stderr when the machine has no sound card; the one line the output writes says the same.
class SdlAudioStderrHeldBack
{
public:
	SdlAudioStderrHeldBack()
	{
		// Text already buffered must reach the real stderr before the descriptor is switched.
		std::fflush(stderr);
		Saved = dup(STDERR_FILENO);
		const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
		if (Saved >= 0 && null >= 0)
			dup2(null, STDERR_FILENO);
		if (null >= 0)
			::close(null);
	}
	~SdlAudioStderrHeldBack()
	{
		// Flushes what was buffered meanwhile into /dev/null before the saved descriptor returns.
		std::fflush(stderr);
		if (Saved >= 0)
		{
			dup2(Saved, STDERR_FILENO);
			::close(Saved);
		}
	}
	SdlAudioStderrHeldBack(const SdlAudioStderrHeldBack&) = delete;
	SdlAudioStderrHeldBack& operator=(const SdlAudioStderrHeldBack&) = delete;

private:
	int Saved = -1;
};
} // namespace

bool HostAudioSdlOutput::open(int sampleRate, int channels, const SHostAudioCallback& callback)
{
	close();
	if (!callback.fill || sampleRate <= 0 || channels <= 0)
		return false;
	// The guard's scope ends before the log line below, which would otherwise be swallowed.
	bool initialised;
	{
		const SdlAudioStderrHeldBack quiet;
		initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
	}
	if (!initialised)
	{
		std::fprintf(stderr, "audio: no sound output on this machine (SDL audio: %s)\n", SDL_GetError());
		return false;
	}
	OwnsSubsystem = true;
	Callback = callback;
	Channels = channels;

	SDL_AudioSpec want;
	std::memset(&want, 0, sizeof want);
	want.freq = sampleRate;
	want.format = AUDIO_S16SYS;
	want.channels = (Uint8)channels;
	want.samples = 1024;
	want.callback = &HostAudioSdlOutput::onAudio;
	want.userdata = this;
	SDL_AudioSpec have;
	{
		const SdlAudioStderrHeldBack quiet;
		// The final 0 allows no format changes, so SDL converts and the callback keeps the format
		// asked for.
		Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
	}
	if (Device == 0)
	{
		std::fprintf(stderr, "audio: no sound output on this machine (SDL audio device: %s)\n", SDL_GetError());
		close();
		return false;
	}
	return true;
}

bool HostAudioSdlOutput::start()
{
	if (Device == 0)
		return false;
	SDL_PauseAudioDevice(Device, 0);
	return true;
}

void HostAudioSdlOutput::stop()
{
	if (Device == 0)
		return;
	SDL_PauseAudioDevice(Device, 1);
	// Taking the device lock waits for a callback that is running now.
	SDL_LockAudioDevice(Device);
	SDL_UnlockAudioDevice(Device);
}

void HostAudioSdlOutput::close()
{
	if (Device != 0)
	{
		SDL_CloseAudioDevice(Device);
		Device = 0;
	}
	if (OwnsSubsystem)
	{
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
		OwnsSubsystem = false;
	}
	Callback = SHostAudioCallback();
}

void HostAudioSdlOutput::onAudio(void* self, std::uint8_t* stream, int bytes)
{
	HostAudioSdlOutput* output = static_cast<HostAudioSdlOutput*>(self);
	// Two bytes a sample: a 4096-byte stereo buffer holds 1024 frames.
	int frameBytes = output->Channels * 2;
	if (!output->Callback.fill || frameBytes <= 0)
	{
		std::memset(stream, 0, (std::size_t)bytes);
		return;
	}
	output->Callback.fill(output->Callback.user, reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

} // namespace host

#include "audio/HostAudioSdlOutput.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>

namespace host
{

bool HostAudioSdlOutput::open(int sampleRate, int channels, const SHostAudioCallback& callback)
{
	close();
	if (!callback.fill || sampleRate <= 0 || channels <= 0)
		return false;
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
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
	Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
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
	int frameBytes = output->Channels * 2;
	if (!output->Callback.fill || frameBytes <= 0)
	{
		std::memset(stream, 0, (std::size_t)bytes);
		return;
	}
	output->Callback.fill(output->Callback.user, reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

} // namespace host

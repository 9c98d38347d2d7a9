#ifndef PLATFORM_AUDIO_HOSTAUDIOSDLOUTPUT_H
#define PLATFORM_AUDIO_HOSTAUDIOSDLOUTPUT_H

#include <cstdint>

#include "audio/HostAudioOutput.h"

namespace host
{

//! The desktop's sound card through SDL2 audio: signed 16-bit samples at the rate asked for
//! (44100 for the engine), pulled by SDL's audio thread. SDL's dummy or disk drivers
//! (SDL_AUDIODRIVER) serve machines without a sound card.
class HostAudioSdlOutput : public IHostAudioOutput
{
public:
	HostAudioSdlOutput() = default;
	~HostAudioSdlOutput() override { close(); }

	HostAudioSdlOutput(const HostAudioSdlOutput&) = delete;
	HostAudioSdlOutput& operator=(const HostAudioSdlOutput&) = delete;

	//! 44100: SDL converts when the card runs at another rate.
	double hardwareSampleRate() const override { return 44100.0; }
	//! Initialises SDL's audio part and opens the default device; false with a log line.
	bool open(int sampleRate, int channels, const SHostAudioCallback& callback) override;
	bool start() override;
	void stop() override;
	void close() override;

private:
	static void onAudio(void* self, std::uint8_t* stream, int bytes);

	SHostAudioCallback Callback;
	std::uint32_t Device = 0;
	int Channels = 0;
	bool OwnsSubsystem = false;
};

} // namespace host

#endif

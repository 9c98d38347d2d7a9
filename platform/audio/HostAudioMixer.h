#ifndef PLATFORM_AUDIO_HOSTAUDIOMIXER_H
#define PLATFORM_AUDIO_HOSTAUDIOMIXER_H

#include <array>
#include <cstdint>
#include <vector>

#include "audio/HostAudioMixerInput.h"

namespace host
{

//! Several players on one device, as the phone's speaker plays the game and a movie at once: the
//! device is opened at 16-bit stereo 44100 Hz, and each of its buffers is the saturated sum of
//! what every started input wrote. Inputs keep their own lifecycle (see HostAudioMixerInput), so
//! each owner opens and closes its input as it would the device, whichever device plays them.
class HostAudioMixer
{
public:
	static constexpr int kInputs = 2;

	HostAudioMixer() = default;
	~HostAudioMixer() { close(); }

	HostAudioMixer(const HostAudioMixer&) = delete;
	HostAudioMixer& operator=(const HostAudioMixer&) = delete;

	//! Opens and starts the device (not owned; it must stay until `close`), closing the one
	//! before; false when it cannot (the device says why), and no device pulls the inputs.
	bool open(IHostAudioOutput* device);
	//! Stops and closes the device; once it returns no input is pulled.
	void close();
	bool isOpen() const { return Device != nullptr; }

	HostAudioMixerInput& input(int index) { return Inputs[(std::size_t)index]; }

private:
	static void mix(void* self, std::int16_t* out, int frames);

	IHostAudioOutput* Device = nullptr;   // the open device
	std::array<HostAudioMixerInput, kInputs> Inputs;
	std::vector<std::int16_t> Scratch;   // the device thread's only
};

} // namespace host

#endif

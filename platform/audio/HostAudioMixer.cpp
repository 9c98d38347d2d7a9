/*
 * Plays several inputs through one device by handing it a single callback that adds them up.
 * Opening registers that callback with the mixer itself as its user pointer, so the mixer must
 * stay at its address until closed. The device's thread then runs the mix, which pulls the inputs
 * in turn.
 */
#include "audio/HostAudioMixer.h"

#include <algorithm>
#include <cstring>

namespace host
{

bool HostAudioMixer::open(IHostAudioOutput* device)
{
	close();
	if (device == nullptr)
		return false;
	SHostAudioCallback callback;
	callback.fill = &HostAudioMixer::mix;
	callback.user = this;
	if (!device->open(HostAudioMixerInput::kRate, HostAudioMixerInput::kChannels, callback))
		return false;
	if (!device->start())
	{
		device->close();
		return false;
	}
	Device = device;
	return true;
}

void HostAudioMixer::close()
{
	if (Device == nullptr)
		return;
	Device->stop();
	Device->close();
	Device = nullptr;
}

void HostAudioMixer::mix(void* self, std::int16_t* out, int frames)
{
	HostAudioMixer* mixer = static_cast<HostAudioMixer*>(self);
	const std::size_t samples = (std::size_t)std::max(frames, 0) * HostAudioMixerInput::kChannels;
	std::memset(out, 0, samples * sizeof(std::int16_t));
	if (mixer->Scratch.size() < samples)
		mixer->Scratch.resize(samples);
	std::int16_t* scratch = mixer->Scratch.data();
	for (HostAudioMixerInput& input : mixer->Inputs)
	{
		if (!input.pull(scratch, frames))
			continue;
		// Two loud samples saturate instead of wrapping: 30000 + 10000 gives 32767.
		for (std::size_t i = 0; i < samples; ++i)
			out[i] = (std::int16_t)std::clamp((int)out[i] + (int)scratch[i], -32768, 32767);
	}
}

} // namespace host

#ifndef PLATFORM_AUDIO_HOSTAUDIOMIXERINPUT_H
#define PLATFORM_AUDIO_HOSTAUDIOMIXERINPUT_H

#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "audio/HostAudioOutput.h"

namespace host
{

//! One of a mixer's inputs, an output in its own right: its owner opens, starts, stops and closes
//! it as it would a device, while the mixer's device pulls it with the others. It plays 16-bit
//! stereo at 44100 Hz only, the mixer's format. Opening it never touches the device, so an input
//! opens and plays on (unheard) where the machine has no sound output.
//! Locks: the state below is guarded by its own mutex, which is never held while the owner's
//! callback runs, so the owner may hold its own locks around any step here without waiting on
//! the device's thread; only `stop` and `close` wait for a pull that is running.
class HostAudioMixerInput : public IHostAudioOutput
{
public:
	static constexpr int kRate = 44100;
	static constexpr int kChannels = 2;

	HostAudioMixerInput() = default;
	~HostAudioMixerInput() override { close(); }

	HostAudioMixerInput(const HostAudioMixerInput&) = delete;
	HostAudioMixerInput& operator=(const HostAudioMixerInput&) = delete;

	double hardwareSampleRate() const override { return kRate; }
	//! False, with a log line, for another format or no callback.
	bool open(int sampleRate, int channels, const SHostAudioCallback& callback) override;
	bool start() override;
	void stop() override;
	void close() override;

	//! The device thread's pull: writes `frames` stereo frames through the callback and answers
	//! true, or answers false (writing nothing) while the input is not started.
	bool pull(std::int16_t* out, int frames);

	bool isOpen() const;
	bool isStarted() const;

private:
	mutable std::mutex Lock;
	std::condition_variable Idle;
	SHostAudioCallback Callback;
	bool Opened = false;
	bool Started = false;
	bool Pulling = false;
};

} // namespace host

#endif

#ifndef PLATFORM_AUDIO_HOSTAUDIOOUTPUT_H
#define PLATFORM_AUDIO_HOSTAUDIOOUTPUT_H

#include <cstdint>

namespace host
{

//! What an audio output asks for each buffer it plays: `frames` interleaved frames of
//! `channels` signed 16-bit samples written to `out`.
struct SHostAudioCallback
{
	void (*fill)(void* user, std::int16_t* out, int frames) = nullptr;
	void* user = nullptr;
};

//! The phone's audio output unit as the host offers it: a device that pulls 16-bit interleaved
//! frames through a callback while started. Open, start, stop and close are the only steps.
class IHostAudioOutput
{
public:
	virtual ~IHostAudioOutput() = default;

	//! The rate the device plays at, known before `open`.
	virtual double hardwareSampleRate() const = 0;

	//! Prepares the device for the format and callback; false (with a log line) when it cannot.
	virtual bool open(int sampleRate, int channels, const SHostAudioCallback& callback) = 0;
	//! Begins pulling; false when not open or the device refuses.
	virtual bool start() = 0;
	//! Stops pulling; once it returns the callback is not running and will not run.
	virtual void stop() = 0;
	//! Releases the device (stopping it first); a later `open` may follow.
	virtual void close() = 0;
};

} // namespace host

#endif

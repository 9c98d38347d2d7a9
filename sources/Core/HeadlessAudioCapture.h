#ifndef CORE_HEADLESSAUDIOCAPTURE_H
#define CORE_HEADLESSAUDIOCAPTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include "audio/HostAudioPullSink.h"
#include "aurix/driver/HostOutputUnit.h"

//! A headless run's audio written to a WAV file: the audio engine's output becomes a pull sink,
//! updated by hand, and each pull renders the clock time since the previous one at the sink's
//! rate, so a virtual clock gives the same file on every run. The movies' sound (the logo's) goes to
//! a second sink pulled with it, and the file holds both mixed, as the phone's speaker plays them.
class HeadlessAudioCapture
{
public:
	HeadlessAudioCapture() = default;
	HeadlessAudioCapture(const HeadlessAudioCapture&) = delete;
	HeadlessAudioCapture& operator=(const HeadlessAudioCapture&) = delete;

	//! Points the audio engine at the sink before the game starts it; the file is written by
	//! `finish`. False, with a log line, when the engine is already running.
	bool begin(const std::string& wavPath);
	//! Runs the engine's round and renders the output up to now (nanoseconds of the run's clock).
	void pull(std::uint64_t nowNanoseconds);
	//! Writes what was rendered; false, with a log line, when the file cannot be written.
	bool finish();

private:
	host::HostAudioPullSink Sink{44100.0};
	aurix::HostOutputUnit Unit{&Sink};
	host::HostAudioPullSink MovieSink{44100.0};
	std::vector<std::int16_t> Mixed;
	std::string Path;
	std::uint64_t LastPull = 0;
	double PendingFrames = 0.0;
	bool Active = false;
};

#endif

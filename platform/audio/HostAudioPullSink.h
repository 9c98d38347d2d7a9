#ifndef PLATFORM_AUDIO_HOSTAUDIOPULLSINK_H
#define PLATFORM_AUDIO_HOSTAUDIOPULLSINK_H

#include <string>
#include <vector>

#include "audio/HostAudioOutput.h"

namespace host
{

//! A headless, deterministic output: nothing plays by itself; the test asks for frames with
//! `render` and gets exactly what the callback wrote. Optionally keeps everything rendered so it
//! can be written as a WAV file.
class HostAudioPullSink : public IHostAudioOutput
{
public:
	explicit HostAudioPullSink(double hardwareRate = 44100.0) : HardwareRate(hardwareRate) {}

	double hardwareSampleRate() const override { return HardwareRate; }
	bool open(int sampleRate, int channels, const SHostAudioCallback& callback) override;
	bool start() override;
	void stop() override { Started = false; }
	void close() override;

	//! Pulls `frames` frames through the callback; silence while not started.
	std::vector<std::int16_t> render(int frames);

	//! Keeps every rendered sample from now on (for `writeWav`).
	void setRecording(bool on) { Recording = on; }
	const std::vector<std::int16_t>& recorded() const { return Recorded; }
	//! Writes the recorded samples as a 16-bit PCM WAV file; false when it cannot be written.
	bool writeWav(const std::string& path) const;

	bool isOpen() const { return Opened; }
	bool isStarted() const { return Started; }
	int sampleRate() const { return Rate; }
	int channels() const { return Channels; }
	//! Makes the next `open` or `start` fail, to exercise a caller's retry.
	void failNext(bool openFails, bool startFails) { FailOpen = openFails; FailStart = startFails; }

private:
	double HardwareRate;
	SHostAudioCallback Callback;
	int Rate = 0;
	int Channels = 0;
	bool Opened = false;
	bool Started = false;
	bool Recording = false;
	bool FailOpen = false;
	bool FailStart = false;
	std::vector<std::int16_t> Recorded;
};

//! Writes interleaved 16-bit samples as a PCM WAV file; false when the file cannot be written.
bool writeWavFile(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate, int channels);

} // namespace host

#endif

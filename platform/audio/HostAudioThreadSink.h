#ifndef PLATFORM_AUDIO_HOSTAUDIOTHREADSINK_H
#define PLATFORM_AUDIO_HOSTAUDIOTHREADSINK_H

#include <atomic>
#include <cstdint>
#include <thread>

#include "audio/HostAudioOutput.h"

namespace host
{

//! A headless output that behaves like the device: while started, its own thread pulls a buffer
//! of frames through the callback at real-time pace and throws the samples away. It keeps only a
//! count of frames pulled and the peak sample, so threaded tests can see that sound went through.
class HostAudioThreadSink : public IHostAudioOutput
{
public:
	explicit HostAudioThreadSink(int framesPerPull = 512, double hardwareRate = 44100.0)
		: FramesPerPull(framesPerPull > 0 ? framesPerPull : 512), HardwareRate(hardwareRate) {}
	~HostAudioThreadSink() override { close(); }

	HostAudioThreadSink(const HostAudioThreadSink&) = delete;
	HostAudioThreadSink& operator=(const HostAudioThreadSink&) = delete;

	double hardwareSampleRate() const override { return HardwareRate; }
	bool open(int sampleRate, int channels, const SHostAudioCallback& callback) override;
	bool start() override;
	void stop() override;
	void close() override;

	std::int64_t framesPulled() const { return FramesPulled.load(); }
	int peak() const { return Peak.load(); }

private:
	void run();

	int FramesPerPull;
	double HardwareRate;
	SHostAudioCallback Callback;
	int Rate = 0;
	int Channels = 0;
	bool Opened = false;
	std::atomic<bool> Running{false};
	std::thread Worker;
	std::atomic<std::int64_t> FramesPulled{0};
	std::atomic<int> Peak{0};
};

} // namespace host

#endif

/*
 * Runs the callback on a worker thread, one fixed-size buffer per period, until Running falls. The
 * worker reads the callback and format unlocked, so opening and closing join it before changing
 * them. The frame count and peak build up over restarts.
 */
#include "audio/HostAudioThreadSink.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace host
{

bool HostAudioThreadSink::open(int sampleRate, int channels, const SHostAudioCallback& callback)
{
	if (!callback.fill || sampleRate <= 0 || channels <= 0)
	{
		std::fprintf(stderr, "audio: the threaded sink refused to open (%d Hz, %d channels)\n", sampleRate, channels);
		return false;
	}
	stop();
	Callback = callback;
	Rate = sampleRate;
	Channels = channels;
	Opened = true;
	return true;
}

bool HostAudioThreadSink::start()
{
	if (!Opened)
		return false;
	// A new worker must not be assigned over a joinable thread, which would terminate the program.
	if (Running.load())
		return true;
	Running = true;
	Worker = std::thread([this] { run(); });
	return true;
}

void HostAudioThreadSink::stop()
{
	Running = false;
	if (Worker.joinable())
		Worker.join();
}

void HostAudioThreadSink::close()
{
	stop();
	Opened = false;
	Callback = SHostAudioCallback();
}

void HostAudioThreadSink::run()
{
	std::vector<std::int16_t> buffer((std::size_t)FramesPerPull * Channels);
	// Deadlines advance by the buffer's play time, so the pace does not drift with the mix time.
	auto period = std::chrono::microseconds((std::int64_t)FramesPerPull * 1000000 / Rate);
	// At 44100 Hz, 512 frames give a period of 11609 microseconds.
	auto next = std::chrono::steady_clock::now();
	while (Running.load())
	{
		Callback.fill(Callback.user, buffer.data(), FramesPerPull);
		int peak = Peak.load();
		// Samples are widened to int because the magnitude of -32768 does not fit a signed 16-bit
		// value.
		for (std::int16_t s : buffer)
			if (std::abs((int)s) > peak)
				peak = std::abs((int)s);
		Peak = peak;
		FramesPulled += FramesPerPull;
		next += period;
		std::this_thread::sleep_until(next);
	}
}

} // namespace host

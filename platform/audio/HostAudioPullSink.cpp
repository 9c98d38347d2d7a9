/*
 * Stands in for a device by running the callback on the caller's own thread, once per render call.
 * Rendering while stopped still gives a zeroed buffer of the asked length. With recording on, each
 * buffer is also appended to a store that closing leaves alone, so a WAV file can be written
 * afterwards.
 */
#include "audio/HostAudioPullSink.h"

#include <cstdio>
#include <cstring>

namespace host
{

bool HostAudioPullSink::open(int sampleRate, int channels, const SHostAudioCallback& callback)
{
	if (FailOpen || !callback.fill || sampleRate <= 0 || channels <= 0)
	{
		// A forced failure lasts for one refusal, so the next valid attempt succeeds.
		FailOpen = false;
		std::fprintf(stderr, "audio: the pull sink refused to open (%d Hz, %d channels)\n", sampleRate, channels);
		return false;
	}
	Callback = callback;
	Rate = sampleRate;
	Channels = channels;
	Opened = true;
	return true;
}

bool HostAudioPullSink::start()
{
	if (FailStart || !Opened)
	{
		FailStart = false;
		return false;
	}
	Started = true;
	return true;
}

void HostAudioPullSink::close()
{
	Started = false;
	Opened = false;
	Callback = SHostAudioCallback();
}

std::vector<std::int16_t> HostAudioPullSink::render(int frames)
{
	// Before a first open the layout is taken as stereo: 4 frames give 8 zeros.
	std::vector<std::int16_t> out(frames > 0 ? (std::size_t)frames * (Channels > 0 ? Channels : 2) : 0, 0);
	if (Started && frames > 0)
		Callback.fill(Callback.user, out.data(), frames);
	if (Recording)
		Recorded.insert(Recorded.end(), out.begin(), out.end());
	return out;
}

bool HostAudioPullSink::writeWav(const std::string& path) const
{
	return writeWavFile(path, Recorded, Rate > 0 ? Rate : (int)HardwareRate, Channels > 0 ? Channels : 2);
}

namespace
{
void putLE(std::FILE* file, std::uint32_t value, int bytes)
{
	// Lowest byte first: 44100 (0xAC44) in 4 bytes becomes 44 AC 00 00.
	for (int i = 0; i < bytes; ++i)
		std::fputc((int)((value >> (8 * i)) & 0xFF), file);
}
} // namespace

bool writeWavFile(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate, int channels)
{
	std::FILE* file = std::fopen(path.c_str(), "wb");
	if (!file)
	{
		std::fprintf(stderr, "audio: cannot write \"%s\"\n", path.c_str());
		return false;
	}
	std::uint32_t dataBytes = (std::uint32_t)(samples.size() * 2);
	std::fwrite("RIFF", 1, 4, file);
	// 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
	// head of the data chunk.
	putLE(file, 36 + dataBytes, 4);
	std::fwrite("WAVEfmt ", 1, 8, file);
	putLE(file, 16, 4);
	putLE(file, 1, 2);
	putLE(file, (std::uint32_t)channels, 2);
	putLE(file, (std::uint32_t)sampleRate, 4);
	putLE(file, (std::uint32_t)(sampleRate * channels * 2), 4);
	putLE(file, (std::uint32_t)(channels * 2), 2);
	putLE(file, 16, 2);
	std::fwrite("data", 1, 4, file);
	putLE(file, dataBytes, 4);
	for (std::int16_t s : samples)
		putLE(file, (std::uint16_t)s, 2);
	bool ok = std::ferror(file) == 0;
	// Closing flushes buffered bytes and can fail too; it stands first in the expression so an
	// earlier error cannot skip it.
	ok = std::fclose(file) == 0 && ok;
	return ok;
}

} // namespace host

// Decoder throughput over a generated 60-second sound in memory: IMA ADPCM and PCM WAV through the
// decoder cursor, beside a plain loop doing the same work (a straight IMA block decode, a memcpy),
// so the ratio shows what the cursor's bookkeeping costs. Figures are output bytes per second.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "aurix/decoder/wav/DecoderMSWav.h"
#include "aurix/decoder/wav/ImaAdpcm.h"
#include "aurix/stream/StreamMemoryBuffer.h"

using namespace aurix;

namespace
{

constexpr int kRate = 22050;
// One minute at 22050 Hz is 1,323,000 frames. makeWav and both plain loops size their data from
// this, so the cursor and its reference handle the same length of sound.
constexpr int kFrames = kRate * 60;
// Bytes of one IMA block per channel; callers multiply by the channel count, so a stereo block is
// 1024 bytes.
constexpr int kBlockAlign = 512;

// Appends the low byte first whatever the host's byte order, as RIFF needs: 0x0102 becomes 02 01.
void put16(std::string& s, std::uint16_t v)
{
	s += (char)(v & 0xFF);
	s += (char)(v >> 8);
}

void put32(std::string& s, std::uint32_t v)
{
	put16(s, (std::uint16_t)(v & 0xFFFF));
	put16(s, (std::uint16_t)(v >> 16));
}

// The size field counts the body alone, not the eight bytes of id and size. No pad byte is added,
// which is right only for even-sized bodies, and makeWav builds no others.
std::string chunk(const char* id, const std::string& body)
{
	std::string s(id, 4);
	put32(s, (std::uint32_t)body.size());
	return s + body;
}

// The seed is fixed, so every run decodes the same bytes. The top byte is taken because the low
// bits of such a generator repeat after short periods.
std::string noise(std::size_t n)
{
	std::string v(n, '\0');
	std::uint32_t x = 12345;
	for (auto& b : v)
	{
		x = x * 1664525u + 1013904223u;
		b = (char)(x >> 24);
	}
	return v;
}

//! A RIFF WAVE file of `channels` channels; IMA ADPCM blocks of noise codes or 16-bit noise.
std::string makeWav(bool ima, int channels)
{
	std::string fmt, data, fact;
	const int spb = ImaSamplesPerBlock(kBlockAlign * channels, channels);
	const int blockAlign = ima ? kBlockAlign * channels : 2 * channels;
	put16(fmt, ima ? 17 : 1);
	put16(fmt, (std::uint16_t)channels);
	put32(fmt, kRate);
	put32(fmt, (std::uint32_t)(kRate * blockAlign));
	put16(fmt, (std::uint16_t)blockAlign);
	put16(fmt, ima ? 4 : 16);
	if (ima)
	{
		// Rounds up so the last, partly needed block is present. If a block held 1017 frames, this
		// would give 1301 blocks, or 1,323,117 frames; the fact chunk carries the exact 1,323,000.
		const int blocks = (kFrames + spb - 1) / spb;
		data = noise((std::size_t)blocks * blockAlign);
		// Each block opens with a four-byte header per channel whose third byte is the step index.
		// Noise there could exceed 88, the last entry of the IMA step table, so it is overwritten.
		for (int b = 0; b < blocks; ++b)
			for (int c = 0; c < channels; ++c)
				data[(size_t)b * blockAlign + 4 * c + 2] = 40; // a valid step index
		put32(fact, kFrames);
	}
	else
		data = noise((std::size_t)kFrames * blockAlign);
	std::string body = "WAVE" + chunk("fmt ", fmt) + (ima ? chunk("fact", fact) : std::string()) + chunk("data", data);
	return "RIFF" + std::string() + [&] { std::string s; put32(s, (std::uint32_t)body.size()); return s; }() + body;
}

void decodeThroughCursor(benchmark::State& state, bool ima)
{
	const int channels = (int)state.range(0);
	const std::string file = makeWav(ima, channels);
	// The descriptor points into file, which is declared before the stream and cursors and so
	// outlives them.
	MemoryStreamDesc desc{file.data(), (std::int32_t)file.size(), false};
	StreamMemoryBuffer stream(&desc);
	DecoderMSWav decoder;
	StreamCursorInterface* streamCursor = stream.CreateCursor();
	DecoderCursorInterface* cursor = decoder.CreateCursor(streamCursor);
	std::vector<char> out(4096);
	std::int64_t bytes = 0;
	for (auto _ : state)
	{
		cursor->Rewind();
		while (cursor->HasData())
		{
			const int n = cursor->Decode(out.data(), (int)out.size());
			// Without this exit, a decode that yields nothing while HasData stays true would loop
			// forever.
			if (n <= 0)
				break;
			bytes += n;
			benchmark::DoNotOptimize(out.data());
		}
	}
	state.SetBytesProcessed(bytes);
	// The decoder cursor was built on the stream cursor, so it goes first.
	decoder.DestroyCursor(cursor);
	stream.DestroyCursor(streamCursor);
}

void BM_ImaAdpcmCursor(benchmark::State& state)
{
	decodeThroughCursor(state, true);
}

void BM_ImaAdpcm_PlainLoop(benchmark::State& state)
{
	const int channels = (int)state.range(0);
	const int blockAlign = kBlockAlign * channels;
	const int spb = ImaSamplesPerBlock(blockAlign, channels);
	const int blocks = (kFrames + spb - 1) / spb;
	std::string data = noise((std::size_t)blocks * blockAlign);
	std::vector<std::int16_t> out((std::size_t)spb * channels);
	ImaChannelState states[8];
	std::int64_t bytes = 0;
	for (auto _ : state)
	{
		for (int b = 0; b < blocks; ++b)
		{
			const int frames = ImaDecodeBlock(reinterpret_cast<const std::uint8_t*>(data.data()) + (size_t)b * blockAlign,
				blockAlign, channels, states, out.data());
			// Counts the frames the decoder returned, at two bytes a sample, so the padding frames
			// of the last block enter both the work and the byte total.
			bytes += (std::int64_t)frames * channels * 2;
			benchmark::DoNotOptimize(out.data());
		}
	}
	state.SetBytesProcessed(bytes);
}

void BM_PcmCursor(benchmark::State& state)
{
	decodeThroughCursor(state, false);
}

void BM_Pcm_PlainMemcpy(benchmark::State& state)
{
	const int channels = (int)state.range(0);
	const std::string data = noise((std::size_t)kFrames * channels * 2);
	std::vector<char> out(4096);
	std::int64_t bytes = 0;
	for (auto _ : state)
	{
		for (size_t at = 0; at < data.size(); at += out.size())
		{
			// The last piece is shorter: mono data is 2,646,000 bytes, which is 645 full pieces
			// and one of 4,080.
			const size_t n = std::min(out.size(), data.size() - at);
			std::memcpy(out.data(), data.data() + at, n);
			bytes += (std::int64_t)n;
			benchmark::DoNotOptimize(out.data());
		}
	}
	state.SetBytesProcessed(bytes);
}

} // namespace

BENCHMARK(BM_ImaAdpcmCursor)->Arg(1)->Arg(2);
BENCHMARK(BM_ImaAdpcm_PlainLoop)->Arg(1)->Arg(2);
BENCHMARK(BM_PcmCursor)->Arg(1)->Arg(2);
BENCHMARK(BM_Pcm_PlainMemcpy)->Arg(1)->Arg(2);

BENCHMARK_MAIN();

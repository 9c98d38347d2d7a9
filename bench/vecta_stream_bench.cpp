// Reading a movie: the SWF bit stream through the buffered view against a plain bit reader over
// the same bytes, and the inflating view against one zlib uncompress of the same body. Figures are
// bytes consumed per second.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "vecta/qs_file.h"
#include "vecta/stream.h"
#include "vecta/zlib_adapter.h"

namespace
{

constexpr int BYTES = 4 << 20;

std::vector<std::uint8_t> noise(std::size_t n)
{
	std::vector<std::uint8_t> v(n);
	std::uint32_t x = 12345;
	for (auto& b : v)
	{
		x = x * 1664525u + 1013904223u;
		// Few distinct values, so the deflated body is as compressible as movie records are.
		b = static_cast<std::uint8_t>((x >> 24) & 0x0F);
	}
	return v;
}

// Bytes in memory served through qs_file callbacks.
struct MemorySource
{
	const std::vector<std::uint8_t>* bytes;
	int position = 0;

	static int read(void* dst, int count, void* data)
	{
		MemorySource* s = static_cast<MemorySource*>(data);
		const int n = std::min(count, static_cast<int>(s->bytes->size()) - s->position);
		if (n <= 0)
			return 0;
		std::memcpy(dst, s->bytes->data() + s->position, static_cast<std::size_t>(n));
		s->position += n;
		return n;
	}
	static int seek(int pos, void* data)
	{
		MemorySource* s = static_cast<MemorySource*>(data);
		s->position = std::clamp(pos, 0, static_cast<int>(s->bytes->size()));
		return 0;
	}
	static int seekToEnd(void* data)
	{
		MemorySource* s = static_cast<MemorySource*>(data);
		s->position = static_cast<int>(s->bytes->size());
		return 0;
	}
	static int tell(const void* data) { return static_cast<const MemorySource*>(data)->position; }
	static bool eof(void* data)
	{
		MemorySource* s = static_cast<MemorySource*>(data);
		return s->position >= static_cast<int>(s->bytes->size());
	}
};

vecta::qs_file* memoryFile(MemorySource& source)
{
	return new vecta::qs_file(&source, MemorySource::read, nullptr, MemorySource::seek, MemorySource::seekToEnd,
		MemorySource::tell, MemorySource::eof, nullptr);
}

// 5-bit fields, as shape records read them.
constexpr int FIELDS = BYTES * 8 / 5;

void BM_SwfStreamBits(benchmark::State& state)
{
	const auto bytes = noise(BYTES);
	for (auto _ : state)
	{
		MemorySource source{&bytes};
		vecta::qs_file* file = memoryFile(source);
		vecta::qs_file* buffered = vecta::get_buffered_file(file);
		vecta::stream in(buffered);
		std::uint32_t sum = 0;
		for (int i = 0; i < FIELDS; ++i)
			sum += static_cast<std::uint32_t>(in.read_uint(5));
		benchmark::DoNotOptimize(sum);
		buffered->close();
		delete buffered;
		delete file;
	}
	state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BYTES);
}

void BM_SwfStreamBits_PlainLoop(benchmark::State& state)
{
	const auto bytes = noise(BYTES);
	for (auto _ : state)
	{
		std::uint32_t sum = 0;
		std::size_t bit = 0;
		for (int i = 0; i < FIELDS; ++i)
		{
			std::uint32_t value = 0;
			for (int b = 0; b < 5; ++b, ++bit)
				value = (value << 1) | ((bytes[bit >> 3] >> (7 - (bit & 7))) & 1u);
			sum += value;
		}
		benchmark::DoNotOptimize(sum);
	}
	state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BYTES);
}

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& plain)
{
	uLongf size = compressBound(static_cast<uLong>(plain.size()));
	std::vector<std::uint8_t> out(size);
	compress2(out.data(), &size, plain.data(), static_cast<uLong>(plain.size()), 6);
	out.resize(size);
	return out;
}

void BM_Inflater(benchmark::State& state)
{
	const auto body = deflated(noise(BYTES));
	std::vector<std::uint8_t> out(BYTES);
	for (auto _ : state)
	{
		MemorySource source{&body};
		vecta::qs_file* file = memoryFile(source);
		vecta::qs_file* inflater = vecta::zlib_adapter::make_inflater(file);
		int total = 0;
		while (total < BYTES)
		{
			const int n = inflater->read_bytes(out.data() + total, std::min(4096, BYTES - total));
			if (n <= 0)
				break;
			total += n;
		}
		benchmark::DoNotOptimize(out.data());
		if (total != BYTES)
			state.SkipWithError("short inflate");
		inflater->close();
		delete inflater;
		delete file;
	}
	state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BYTES);
}

void BM_Inflater_PlainZlib(benchmark::State& state)
{
	const auto body = deflated(noise(BYTES));
	std::vector<std::uint8_t> out(BYTES);
	for (auto _ : state)
	{
		uLongf size = BYTES;
		uncompress(out.data(), &size, body.data(), static_cast<uLong>(body.size()));
		benchmark::DoNotOptimize(out.data());
	}
	state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * BYTES);
}

} // namespace

BENCHMARK(BM_SwfStreamBits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwfStreamBits_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflater)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflater_PlainZlib)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

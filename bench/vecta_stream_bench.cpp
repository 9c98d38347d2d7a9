// Reading a movie: the SWF bit stream through the buffered view against a plain bit reader over
// the same bytes, and the inflating view against one zlib uncompress of the same body (bytes
// consumed per second); then whole movies: a 1 MB movie of bitmaps, shapes, place records and
// sounds loaded plain and compressed from a file, beside fread (and uncompress) of the same file
// in the same iteration, and one 1024 x 1024 lossless bitmap tag beside uncompress of its pixels.
// The "ratio" counter is the load time over the reference's.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/smart_ptr.h"
#include "vecta/stream.h"
#include "vecta/tag_loaders.h"
#include "vecta/zlib_adapter.h"
#include "fixtures/SwfWriter.h"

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

// Movies.

using Bytes = std::vector<std::uint8_t>;

// A movie of about 1 MB: per frame a 64 x 64 lossless bitmap, shapes, place records with
// matrices, colour transforms and names, and an ADPCM sound.
SwfWriter menuMovie()
{
	SwfWriter w(8);
	const int frames = 72;
	w.setFrameCount(frames);
	std::uint32_t x = 99;
	auto next = [&x] {
		x = x * 1664525u + 1013904223u;
		return x >> 24;
	};
	for (int f = 0; f < frames; ++f)
	{
		Bytes pixels(64 * 64 * 4);
		for (std::size_t i = 0; i < pixels.size(); ++i)
			pixels[i] = static_cast<std::uint8_t>(i % 4 == 0 ? 255 : (next() & 0xF0) | (i & 0x0F));
		w.defineBitsLossless(36, static_cast<std::uint16_t>(1000 + f), 5, 64, 64, pixels);
		for (int s = 0; s < 20; ++s)
			w.defineShape(static_cast<std::uint16_t>(f * 20 + s + 1), 0, 200 + s, -50, 400);
		for (int d = 1; d <= 30; ++d)
		{
			SwfPlace p;
			p.depth = d;
			p.characterId = f * 20 + d % 20 + 1;
			p.move = f > 0;
			SwfMatrix m;
			m.hasScale = true;
			m.scaleX = 1.5f;
			m.scaleY = 0.75f;
			m.translateX = d * 40;
			m.translateY = f * 20;
			p.matrix = m;
			SwfCxform cx;
			cx.hasMult = true;
			cx.mult = {200, 256, 256, 128};
			p.cxform = cx;
			p.name = "item" + std::to_string(d);
			w.placeObject2(p);
		}
		std::vector<SwfAdpcmPacket> packets(1);
		packets[0].initialSample = {0};
		packets[0].initialIndex = {20};
		for (int i = 0; i < 4095; ++i)
			packets[0].codes.push_back(next() & 0xF);
		w.defineSound(static_cast<std::uint16_t>(2000 + f), 1, 2, true, false, 4096, SwfWriter::adpcm(4, packets));
		w.showFrame();
	}
	w.end();
	return w;
}

// A temporary file holding bytes; removed with the holder.
struct TempFile
{
	std::string path;
	explicit TempFile(const Bytes& bytes)
	{
		std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-bench-XXXXXX").string();
		std::vector<char> name(pattern.begin(), pattern.end());
		name.push_back('\0');
		const int fd = mkstemp(name.data());
		path = name.data();
		if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
			std::abort();
		close(fd);
	}
	~TempFile() { std::remove(path.c_str()); }
};

// A qs_file over a stdio file, owning it.
vecta::qs_file* stdioFile(const char* path)
{
	std::FILE* f = std::fopen(path, "rb");
	return new vecta::qs_file(
		f, [](void* dst, int bytes, void* data) { return static_cast<int>(std::fread(dst, 1, static_cast<std::size_t>(bytes), static_cast<std::FILE*>(data))); },
		nullptr, [](int pos, void* data) { return std::fseek(static_cast<std::FILE*>(data), pos, SEEK_SET); },
		[](void* data) { return std::fseek(static_cast<std::FILE*>(data), 0, SEEK_END); },
		[](const void* data) { return static_cast<int>(std::ftell(static_cast<std::FILE*>(const_cast<void*>(data)))); },
		[](void* data) { return std::feof(static_cast<std::FILE*>(data)) != 0; },
		[](void* data) { return std::fclose(static_cast<std::FILE*>(data)); });
}

// The file read whole with fread, and for a compressed movie its body inflated with uncompress.
void referenceRead(const std::string& path, Bytes& buffer, Bytes& body, bool compressed)
{
	std::FILE* f = std::fopen(path.c_str(), "rb");
	const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), f);
	std::fclose(f);
	if (!compressed)
		return;
	uLongf size = static_cast<uLongf>(body.size());
	uncompress(body.data(), &size, buffer.data() + 8, static_cast<uLong>(got - 8));
}

vecta::player* benchPlayer()
{
	static vecta::player_context* s_context = new vecta::player_context();
	static vecta::player* s_player = [] {
		vecta::ensure_loaders_registered();
		vecta::player* p = new (swf::MEMHINT_NONE) vecta::player(s_context);
		p->add_ref();
		return p;
	}();
	return s_player;
}

using Clock = std::chrono::steady_clock;

vecta::smart_ptr<vecta::movie_def_impl> loadMovie(const std::string& path)
{
	vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(benchPlayer(),
		vecta::movie_definition::DO_LOAD_BITMAPS, vecta::movie_definition::DO_NOT_LOAD_FONT_SHAPES));
	def->read(stdioFile(path.c_str()));
	return def;
}

// Runs load and then reference in each iteration; the iteration time is the load's, and the
// counters give the reference's time and the ratio of the two.
template <class Load, class Reference>
void timeAgainstReference(benchmark::State& state, std::int64_t bytesPerIteration, Load load, Reference reference)
{
	double loadSeconds = 0;
	double referenceSeconds = 0;
	for (auto _ : state)
	{
		const auto t0 = Clock::now();
		load();
		const auto t1 = Clock::now();
		reference();
		const auto t2 = Clock::now();
		const double loaded = std::chrono::duration<double>(t1 - t0).count();
		loadSeconds += loaded;
		referenceSeconds += std::chrono::duration<double>(t2 - t1).count();
		state.SetIterationTime(loaded);
	}
	state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytesPerIteration);
	state.counters["reference_ms"] = 1000.0 * referenceSeconds / static_cast<double>(state.iterations());
	state.counters["ratio"] = referenceSeconds > 0 ? loadSeconds / referenceSeconds : 0;
}

// The movie loaded from its file, against fread of the file (and uncompress of its body).
void loadAgainstReference(benchmark::State& state, const SwfWriter& movie, bool compressed)
{
	const Bytes bytes = movie.bytes(compressed);
	const TempFile file(bytes);
	Bytes buffer(bytes.size());
	Bytes body(movie.bytes(false).size());
	timeAgainstReference(state, static_cast<std::int64_t>(bytes.size()),
		[&] { benchmark::DoNotOptimize(loadMovie(file.path)->get_loading_frame()); },
		[&] {
			referenceRead(file.path, buffer, body, compressed);
			benchmark::DoNotOptimize(body.data());
		});
	state.counters["file_kb"] = static_cast<double>(bytes.size()) / 1024.0;
}

void BM_MovieLoad_Plain(benchmark::State& state)
{
	loadAgainstReference(state, menuMovie(), false);
}

void BM_MovieLoad_Compressed(benchmark::State& state)
{
	loadAgainstReference(state, menuMovie(), true);
}

// One 1024 x 1024 lossless bitmap tag against uncompress of its pixel data.
void BM_LosslessBitmap1024(benchmark::State& state)
{
	Bytes pixels(1024 * 1024 * 4);
	std::uint32_t x = 7;
	for (std::size_t i = 0; i < pixels.size(); ++i)
	{
		x = x * 1664525u + 1013904223u;
		pixels[i] = static_cast<std::uint8_t>(i % 4 == 0 ? 255 : (x >> 28) * 16);
	}
	SwfWriter movie(8);
	movie.defineBitsLossless(36, 1, 5, 1024, 1024, pixels);
	movie.showFrame();
	movie.end();
	const Bytes packed = SwfWriter::zlib(pixels);
	const TempFile file(movie.bytes());
	Bytes out(pixels.size());
	timeAgainstReference(state, static_cast<std::int64_t>(pixels.size()), [&] { loadMovie(file.path); },
		[&] {
			uLongf size = static_cast<uLongf>(out.size());
			uncompress(out.data(), &size, packed.data(), static_cast<uLong>(packed.size()));
			benchmark::DoNotOptimize(out.data());
		});
}

} // namespace

BENCHMARK(BM_SwfStreamBits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwfStreamBits_PlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflater)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Inflater_PlainZlib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieLoad_Plain)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovieLoad_Compressed)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LosslessBitmap1024)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// Reading archive members through the engine against the plain library calls, in the same run:
// a 4 MB deflated member (engine open + inflate vs fread + zlib inflate of the same bytes) and a
// 4 MB stored member (a window on the archive vs fread of the same range). Each reports bytes
// per second; compare each engine line with the plain line below it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include <zlib.h>

#include "lumora/io/CBrixReadFile.h"
#include "lumora/io/CZipReader.h"

using namespace lumora::io;

namespace
{

constexpr std::size_t kMemberSize = 4u << 20;
// Both chunked readers use this size, so a member takes 64 full reads either way.
constexpr std::size_t kChunk = 64u << 10;

// Writes the low byte first whatever the host's byte order, as zip headers need: 0x1234 becomes 34
// 12.
void put16(std::string& out, unsigned v)
{
	out += char(v & 0xFF);
	out += char((v >> 8) & 0xFF);
}

// The low half goes first, so 0x04034b50 is written as 50 4B 03 04.
void put32(std::string& out, unsigned long v)
{
	put16(out, unsigned(v & 0xFFFF));
	put16(out, unsigned((v >> 16) & 0xFFFF));
}

// A local header and its data; enough for the engine's reader, which walks local headers.
void appendMember(std::string& zip, const char* name, int method, const std::string& plain, const std::string& data)
{
	put32(zip, 0x04034b50);
	put16(zip, 20);
	put16(zip, 0);
	put16(zip, unsigned(method));
	put16(zip, 0);
	put16(zip, 0);
	// The checksum covers the bytes before compression, for the deflated member too; that is why
	// both plain and data are passed in.
	put32(zip, crc32(0L, reinterpret_cast<const Bytef*>(plain.data()), uInt(plain.size())));
	put32(zip, data.size());
	put32(zip, plain.size());
	put16(zip, unsigned(std::char_traits<char>::length(name)));
	put16(zip, 0);
	zip += name;
	zip += data;
}

std::string rawDeflate(const std::string& plain)
{
	// The zeroed allocator fields make zlib use its default allocation functions.
	z_stream stream = {};
	// Negative window bits give a bare deflate stream without zlib's header and trailer, the form
	// a zip member holds. The inflate in BM_PlainInflate must use the same setting.
	deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
	// The bound is asked for after the init because it depends on the chosen settings. It leaves
	// room for the worst case, so one deflate call with Z_FINISH is enough; the string is then cut
	// to the bytes written.
	std::string out(deflateBound(&stream, uLong(plain.size())), '\0');
	stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
	stream.avail_in = uInt(plain.size());
	stream.next_out = reinterpret_cast<Bytef*>(out.data());
	stream.avail_out = uInt(out.size());
	deflate(&stream, Z_FINISH);
	out.resize(stream.total_out);
	deflateEnd(&stream);
	return out;
}

// Text-like bytes that deflate to roughly a third.
std::string sampleBytes()
{
	std::string bytes(kMemberSize, '\0');
	unsigned state = 12345;
	for (std::size_t i = 0; i < bytes.size(); ++i)
	{
		state = state * 1103515245u + 12345u;
		// Bits 16 to 19 of the state choose one of the letters a to p; the first state gives 12,
		// so the text starts with m. The fixed start value makes the archive the same in every
		// run.
		bytes[i] = char('a' + ((state >> 16) % 16));
	}
	return bytes;
}

struct SArchive
{
	std::string path;
	std::string plain;
	std::string packed;
	long packedOffset = 0;
	long storedOffset = 0;

	SArchive()
	{
		// A writable array, since mkdtemp replaces the X's in place.
		char folder[] = "/tmp/kestrane-bench-XXXXXX";
		if (!mkdtemp(folder))
			std::abort();
		path = std::string(folder) + "/bench.zip";
		plain = sampleBytes();
		packed = rawDeflate(plain);
		std::string zip;
		appendMember(zip, "deflated.bin", 8, plain, packed);
		// The data is the last thing appended, so its start is the end less its length: 30 header
		// bytes and a 12-letter name put it at 42.
		packedOffset = long(zip.size() - packed.size());
		appendMember(zip, "stored.bin", 0, plain, plain);
		storedOffset = long(zip.size() - plain.size());
		std::FILE* f = std::fopen(path.c_str(), "wb");
		std::fwrite(zip.data(), 1, zip.size(), f);
		std::fclose(f);
	}
	~SArchive()
	{
		// The file goes first, because rmdir only removes an empty folder.
		std::remove(path.c_str());
		rmdir(path.substr(0, path.rfind('/')).c_str());
	}
};

SArchive& archive()
{
	// Built on the first call and shared by the benchmarks, which each call this before their
	// timed loop, so making the archive is never timed. The files are removed at program exit.
	static SArchive a;
	return a;
}

void readMember(benchmark::State& state, const char* name)
{
	CBrixReadFile* file = new CBrixReadFile(archive().path.c_str());
	CZipReader* reader = new CZipReader(file, false, false);
	// The reader keeps its own reference to the file, so this one can go at once.
	file->drop();
	std::vector<char> buffer(kChunk);
	for (auto _ : state)
	{
		// Opened afresh in each pass, so the cost of opening is part of the result, as fopen is in
		// the plain versions.
		IReadFile* member = reader->openFile(name);
		if (!member)
		{
			state.SkipWithError("member did not open");
			break;
		}
		while (member->read(buffer.data(), unsigned(buffer.size())) > 0)
		{
		}
		member->drop();
	}
	reader->drop();
	// Counts the unpacked size, as BM_PlainInflate does, so the two rates compare directly.
	state.SetBytesProcessed(long(state.iterations()) * long(kMemberSize));
}

void BM_EngineDeflatedMember(benchmark::State& state) { readMember(state, "deflated.bin"); }

void BM_PlainInflate(benchmark::State& state)
{
	const SArchive& a = archive();
	std::vector<char> packed(a.packed.size());
	std::vector<char> plain(kMemberSize);
	for (auto _ : state)
	{
		std::FILE* f = std::fopen(a.path.c_str(), "rb");
		std::fseek(f, a.packedOffset, SEEK_SET);
		std::fread(packed.data(), 1, packed.size(), f);
		std::fclose(f);
		z_stream stream = {};
		inflateInit2(&stream, -MAX_WBITS);
		stream.next_in = reinterpret_cast<Bytef*>(packed.data());
		stream.avail_in = uInt(packed.size());
		stream.next_out = reinterpret_cast<Bytef*>(plain.data());
		stream.avail_out = uInt(plain.size());
		// The output buffer holds the whole member, so a single call can finish the stream.
		inflate(&stream, Z_FINISH);
		inflateEnd(&stream);
		benchmark::DoNotOptimize(plain.data());
	}
	state.SetBytesProcessed(long(state.iterations()) * long(kMemberSize));
}

void BM_EngineStoredMember(benchmark::State& state) { readMember(state, "stored.bin"); }

void BM_PlainFread(benchmark::State& state)
{
	const SArchive& a = archive();
	std::vector<char> buffer(kChunk);
	for (auto _ : state)
	{
		std::FILE* f = std::fopen(a.path.c_str(), "rb");
		std::fseek(f, a.storedOffset, SEEK_SET);
		std::size_t left = kMemberSize;
		while (left > 0)
		{
			// The size is capped by what is left, so the read stops at the member's end and not
			// the file's. A result of 0 leaves the loop, which would otherwise never end on a
			// short file.
			const std::size_t got = std::fread(buffer.data(), 1, left < kChunk ? left : kChunk, f);
			if (got == 0)
				break;
			left -= got;
		}
		std::fclose(f);
		benchmark::DoNotOptimize(buffer.data());
	}
	state.SetBytesProcessed(long(state.iterations()) * long(kMemberSize));
}

// Benchmarks run in the order they are registered, which puts each engine line right above its
// plain counterpart.
BENCHMARK(BM_EngineDeflatedMember)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainInflate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineStoredMember)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFread)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

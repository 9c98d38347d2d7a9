// Loading a binary collada container against the plain work it must at least do, interleaved in
// the same run: a writer-made 10 MB container with 50 blocks is loaded and relocated through the
// loader (read through stdio), and beside it the same file is read whole with fread and a plain
// loop adds a base to the same slots. "ratio" is the loader's time over the plain one, for 50,000,
// 100,000 and 200,000 relocations; the loader's checking pass makes it dearer, but the ratio must
// stay flat as the relocations grow (the work is linear in their number).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "../tests/fixtures/ContainerWriter.h"
#include "resFile.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kFileBytes = 10u << 20;
constexpr std::uint32_t kBlocks = 50;
constexpr std::uint32_t kBlockBytes = 32u << 10;

//! The container loader's reader over a stdio file.
class CStdioReader : public lumora::res::FileReader
{
public:
	explicit CStdioReader(std::FILE* file) : File(file)
	{
		std::fseek(file, 0, SEEK_END);
		Size = std::ftell(file);
		std::fseek(file, 0, SEEK_SET);
	}
	long tell() override { return std::ftell(File); }
	unsigned int read(void* buffer, unsigned int size) override
	{
		return static_cast<unsigned int>(std::fread(buffer, 1, size, File));
	}
	bool seek(long offset, bool relative) override { return std::fseek(File, offset, relative ? SEEK_CUR : SEEK_SET) == 0; }
	long getSize() override { return Size; }

private:
	std::FILE* File;
	long Size;
};

// A 10 MB container with `relocations` slots spread over its data (one in ten pointing into one of
// its 50 blocks), written once to a temporary file. The slots' file offsets are kept for the plain loop.
struct SContainerFile
{
	explicit SContainerFile(std::uint32_t relocations)
	{
		ContainerWriter writer;
		for (std::uint32_t b = 0; b < kBlocks; ++b)
			writer.addBlock(std::string(kBlockBytes, static_cast<char>('a' + b % 26)));
		const std::uint32_t slots = relocations - 1; // the dummy entry is the other one
		const std::uint32_t dataBytes = kFileBytes - kBlocks * (kBlockBytes + 8) - 60 - 4 * relocations - 64;
		const std::uint32_t data = writer.reserve(dataBytes);
		const std::uint32_t spacing = (dataBytes / slots) & ~3u;
		std::vector<std::uint32_t> positions;
		for (std::uint32_t i = 0; i < slots; ++i)
		{
			const std::uint32_t slot = data + i * spacing;
			if (i % 10 == 0)
				writer.pointer(slot, ContainerWriter::STarget::block(i % kBlocks, (i * 4) % kBlockBytes));
			else
				writer.pointer(slot, ContainerWriter::STarget::data((slot + 4 * 997) % dataBytes & ~3u));
			positions.push_back(slot);
		}
		const std::string bytes = writer.build();
		for (std::uint32_t position : positions)
			SlotOffsets.push_back(writer.fileOffset(position));
		char name[] = "/tmp/kestrane_container_bench_XXXXXX";
		const int descriptor = mkstemp(name);
		Path = name;
		if (descriptor >= 0)
		{
			const bool written = write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
			close(descriptor);
			Ready = written;
		}
		Size = bytes.size();
	}
	~SContainerFile() { std::remove(Path.c_str()); }

	std::string Path;
	std::size_t Size = 0;
	std::vector<std::uint32_t> SlotOffsets;
	bool Ready = false;
};

void BM_ContainerLoad(benchmark::State& state)
{
	const auto relocations = static_cast<std::uint32_t>(state.range(0));
	SContainerFile container(relocations);
	if (!container.Ready)
	{
		state.SkipWithError("the container could not be written");
		return;
	}
	std::vector<char> plainBuffer(container.Size);
	double loader = 0, plain = 0;
	std::uint64_t checksum = 0;
	for (auto _ : state)
	{
		const Clock::time_point start = Clock::now();
		{
			std::FILE* file = std::fopen(container.Path.c_str(), "rb");
			CStdioReader reader(file);
			lumora::res::File loaded("bench.bdae");
			if (loaded.Init(&reader) != 0)
				state.SkipWithError("the container did not load");
			std::fclose(file);
			checksum += loaded.getHeader() != nullptr ? loaded.getHeader()[60] : 0;
		}
		const Clock::time_point middle = Clock::now();
		{
			std::FILE* file = std::fopen(container.Path.c_str(), "rb");
			const std::size_t got = std::fread(plainBuffer.data(), 1, plainBuffer.size(), file);
			std::fclose(file);
			const auto base = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(plainBuffer.data()));
			for (std::uint32_t offset : container.SlotOffsets)
			{
				std::uint32_t value;
				std::memcpy(&value, plainBuffer.data() + offset, 4);
				value += base;
				std::memcpy(plainBuffer.data() + offset, &value, 4);
			}
			checksum += got;
		}
		const Clock::time_point end = Clock::now();
		loader += std::chrono::duration<double, std::nano>(middle - start).count();
		plain += std::chrono::duration<double, std::nano>(end - middle).count();
	}
	benchmark::DoNotOptimize(checksum);
	const double runs = static_cast<double>(state.iterations());
	state.counters["loader_ms"] = loader / runs / 1e6;
	state.counters["plain_ms"] = plain / runs / 1e6;
	state.counters["ratio"] = plain > 0 ? loader / plain : 0;
}
} // namespace

BENCHMARK(BM_ContainerLoad)->Arg(50000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();

// Nodes per second of the engine's XML reader over a 10 MB UTF-32 little-endian document (the
// form the engine writes; the 32-bit reader uses it in place) and over the same text in 8 bits
// (widened by the 32-bit reader, used in place by the 8-bit one). The plain reference in the same
// run counts the tags of the 8-bit text with memchr: a floor no parser can beat.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"

using namespace lumora;
using namespace lumora::io;

namespace
{

const std::string& documentText()
{
	static const std::string text = [] {
		std::string out = "<?xml version=\"1.0\"?>\r<attributes>\r";
		const std::size_t targetChars = 10u * 1024u * 1024u / 4u; // 10 MB once in UTF-32
		for (int i = 0; out.size() < targetChars; ++i)
			out += "\t<float name=\"Scale" + std::to_string(i) + "\" value=\"2.5\" />\r";
		out += "</attributes>\r";
		return out;
	}();
	return text;
}

const std::vector<unsigned char>& utf32Bytes()
{
	static const std::vector<unsigned char> bytes = [] {
		std::vector<unsigned char> out = {0xFF, 0xFE, 0x00, 0x00};
		for (unsigned char c : documentText())
			out.insert(out.end(), {c, 0, 0, 0});
		return out;
	}();
	return bytes;
}

template <class char_type>
void readAll(benchmark::State& state, const void* bytes, std::size_t size)
{
	std::int64_t nodes = 0;
	for (auto _ : state)
	{
		IReadFile* file = createMemoryReadFile(const_cast<void*>(bytes), int(size), "bench.xml", false);
		IZidXMLReader<char_type, IReferenceCounted>* reader = nullptr;
		if constexpr (sizeof(char_type) == 1)
			reader = createIXMLReaderUTF8(file);
		else
			reader = createIXMLReader(file);
		file->drop();
		while (reader->read())
			++nodes;
		reader->drop();
	}
	state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
	state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(size));
}

void BM_Utf32TextWith32BitReader(benchmark::State& state)
{
	readAll<wchar_t>(state, utf32Bytes().data(), utf32Bytes().size());
}

void BM_EightBitTextWith32BitReader(benchmark::State& state)
{
	readAll<wchar_t>(state, documentText().data(), documentText().size());
}

void BM_EightBitTextWith8BitReader(benchmark::State& state)
{
	readAll<char>(state, documentText().data(), documentText().size());
}

// Reference: every '<' found with memchr, counted as one node (each tag here is one node).
void BM_PlainTagCountReference(benchmark::State& state)
{
	const std::string& text = documentText();
	std::int64_t nodes = 0;
	for (auto _ : state)
	{
		const char* p = text.data();
		const char* end = p + text.size();
		while ((p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)))) != nullptr)
		{
			++nodes;
			++p;
		}
		benchmark::DoNotOptimize(nodes);
	}
	state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
	state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

BENCHMARK(BM_Utf32TextWith32BitReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightBitTextWith32BitReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightBitTextWith8BitReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTagCountReference)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// Nodes per second of the engine's XML reader over a 10 MB UTF-32 little-endian document (the
// form the engine writes; the 32-bit reader uses it in place) and over the same text in 8 bits
// (widened by the 32-bit reader, used in place by the 8-bit one). The plain references in the same
// run do the reader's work on the same text of the same width: each node's name, each attribute's
// name and value and each text copied into strings, entities looked for, blank indentation
// skipped. Their ratio is the figure to watch; the tag count only shows the memory's speed.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

// A plain pull reader of the same text: the work the engine's reader does for every node, in
// strings that keep their storage from node to node.
template <class char_type>
class PlainReader
{
public:
	using string_type = std::basic_string<char_type>;

	PlainReader(const char_type* text, std::size_t size) : p(text), end(text + size) {}

	bool read()
	{
		if (emptyElement)
		{
			emptyElement = false;
			attributeCount = 0;
			return true;
		}
		while (p < end)
		{
			const char_type* start = p;
			while (p < end && *p != '<')
				++p;
			if (p == end)
				return false;
			if (p != start && text(start, p))
				return true;
			++p;
			if (*p == '/')
			{
				const char_type* begin = ++p;
				while (p < end && *p != '>')
					++p;
				name.assign(begin, p);
				attributeCount = 0;
				++p;
			}
			else if (*p == '?' || *p == '!')
			{
				while (p < end && *p != '>')
					++p;
				++p;
			}
			else
				element();
			return true;
		}
		return false;
	}

	string_type name;
	struct SAttribute
	{
		string_type name;
		string_type value;
	};
	std::vector<SAttribute> attributes;
	std::size_t attributeCount = 0;

private:
	static bool blank(char_type c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

	bool text(const char_type* start, const char_type* stop)
	{
		if (stop - start < 3 && std::all_of(start, stop, blank))
			return false;
		assign(name, start, stop);
		return true;
	}

	void element()
	{
		attributeCount = 0;
		const char_type* start = p;
		while (p < end && *p != '>' && !blank(*p))
			++p;
		const char_type* stop = p;
		while (p < end && *p != '>')
		{
			if (blank(*p))
			{
				++p;
				continue;
			}
			if (*p == '/')
			{
				emptyElement = true;
				++p;
				break;
			}
			const char_type* nameBegin = p;
			while (p < end && !blank(*p) && *p != '=')
				++p;
			const char_type* nameEnd = p;
			while (p < end && *p != '"' && *p != '\'')
				++p;
			const char_type quote = *p++;
			const char_type* valueBegin = p;
			while (p < end && *p != quote)
				++p;
			if (attributeCount == attributes.size())
				attributes.emplace_back();
			SAttribute& attribute = attributes[attributeCount++];
			attribute.name.assign(nameBegin, nameEnd);
			assign(attribute.value, valueBegin, p);
			++p;
		}
		if (stop > start && stop[-1] == '/')
		{
			--stop;
			emptyElement = true;
		}
		name.assign(start, stop);
		while (p < end && *p != '>')
			++p;
		++p;
	}

	// The text, with a look for entities as the engine's reader makes (there are none here).
	static void assign(string_type& target, const char_type* begin, const char_type* stop)
	{
		if (std::find(begin, stop, char_type('&')) != stop)
			std::abort();
		target.assign(begin, stop);
	}

	const char_type* p;
	const char_type* end;
	bool emptyElement = false;
};

template <class char_type>
void readPlain(benchmark::State& state, const char_type* text, std::size_t size, std::size_t bytes)
{
	std::int64_t nodes = 0;
	std::vector<char_type> copy(size);
	for (auto _ : state)
	{
		// The document is read whole first, as the engine's reader reads its file.
		std::memcpy(copy.data(), text, size * sizeof(char_type));
		PlainReader<char_type> reader(copy.data(), size);
		while (reader.read())
			++nodes;
		benchmark::DoNotOptimize(reader.name.data());
	}
	state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
	state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

// Reference of the 32-bit reader: the UTF-32 text read in place, after its byte-order mark.
void BM_Utf32TextWithPlainReader(benchmark::State& state)
{
	const std::vector<unsigned char>& bytes = utf32Bytes();
	readPlain(state, reinterpret_cast<const wchar_t*>(bytes.data()) + 1, bytes.size() / 4 - 1, bytes.size());
}

// Reference of the 8-bit reader.
void BM_EightBitTextWithPlainReader(benchmark::State& state)
{
	readPlain(state, documentText().data(), documentText().size(), documentText().size());
}

// Every '<' found with memchr and counted: how fast the memory alone goes.
void BM_TagCountFloor(benchmark::State& state)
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
BENCHMARK(BM_Utf32TextWithPlainReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightBitTextWith32BitReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightBitTextWith8BitReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightBitTextWithPlainReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TagCountFloor)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

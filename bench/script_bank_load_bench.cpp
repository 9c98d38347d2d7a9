// Loading the story and AI banks, 3,000 commands each, into the 768,000-byte script arena as the
// level's loading step does, beside fread of the same files and a plain parse of their records:
// banks per millisecond of each and the ratio (target within 3x).
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <brix/Clock.h>

#include "BenchRatio.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "memory/TrackedAllocator.h"

namespace
{
constexpr int kScripts = 30;
constexpr int kCommandsPerScript = 100;
constexpr std::uint32_t kArenaBytes = 768000;
constexpr std::int32_t kLabelOpcode = 158;
constexpr std::int32_t kObjectiveTextOpcode = 101;
alignas(16) unsigned char gArena[kArenaBytes];

void putInt32(std::string& out, std::int32_t value)
{
	for (int b = 0; b < 4; ++b)
		out.push_back(char((std::uint32_t(value) >> (8 * b)) & 0xFF));
}

//! A bank of 30 scripts of 100 commands, labels (a short name) and objective texts by turns.
std::string bankBytes()
{
	std::string out;
	putInt32(out, kScripts);
	for (int s = 0; s < kScripts; ++s)
	{
		putInt32(out, kCommandsPerScript);
		for (int c = 0; c < kCommandsPerScript; ++c)
		{
			if (c % 2 == 0)
			{
				putInt32(out, kLabelOpcode);
				putInt32(out, 6);
				out += "step_a";
			}
			else
			{
				putInt32(out, kObjectiveTextOpcode);
				putInt32(out, 20481 + c);
			}
		}
	}
	return out;
}

std::int32_t readInt32(const unsigned char*& at)
{
	const std::int32_t v = std::int32_t(std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
										std::uint32_t(at[3]) << 24);
	at += 4;
	return v;
}

//! fread of the file and a walk over its records; a sum of what it read.
std::int64_t plainLoad(const char* path, std::vector<unsigned char>& buffer)
{
	std::FILE* in = std::fopen(path, "rb");
	if (in == nullptr)
		return -1;
	const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
	std::fclose(in);
	const unsigned char* at = buffer.data();
	const unsigned char* end = at + got;
	std::int64_t sum = 0;
	const std::int32_t scripts = readInt32(at);
	for (std::int32_t s = 0; s < scripts && at + 4 <= end; ++s)
	{
		const std::int32_t commands = readInt32(at);
		for (std::int32_t c = 0; c < commands && at + 8 <= end; ++c)
		{
			const std::int32_t opcode = readInt32(at);
			const std::int32_t value = readInt32(at);
			if (opcode == kLabelOpcode)
				at += value;
			sum += opcode + value;
		}
	}
	return sum;
}

void ScriptBankLoad(benchmark::State& state)
{
	// The file layer reads the framework's clock when it closes a file.
	brix::ManualClock clock(1000);
	char pattern[] = "/tmp/kestrane-bench-XXXXXX";
	if (mkdtemp(pattern) == nullptr)
	{
		state.SkipWithError("no temporary folder");
		return;
	}
	const std::string dir = pattern;
	const std::string bytes = bankBytes();
	for (const char* name : {"/story.bin", "/ai.bin"})
	{
		std::FILE* out = std::fopen((dir + name).c_str(), "wb");
		if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
		{
			state.SkipWithError("bank not written");
			return;
		}
		std::fclose(out);
	}
	char home[4096];
	if (getcwd(home, sizeof home) == nullptr || chdir(dir.c_str()) != 0)
	{
		state.SkipWithError("no folder to load from");
		return;
	}
	ScriptManager* manager = ScriptManager::getInstance();
	std::vector<unsigned char> buffer(bytes.size());
	// Once outside the arena first: the file layer's lasting state must not be made inside it, where
	// the next load would write over it.
	manager->loadBank("./story.bin", Script::kStoryBank);
	double engineNs = 0;
	double plainNs = 0;
	for (auto _ : state)
	{
		manager->reset();
		auto start = std::chrono::steady_clock::now();
		SMemTempArena* arena = MemBeginTempArena(kArenaBytes, gArena);
		const bool story = manager->loadBank("./story.bin", Script::kStoryBank);
		const bool ai = manager->loadBank("./ai.bin", Script::kAiBank);
		MemEndTempArena(arena);
		auto middle = std::chrono::steady_clock::now();
		benchmark::DoNotOptimize(plainLoad("./story.bin", buffer));
		benchmark::DoNotOptimize(plainLoad("./ai.bin", buffer));
		auto end = std::chrono::steady_clock::now();
		const Script* last = manager->getBankScript(Script::kAiBank, kScripts - 1);
		if (!story || !ai || last == nullptr || last->getCommandCount() != kCommandsPerScript)
		{
			state.SkipWithError("a bank did not load whole");
			break;
		}
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	reportRatio(state, engineNs, plainNs, 2, "banks");
	manager->reset();
	if (chdir(home) != 0)
		state.SkipWithError("could not go back");
	for (const char* name : {"/story.bin", "/ai.bin"})
		std::remove((dir + name).c_str());
	rmdir(dir.c_str());
}
BENCHMARK(ScriptBankLoad)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

// The script run loop of the AI: 50 scripts of 10 commands that complete at once, each resolving one
// object name among 2,000 named level objects, run once per frame. Beside it, in the same run, a plain
// loop makes the same virtual calls on the same commands and the same look-ups through a hash map.
// Counters: µs per frame, the ratio to the plain loop, the share of the frame spent on names, and
// heap allocations per frame after warm-up (0 expected).
#include <chrono>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptCommandFactoryTable.h"
#include "Game/Scripts/ScriptObjectNames.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "memory/TrackedAllocator.h"

namespace
{
constexpr int kScripts = 50;
constexpr int kCommands = 10;
constexpr int kObjects = 2000;
constexpr int kElapsedMs = 16;

//! The first command of a script looks its name up; every command answers done at once.
class NamedCommand : public ScriptCommand
{
public:
	NamedCommand(Script* owner, const char* inName) : ScriptCommand(owner), name(inName) {}
	static NamedCommand* create(Script* owner, const char* name)
	{
		void* block = MemAlloc(sizeof(NamedCommand), kScriptCommandsTag, __LINE__, EMK_OBJECT);
		return new (block) NamedCommand(owner, name);
	}
	void enter() override { ++entered; }
	bool poll(int elapsedMs) override
	{
		if (name != nullptr)
			found = resolveScriptObject(script, name);
		return elapsedMs >= 0;
	}
	void leave() override { ++left; }
	int getOpcode() const override { return 1; }
	bool read(CRecordReader&) override { return false; }

	const char* name;
	LevelObject* found = nullptr;
	int entered = 0;
	int left = 0;
};

struct STown
{
	STown()
	{
		objects = GameObjectManager::createInstance();
		names.reserve(kObjects);
		for (int i = 0; i < kObjects; ++i)
		{
			char text[16];
			std::snprintf(text, sizeof(text), "Obj_%04d", i);
			names.emplace_back(text);
		}
		for (int i = 0; i < kObjects; ++i)
		{
			auto* object = new LevelObject();
			object->setName(names[static_cast<std::size_t>(i)].c_str());
			objects->addObject(object, GameObjectManager::kActive);
			byName.emplace(std::string_view(object->getName()), object);
		}
		for (int s = 0; s < kScripts; ++s)
		{
			scripts.push_back(std::make_unique<Script>(kCommands, Script::kAiBank));
			Script* script = scripts.back().get();
			// Spread over the lists so that the look-ups walk as far as a level's would.
			const char* name = names[static_cast<std::size_t>((s * 41) % kObjects)].c_str();
			for (int c = 0; c < kCommands; ++c)
			{
				NamedCommand* command = NamedCommand::create(script, c == 0 ? name : nullptr);
				script->addCommand(command);
				commands.push_back(command);
			}
		}
	}
	~STown()
	{
		scripts.clear();
		GameObjectManager::destroyInstance();
	}

	void runScripts()
	{
		for (const std::unique_ptr<Script>& script : scripts)
		{
			script->reset(ESS_RUNNING);
			script->run(kElapsedMs);
		}
	}
	void runPlain()
	{
		for (NamedCommand* command : commands)
		{
			command->enter();
			if (command->name != nullptr)
			{
				auto at = byName.find(std::string_view(command->name));
				command->found = at != byName.end() ? at->second : nullptr;
			}
			benchmark::DoNotOptimize(command->ScriptCommand::poll(kElapsedMs));
			command->leave();
		}
	}
	void resolveOnly()
	{
		for (NamedCommand* command : commands)
			if (command->name != nullptr)
				benchmark::DoNotOptimize(resolveScriptObject(command->getScript(), command->name));
	}

	GameObjectManager* objects = nullptr;
	std::vector<std::string> names;
	std::unordered_map<std::string_view, LevelObject*> byName;
	std::vector<std::unique_ptr<Script>> scripts;
	std::vector<NamedCommand*> commands;
};

void BM_ScriptRun(benchmark::State& state)
{
	STown town;
	town.runScripts(); // warm-up
	double engineNs = 0, plainNs = 0, namesNs = 0;
	std::uint64_t allocations = 0;
	double frames = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		auto t0 = std::chrono::steady_clock::now();
		town.runScripts();
		auto t1 = std::chrono::steady_clock::now();
		allocations += bench::mallocCalls() - before;
		town.runPlain();
		auto t2 = std::chrono::steady_clock::now();
		town.resolveOnly();
		auto t3 = std::chrono::steady_clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
		namesNs += elapsedNs(t2, t3);
		frames += 1;
	}
	if (town.commands.front()->found == nullptr)
		state.SkipWithError("the first script's name was not found");
	state.counters["us_per_frame"] = engineNs / frames / 1e3;
	state.counters["plain_us_per_frame"] = plainNs / frames / 1e3;
	state.counters["names_share"] = engineNs > 0 ? namesNs / engineNs : 0;
	state.counters["allocs_per_frame"] = double(allocations) / frames;
	reportRatio(state, engineNs, plainNs, 1, "frames");
}
BENCHMARK(BM_ScriptRun)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

// A realistic save (54 statistics, 113 story scripts of which 20 run, 11 ammunition types, 15 weapons,
// 20 collectibles) beside fwrite, fsync and rename of the same bytes: time per save and the ratio
// (target within 2x; the disk's flush is most of both). Judges the hitch of a save in a frame.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

#include <brix/Fs.h>

#include "BenchRatio.h"
#include "Game/Achievements/Achievements.h"
#include "Game/Player/Player.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/World/Collectible.h"
#include "Game/World/CollectibleRegistry.h"

namespace
{
// Builds a filled-in game state in a temporary folder, saves it once untimed to get the reference
// bytes, then times an engine save and a plain write of those bytes in turn. The game's singletons
// and registries are shared state that outlives a run, so they are filled before the loop and
// emptied after it.
constexpr int kStats = 54;
constexpr int kScripts = 113;
constexpr int kRunning = 20;
constexpr int kCollectibles = 20;

void put(std::string& out, std::int32_t value)
{
	// Unsigned, so that shifting a negative value is well defined; the lowest byte goes first, so
	// 54 becomes 36 00 00 00 in hex.
	const std::uint32_t v = static_cast<std::uint32_t>(value);
	for (int i = 0; i < 4; ++i)
		out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

//! No conditions, no achievements, kStats statistics.
std::string tables()
{
	std::string out;
	put(out, 0);
	put(out, 0);
	put(out, kStats);
	// Three zero words for each statistic: with the three counts above, 12 + 54 * 3 * 4 = 660
	// bytes.
	for (int i = 0; i < kStats * 3; ++i)
		put(out, 0);
	return out;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (f == nullptr)
		return false;
	const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// fclose stands first so that the file is closed even after a short write; it also reports
	// buffered bytes that failed to go out.
	return std::fclose(f) == 0 && whole;
}

std::string readFile(const std::string& path)
{
	// Stays empty when the file cannot be opened.
	std::string out;
	if (std::FILE* f = std::fopen(path.c_str(), "rb"))
	{
		char buffer[4096];
		std::size_t got;
		while ((got = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
			out.append(buffer, got);
		std::fclose(f);
	}
	return out;
}

//! The plain way: the bytes to a temporary file, flushed to the disk, renamed over the save.
void plainSave(const std::string& folder, const std::string& bytes)
{
	const std::string temporary = folder + "/plain.sav.tmp";
	std::FILE* f = std::fopen(temporary.c_str(), "wb");
	if (f == nullptr)
		return;
	std::fwrite(bytes.data(), 1, bytes.size(), f);
	// fsync sees only what the kernel holds, so stdio's buffer must be emptied into it first.
	std::fflush(f);
	fsync(fileno(f));
	std::fclose(f);
	std::rename(temporary.c_str(), (folder + "/plain.sav").c_str());
}

void RealisticSave(benchmark::State& state)
{
	// A writable array, because mkdtemp replaces the X's in place.
	char folder[] = "/tmp/save_bench_XXXXXX";
	if (mkdtemp(folder) == nullptr || !writeFile(std::string(folder) + "/Achievements.gmap", tables()))
	{
		state.SkipWithError("no temporary folder");
		return;
	}
	brix::Fs roots;
	roots.SetDataDir((std::string(folder) + "/").c_str());
	roots.SetHomeDir((std::string(folder) + "/").c_str());
	Achievements::load("./Achievements.gmap");
	Achievements::linkDependencies();
	StoryManager::getInstance();
	ScriptManager* manager = ScriptManager::getInstance();
	manager->clearScripts();
	std::vector<std::unique_ptr<Script>> scripts;
	for (int i = 0; i < kScripts; ++i)
	{
		scripts.push_back(std::make_unique<Script>(1, Script::kStoryBank));
		manager->addScript(Script::kStoryBank, scripts.back().get());
		// 113 / 20 is 5 in whole numbers, and 23 indices (0 to 110) are multiples of 5; the second
		// test stops at index 95, leaving exactly 20 running.
		if (i % (kScripts / kRunning) == 0 && i / (kScripts / kRunning) < kRunning)
			scripts.back()->start();
	}
	auto player = std::make_unique<Player>();
	// Slot 0 is left alone, and slots the new player already has filled keep their weapon.
	for (int index = 1; index < WeaponInventory::kWeaponCount; ++index)
		if (player->getInventory()->weapons[index] == nullptr)
		{
			auto* weapon = new Weapon();
			weapon->setType(index);
			weapon->setClipSize(12);
			player->getInventory()->weapons[index] = weapon;
		}
	Player::currentPlayer = player.get();
	std::vector<std::unique_ptr<Collectible>> collectibles;
	for (int i = 0; i < kCollectibles; ++i)
	{
		collectibles.push_back(std::make_unique<Collectible>());
		// Even and odd indices alternate, 10 to each family; the registry gets raw pointers while
		// the vector keeps ownership.
		collectibleregistry::family(i % 2 == 0 ? Collectible::kHidden : Collectible::kBadge)
			.push_back(collectibles.back().get());
	}
	setInGame(true);

	Persistence first;
	if (!first.save(Persistence::getSaveFileName()))
	{
		state.SkipWithError("the save was not written");
		return;
	}
	const std::string bytes = readFile(std::string(folder) + "/Kestrane2.sav");
	double engineNs = 0;
	double plainNs = 0;
	// Persistence is constructed inside the engine's span, but destroyed at the end of the
	// iteration, after both spans are closed.
	for (auto _ : state)
	{
		auto start = std::chrono::steady_clock::now();
		Persistence persistence;
		benchmark::DoNotOptimize(persistence.save(Persistence::getSaveFileName()));
		engineNs += elapsedNs(start, std::chrono::steady_clock::now());
		start = std::chrono::steady_clock::now();
		plainSave(folder, bytes);
		plainNs += elapsedNs(start, std::chrono::steady_clock::now());
	}
	reportRatio(state, engineNs, plainNs, 1, "saves");
	state.counters["bytes"] = static_cast<double>(bytes.size());
	setInGame(false);
	// The registries and currentPlayer point at objects owned by this function's locals, so they
	// are cleared before those are destroyed on return.
	collectibleregistry::family(Collectible::kHidden).clear();
	collectibleregistry::family(Collectible::kBadge).clear();
	Player::currentPlayer = nullptr;
	manager->clearScripts();
	Achievements::release();
	// rmdir removes only an empty folder, so the files go first; plain.sav.tmp has already been
	// renamed.
	for (const char* name : {"/Achievements.gmap", "/Kestrane2.sav", "/plain.sav"})
		std::remove((std::string(folder) + name).c_str());
	rmdir(folder);
}
// The library's own time per iteration covers both saves; engineNs and plainNs hold them apart.
BENCHMARK(RealisticSave)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

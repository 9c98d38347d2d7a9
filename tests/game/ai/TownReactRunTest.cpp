#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/AI/WantedLevelManager.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "samplepack/SampleTown.h"

// The town's characters react in play: the developer script leaves the main menu, puts the camera
// over the square's west side, sets the three pedestrians there wandering, has Thug_01 hit PedM_02
// at tick 1100 and raises the wanted level to 2 at tick 1200. PedM_02's allies take the thug as
// their target and turn "Alarmed", the cop chases while the level holds, and with no player to be
// seen the level falls back to 0 once its escape time has passed: the player is put on the town's
// south-west corner at once, farther from every cop than a sighting reaches.
namespace
{
namespace st = sample_town;

constexpr int kWanderTick = 1050;
constexpr int kDamageTick = 1100;
constexpr int kWantedTick = 1200;
constexpr int kWantedLevel = 2;
constexpr int kDamage = 5;
constexpr int kDamageKind = 0;
constexpr int kFrames = 3200;
//! The virtual clock's frame: the display link's 60 Hz.
constexpr double kFrameMs = 1000.0 / 60.0;
//! Frames either side of a due change.
constexpr int kSlack = 2;

//! Beyond the police's 5000-unit sighting of Cop_01.
constexpr const char* kAwayFromThePolice = "57000 11000 270";

const st::SPlacedCharacter* const kWanderers[] = {&st::kPedM02, &st::kPedF01, &st::kPedM03};

// The files the reactions read from the pack.
const char* const kReactFiles[] = {st::kBehaviorsFile, "Mayhem.gmap", "Factions.array", "metatypes.gmap",
								   "objects_town.bin", "char_"};

std::string reactScript()
{
	std::string script = "1 play\n1 camera 62100 17400 900 62100 18700 0\n";
	script += std::string("1 place ") + st::kPlayerObjectName + " " + kAwayFromThePolice + "\n";
	for (const st::SPlacedCharacter* c : kWanderers)
		script += std::to_string(kWanderTick) + " wander " + c->Name + "\n";
	script += std::to_string(kDamageTick) + " damage " + st::kPedM02.Name + " " + std::to_string(kDamage) + " " +
			  std::to_string(kDamageKind) + " " + st::kThug01.Name + "\n";
	script += std::to_string(kWantedTick) + " wanted " + std::to_string(kWantedLevel) + "\n";
	return script;
}
} // namespace

TEST(TownReactRun, AlliesOfTheHitPedestrianTurnOnItsAttackerAndTheCopChasesUntilTheLevelIsEscaped)
{
	static_assert(st::kPedF01.Template->Faction == st::kPedM02.Template->Faction, "the allies share a faction");
	static_assert(st::kThug01.Template->Faction != st::kPedM02.Template->Faction, "the attacker is no ally");
	EXPECT_EQ(WantedLevelManager::getEscapeTime(kWantedLevel), 23000.0);
	TempDir dir;
	ASSERT_TRUE(dir.write("react.txt", reactScript()));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script",
											"react.txt", "--world-trace", "react.csv", "--frames",
											std::to_string(kFrames), "--data", samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		for (const char* file : kReactFiles)
			EXPECT_EQ(line.find(file), std::string::npos) << line;
	EXPECT_EQ(run.err.find("dev script:"), std::string::npos) << "every command finds its characters:\n" << run.err;

	std::vector<std::string> args = {"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/ai/react_trace.py",
									 dir.file("react.csv"), "--wanderers"};
	for (const st::SPlacedCharacter* c : kWanderers)
		args.push_back(c->Name);
	const std::vector<std::string> rest = {"--wander", std::to_string(kWanderTick),
										   "--attacker", st::kThug01.Name,
										   "--allies", st::kPedF01.Name, st::kPedM03.Name,
										   "--damage", std::to_string(kDamageTick),
										   "--alarmed", st::kBehaviourNames[st::kBehaviourAlarmed],
										   "--cop", st::kCop01.Name,
										   "--chase", st::kBehaviourNames[st::kBehaviourChase],
										   "--wanted", std::to_string(kWantedTick),
										   "--escape-ms", std::to_string(WantedLevelManager::getEscapeTime(kWantedLevel)),
										   "--frame-ms", std::to_string(kFrameMs),
										   "--slack", std::to_string(kSlack)};
	args.insert(args.end(), rest.begin(), rest.end());
	const SProgramRun check = runProgram("/usr/bin/env", args, dir.path());
	EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// One run on the sample town, headless, the developer script playing from the first world frame
// (1001): the player, placed south of the armed Thug_01, shoots him dead (a developer hit) and is
// put where he fell, onto the pistol he dropped; he locks on to Cop_01 and then PedM_02 with it;
// he looks through the first-person camera; then, inside the square's zone, he taps the enter button
// beside CarSedan_01 and gets in.
namespace provokeruntest
{
namespace st = sample_town;
using trace_rows::firstTick;
using trace_rows::valueAt;

constexpr int kKill = 1003;
constexpr int kOntoPistol = 1030;
constexpr int kLockCop = 1060;
constexpr int kLockCivilian = 1064;
constexpr int kRelease = 1068;
constexpr int kFirstPerson[2] = {1080, 1110};
constexpr int kEnterTap = 1125;
constexpr int kFrames = 1420;
constexpr int kVoiceAimedAt = 5;
constexpr int kCrimeAimAtPolice = 0;
constexpr int kPistolType = 3;
constexpr const char* kCar = st::kCarSedanObjectName;
constexpr const char* kPlayer = st::kPlayerObjectName;
// The car inside Zone_Square facing east, the player 350 north of it beside its driver door.
constexpr int kCarAt[2] = {62500, 19500};

std::string devScript()
{
	const std::string thug = st::kThug01.Name;
	const std::string thugAt = std::to_string(st::kThug01.Position.X) + " " + std::to_string(st::kThug01.Position.Y);
	std::string s = "1 play\n";
	s += "1002 place " + std::string(kPlayer) + " " + std::to_string(st::kThug01.Position.X) + " " +
		 std::to_string(st::kThug01.Position.Y - 300) + " 180\n";
	s += std::to_string(kKill) + " damage " + thug + " 1000 0 " + kPlayer + "\n";
	s += std::to_string(kOntoPistol) + " place " + kPlayer + " " + thugAt + " 180\n";
	s += std::to_string(kLockCop) + " lock " + st::kCop01.Name + "\n";
	s += std::to_string(kLockCivilian) + " lock " + st::kPedM02.Name + "\n";
	s += std::to_string(kRelease) + " lock -\n";
	s += std::to_string(kRelease + 1) + " wanted 0\n";
	s += std::to_string(kFirstPerson[0]) + " camera-mode 5\n";
	s += std::to_string(kFirstPerson[1]) + " camera-mode 0\n";
	s += std::to_string(kFirstPerson[1] + 5) + " place " + kCar + " " + std::to_string(kCarAt[0]) + " " +
		 std::to_string(kCarAt[1]) + " 90\n";
	s += std::to_string(kFirstPerson[1] + 5) + " place " + kPlayer + " " + std::to_string(kCarAt[0]) + " " +
		 std::to_string(kCarAt[1] + 350) + " 0\n";
	return s;
}

// The pack's HUD sheet puts the enter button at (292, 100).
std::string touchScript()
{
	return std::string(game_run::splashTouchScript()) + std::to_string(kEnterTap) + " began 1 292 100\n" +
		   std::to_string(kEnterTap + 3) + " ended 1 292 100\n";
}

class ProvokeRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		dir = std::make_unique<TempDir>();
		if (!dir->write("provoke.txt", touchScript()) || !dir->write("provoke-dev.txt", devScript()))
			return;
		const std::vector<std::string> args = {"--headless",	 "--virtual-clock", "--touch-script", "provoke.txt",
											   "--dev-script",	 "provoke-dev.txt", "--world-trace",  "provoke.csv",
											   "--frames",		 std::to_string(kFrames), "--data", samplePackDataDir()};
		run = runGameProgram(args, dir->path());
		rows = trace_rows::readTrace(dir->file("provoke.csv"));
	}
	static void TearDownTestSuite() { dir.reset(); }

	void SetUp() override { ASSERT_EQ(run.exitCode, 0) << run.describe(); }

	//! The unnamed objects of the metatype (by trace name) that appear from `from` on.
	static std::vector<std::string> madeOfMetatype(int metatype, int from)
	{
		std::vector<std::string> subjects;
		for (const trace_rows::SRow& r : rows)
			if (r.Tick >= from && r.Field == "metatype" && r.Value == std::to_string(metatype) && r.Subject[0] == '#')
				subjects.push_back(r.Subject);
		return subjects;
	}
	static float number(const std::string& text) { return text.empty() ? NAN : std::stof(text); }

	static std::unique_ptr<TempDir> dir;
	static SProgramRun run;
	static std::vector<trace_rows::SRow> rows;
};
std::unique_ptr<TempDir> ProvokeRun::dir;
SProgramRun ProvokeRun::run;
std::vector<trace_rows::SRow> ProvokeRun::rows;
} // namespace provokeruntest

using provokeruntest::ProvokeRun;
using namespace provokeruntest;

TEST_F(ProvokeRun, TheDeadThugsPistolLiesWhereHeFellAndThePlayerTakesItWithItsRounds)
{
	const std::string thug = st::kThug01.Name;
	EXPECT_EQ(firstTick(rows, thug, "health", "-900", kKill), kKill);
	ASSERT_EQ(valueAt(rows, "player", "weapon", kOntoPistol - 1), "1") << "bare hands before";

	const std::vector<std::string> drops = madeOfMetatype(st::kDroppedPistolMetatype, kKill);
	ASSERT_EQ(drops.size(), 1u) << "one pistol pickup";
	const std::string& pickup = drops[0];
	EXPECT_EQ(firstTick(rows, pickup, "metatype", std::to_string(st::kDroppedPistolMetatype)), kKill);
	// Dropped as pickups scatter: within a step of the spot he fell on.
	const float dx = number(valueAt(rows, pickup, "x", kKill)) - static_cast<float>(st::kThug01.Position.X);
	const float dy = number(valueAt(rows, pickup, "y", kKill)) - static_cast<float>(st::kThug01.Position.Y);
	EXPECT_LE(std::hypot(dx, dy), 45.0f) << dx << " " << dy;
	EXPECT_EQ(valueAt(rows, pickup, "ready", kOntoPistol - 1), "1");

	// Put onto it, he takes it: it leaves the lists and the pistol is in his hands, loaded.
	EXPECT_EQ(firstTick(rows, pickup, "list", "-1", kKill), kOntoPistol);
	EXPECT_EQ(valueAt(rows, "player", "weapon", kOntoPistol), std::to_string(kPistolType));
	EXPECT_EQ(valueAt(rows, "player", "rounds", kOntoPistol), "12");
	EXPECT_GE(std::stoi(valueAt(rows, "player", "ammo", kOntoPistol)), st::kDroppedPistolRounds);
}

TEST_F(ProvokeRun, AimingAtTheCopRaisesCrimeZeroAndAnyNpcSaysVoiceFiveOnce)
{
	const std::string cop = st::kCop01.Name, civilian = st::kPedM02.Name;
	ASSERT_EQ(valueAt(rows, "player", "weapon", kLockCop), std::to_string(kPistolType)) << "aims a firearm";
	EXPECT_EQ(valueAt(rows, "wanted", "points", kLockCop - 1), "0");
	EXPECT_EQ(firstTick(rows, cop, "aimedBy", kPlayer), kLockCop);
	EXPECT_EQ(firstTick(rows, cop, "voice", std::to_string(kVoiceAimedAt)), kLockCop);
	EXPECT_EQ(valueAt(rows, "wanted", "points", kLockCop), std::to_string(st::kCrimePoints[kCrimeAimAtPolice][0]));

	// The civilian is provoked the same way but reports no crime; the cop is no longer aimed at.
	EXPECT_EQ(firstTick(rows, civilian, "aimedBy", kPlayer), kLockCivilian);
	EXPECT_EQ(firstTick(rows, civilian, "voice", std::to_string(kVoiceAimedAt)), kLockCivilian);
	EXPECT_EQ(firstTick(rows, cop, "aimedBy", "none", kLockCop), kLockCivilian);
	EXPECT_EQ(valueAt(rows, "wanted", "points", kLockCivilian), std::to_string(st::kCrimePoints[kCrimeAimAtPolice][0]));
	EXPECT_EQ(firstTick(rows, civilian, "aimedBy", "none", kLockCivilian), kRelease);
}

TEST_F(ProvokeRun, TheFirstPersonEyeIsAtTheViewNodesHeight)
{
	const int last = kFirstPerson[1] - 1;
	ASSERT_EQ(valueAt(rows, "camera", "mode", last), "5");
	const float viewZ = number(valueAt(rows, "player", "viewZ", last));
	ASSERT_FALSE(std::isnan(viewZ)) << "the view node's height is traced in mode 5";
	EXPECT_GT(viewZ, 100.0f) << "a head above the feet";
	EXPECT_NEAR(number(valueAt(rows, "camera", "z", last)), viewZ, 1.0f);
	EXPECT_EQ(valueAt(rows, "player", "viewZ", kFirstPerson[1]), "-");
}

TEST_F(ProvokeRun, GettingIntoTheSedanInTheSquareStopsItsAmbientLoop)
{
	const int seated = firstTick(rows, kCar, "driver", kPlayer, kEnterTap);
	ASSERT_GT(seated, kEnterTap) << "he gets in";
	EXPECT_EQ(valueAt(rows, "zones", "current", seated), st::kZoneSquare.Name);
	EXPECT_NE(valueAt(rows, "zones", "sound", seated - 1), "-1") << "the square's loop plays while he walks up";
	EXPECT_EQ(valueAt(rows, "zones", "sound", seated), "-1");
}

// A second, shorter run: the player, given the sniper rifle (14), stands 600 south of Cop_01 facing
// north, takes the rifle with the weapon selector and presses fire, which brings the scope up.
TEST(ScopeRun, TheScopesTargetIsTheCharacterUnderIt)
{
	constexpr int kSniperIndex = 14;
	constexpr int kSelectorTap = 1008;
	constexpr int kFirePress = 1014;
	TempDir dir;
	const std::string dev = std::string("1 play\n1005 give ") + std::to_string(kSniperIndex) + " 5\n1005 place " +
							kPlayer + " " + std::to_string(st::kCop01.Position.X) + " " +
							std::to_string(st::kCop01.Position.Y - 600) + " 180\n";
	const std::string touches = std::string(game_run::splashTouchScript()) + std::to_string(kSelectorTap) +
								" began 4 310 2\n" + std::to_string(kSelectorTap + 1) + " ended 4 310 2\n" +
								std::to_string(kFirePress) + " began 3 48 432\n" + std::to_string(kFirePress + 4) +
								" ended 3 48 432\n";
	ASSERT_TRUE(dir.write("scope.txt", touches));
	ASSERT_TRUE(dir.write("scope-dev.txt", dev));
	const std::vector<std::string> args = {"--headless",   "--virtual-clock", "--touch-script", "scope.txt",
										   "--dev-script", "scope-dev.txt",   "--world-trace",  "scope.csv",
										   "--frames",	   "1060",			  "--data",		   samplePackDataDir()};
	const SProgramRun scopeRun = runGameProgram(args, dir.path());
	ASSERT_EQ(scopeRun.exitCode, 0) << scopeRun.describe();
	const std::vector<trace_rows::SRow> trace = trace_rows::readTrace(dir.file("scope.csv"));
	EXPECT_EQ(valueAt(trace, "player", "weapon", kFirePress), std::to_string(kSniperIndex));
	const int scoped = firstTick(trace, "hud", "layout", "targeting", kFirePress);
	ASSERT_GT(scoped, kFirePress) << "the scope comes up";
	EXPECT_EQ(valueAt(trace, "camera", "mode", scoped), "4");
	EXPECT_EQ(valueAt(trace, "player", "scope", scoped - 1), "") << "nothing picked before the scope is up";
	const std::string picked = valueAt(trace, "player", "scope", scoped);
	ASSERT_FALSE(picked.empty() || picked == "-") << "the scope picks what it looks at";
	EXPECT_EQ(picked, valueAt(trace, "player", "lock", scoped)) << "the character the aim is on";
	EXPECT_EQ(valueAt(trace, picked, "category", scoped), "8") << "a character";
}

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// One headless run on the sample town from the first world frame: the player, given a pistol, is
// put beside Bike_01 and mounts it with the enter button (he sits facing south); PedM_02 stands
// ahead on his left and PedF_01 ahead on his right; seated, he locks on to the one, then the other.
// Its trace is read once.
// One process: RidingAimRun RidingAimRun.*
namespace ridingaimruntest
{
namespace st = sample_town;
using trace_rows::firstTick;
using trace_rows::valueAt;

constexpr int kMountTap = 1005;
constexpr int kLockLeft = 1125;
constexpr int kLockRight = 1140;
constexpr int kFrames = 1155;
constexpr int kPistolIndex = 3;
constexpr int kRidingAimPose = 2;
constexpr const char* kPlayer = st::kPlayerObjectName;
// Seen from the saddle, facing south: 45 degrees to the left and 60 to the right, 1000 units away.
constexpr int kLeftAt[2] = {st::kBikePosition.X + 707, st::kBikePosition.Y - 707};
constexpr int kRightAt[2] = {st::kBikePosition.X - 866, st::kBikePosition.Y - 500};
constexpr float kLeftDegrees = 45.0f;
constexpr float kRightDegrees = 60.0f;
//! The rider sits a little off the bike's centre.
constexpr float kDegreesSlack = 3.0f;

std::string at(const int (&point)[2])
{
	return std::to_string(point[0]) + " " + std::to_string(point[1]);
}

std::string devScript()
{
	const std::string bikeSide = std::to_string(st::kBikePosition.X + 150) + " " + std::to_string(st::kBikePosition.Y);
	std::string s = "1 play\n1001 ambient 0\n1002 give " + std::to_string(kPistolIndex) + " 36\n";
	s += "1002 place " + std::string(kPlayer) + " " + bikeSide + " 270\n";
	s += "1003 place " + std::string(st::kPedM02.Name) + " " + at(kLeftAt) + " 0\n";
	s += "1003 place " + std::string(st::kPedF01.Name) + " " + at(kRightAt) + " 0\n";
	s += std::to_string(kLockLeft) + " lock " + st::kPedM02.Name + "\n";
	s += std::to_string(kLockRight) + " lock " + st::kPedF01.Name + "\n";
	return s;
}

// The pack's HUD sheet puts the on-foot enter button at script point (292, 100).
std::string touchScript()
{
	const std::string at = " 1 292 100\n";
	return std::to_string(kMountTap) + " began" + at + std::to_string(kMountTap + 3) + " ended" + at;
}

class RidingAimRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		dir = std::make_unique<TempDir>();
		if (!dir->write("aim.txt", touchScript()) || !dir->write("aim-dev.txt", devScript()))
			return;
		run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "play", "--touch-script", "aim.txt",
							  "--dev-script", "aim-dev.txt",
							  "--world-trace", "aim.csv", "--frames", std::to_string(kFrames), "--data",
							  samplePackDataDir()},
							 dir->path());
		rows = trace_rows::readTrace(dir->file("aim.csv"));
	}
	static void TearDownTestSuite() { dir.reset(); }

	void SetUp() override { ASSERT_EQ(run.exitCode, 0) << run.describe(); }

	//! The riding aim's angle as the trace holds it at the tick; NAN without a row yet.
	static float aimAt(int tick)
	{
		const std::string text = valueAt(rows, "player", "aim", tick);
		return text.empty() ? NAN : std::stof(text);
	}

	static std::unique_ptr<TempDir> dir;
	static SProgramRun run;
	static std::vector<trace_rows::SRow> rows;
};
std::unique_ptr<TempDir> RidingAimRun::dir;
SProgramRun RidingAimRun::run;
std::vector<trace_rows::SRow> RidingAimRun::rows;

TEST_F(RidingAimRun, TheRiderAimsAtATargetOnEitherSide)
{
	const int seated = firstTick(rows, kPlayer, "seat", "1", kMountTap);
	ASSERT_NE(seated, -1) << "the player never sits on the bike";
	ASSERT_LT(seated, kLockLeft);
	ASSERT_EQ(valueAt(rows, "player", "vehicle", kLockLeft), st::kBikeObjectName);
	ASSERT_EQ(valueAt(rows, "player", "weapon", kLockLeft), "3") << "the pistol comes up on the saddle";
	EXPECT_EQ(valueAt(rows, "player", "aim", kLockLeft), "") << "no aim before a target";
	// The lock raises the weapon: the saddle's aim pose plays on the base layer at once.
	EXPECT_EQ(firstTick(rows, kPlayer, "anim", std::to_string(kRidingAimPose), seated), kLockLeft);
	EXPECT_NEAR(aimAt(kLockRight - 1), kLeftDegrees, kDegreesSlack) << "the target on the left";
	EXPECT_NEAR(aimAt(kFrames - 1), kRightDegrees, kDegreesSlack) << "the target on the right";
	EXPECT_EQ(valueAt(rows, kPlayer, "anim", kFrames - 1), std::to_string(kRidingAimPose));
	EXPECT_EQ(valueAt(rows, "player", "lock", kFrames - 1), st::kPedF01.Name);
}

TEST_F(RidingAimRun, ItsRiderSeesAWheelAboveTheLimit)
{
	EXPECT_EQ(valueAt(rows, "player", "p100", kMountTap), "") << "0 on foot";
	const int onBike = firstTick(rows, "player", "vehicle", st::kBikeObjectName, kMountTap);
	ASSERT_NE(onBike, -1);
	const int raised = firstTick(rows, "player", "p100", "1", kMountTap);
	ASSERT_NE(raised, -1) << "behaviour property 100 never turns 1 on the bike";
	EXPECT_LE(raised, onBike + 1);
	EXPECT_EQ(valueAt(rows, "player", "p100", kFrames - 1), "1");
}
} // namespace ridingaimruntest

// The sample sedan heard: a headless drive with --audio-wav writes the game's sound to a WAV file,
// and engine_wav.py (beside this file) finds the start tone after entering, the engine's on-load
// layers at their pitch while the throttle is held and the off-load ones after its release.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "samplepack/SampleTown.h"

namespace enginewavruntest
{
namespace st = sample_town;

constexpr int kEnterTick = 1010;
constexpr int kThrottleTick = 1040;
constexpr int kReleaseTick = 1280;
constexpr int kFrames = 1340;

//! One layer of the sedan's engine preset: its sample, the rpm it was recorded at and its range.
struct SLayer
{
	int Id;
	int RecordedRpm;
	int StartRpm;
	int EndRpm;
};
// Preset 1, in the preset's layer order.
constexpr SLayer kOnLoad[] = {{1701, 1070, 0, 2226}, {1704, 2000, 1566, 3352}, {1702, 3000, 2777, 4813}, {1703, 4500, 4080, 5000}};
constexpr SLayer kOffLoad[] = {{1693, 900, 0, 1633}, {1699, 2400, 1144, 2954}, {1696, 3000, 2385, 4116}, {1697, 4500, 3407, 5000}};
constexpr int kStartSound = 1705;

unsigned toneOf(int id)
{
	for (const st::SEngineTone& tone : st::kEngineTones)
		if (tone.Sound.Id == id)
			return tone.Hertz;
	return 0;
}

template <std::size_t N>
std::string layerList(const SLayer (&layers)[N])
{
	std::string out;
	for (const SLayer& layer : layers)
	{
		char item[64];
		std::snprintf(item, sizeof(item), "%s%u:%d:%d:%d", out.empty() ? "" : ",", toneOf(layer.Id), layer.RecordedRpm,
					  layer.StartRpm, layer.EndRpm);
		out += item;
	}
	return out;
}
} // namespace enginewavruntest

TEST(EngineWavRun, TheSedansStartToneAndItsLayersAreHeardAtTheirPitch)
{
	using namespace enginewavruntest;
	TempDir dir;
	// Market Avenue's northbound lane, as the car runs drive it.
	const std::string script = "1 play\n" + std::to_string(kEnterTick) + " place " + st::kCarSedanObjectName + " 61000 12300 180\n" +
							   std::to_string(kEnterTick) + " enter " + st::kCarSedanObjectName + "\n" + std::to_string(kThrottleTick) +
							   " throttle " + st::kCarSedanObjectName + " 1\n" + std::to_string(kReleaseTick) + " throttle " +
							   st::kCarSedanObjectName + " 0\n";
	ASSERT_TRUE(dir.write("engine.txt", script));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "menu", "--dev-script", "engine.txt",
											"--world-trace", "engine.csv", "--audio-wav", "engine.wav", "--frames",
											std::to_string(kFrames), "--data", samplePackDataDir()},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	for (const std::string& line : game_run::missingDataLines(run.err))
		EXPECT_EQ(line.find("sfx_17"), std::string::npos) << line;

	const SProgramRun checked = runProgram(
		"/usr/bin/env",
		{"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/audio/engine_wav.py", dir.file("engine.wav"), dir.file("engine.csv"),
		 "--car", st::kCarSedanObjectName, "--enter", std::to_string(kEnterTick), "--throttle", std::to_string(kThrottleTick + 1),
		 std::to_string(kReleaseTick), "--layers", layerList(kOnLoad), "--off-layers", layerList(kOffLoad), "--start",
		 std::to_string(toneOf(kStartSound))},
		dir.path());
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

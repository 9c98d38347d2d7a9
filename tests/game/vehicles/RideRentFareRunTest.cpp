#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// One headless run on the sample town from the first world frame: the player mounts Bike_01 with
// the enter button from its side and gets off with the leave button; on foot he rents the rental
// table's sedan (entry 1) where he stands and is put at once by Cab_01, across the town from it;
// he takes the cab with the enter button, accepts its fare job with the side-mission toggle and
// the dialog's yes, and leaves the cab with the leave button while the fare's countdown runs.
// Its trace and WAV file are read once.
// One process: RideRentFareRun RideRentFareRun.*
namespace rideruntest
{
namespace st = sample_town;
using trace_rows::firstTick;
using trace_rows::valueAt;

constexpr int kMountTap = 1005;
constexpr int kBikeLeaveTap = 1130;
constexpr int kRentTick = 1240;
constexpr int kAwayTick = 1245;
constexpr int kCabTap = 1275;
constexpr int kToggleTap = 1760;
constexpr int kYesTap = 1790;
constexpr int kCabLeaveTap = 1830;
constexpr int kFrames = 2000;
constexpr const char* kPlayer = st::kPlayerObjectName;
//! The rented car is traced under its template's name.
constexpr const char* kRented = st::kCarSedanName;
//! A vehicle at or beyond this squared distance from the spawner's vehicle centre is despawned.
constexpr double kVehicleDespawnSq = 32397042.0;
//! The rental's sound 261: 600 Hz for its first 125 ms.
constexpr int kRentalSoundHz = 600;
//! Text 12376 in the pack's English texts.
constexpr const char* kFareLost = "Time's up! The fare is lost.";

// The pack's HUD sheet puts the on-foot enter button at script point (292, 100), the vehicle's
// leave button (frame 181) at (268, 300), the side-mission toggle at (318, 2) and the dialog's
// yes at (125, 185).
std::string tap(int tick, int x, int y)
{
	const std::string at = " 1 " + std::to_string(x) + " " + std::to_string(y) + "\n";
	return std::to_string(tick) + " began" + at + std::to_string(tick + 3) + " ended" + at;
}

std::string touchScript()
{
	return tap(kMountTap, 292, 100) + tap(kBikeLeaveTap, 268, 300) + tap(kCabTap, 292, 100) + tap(kToggleTap, 318, 2) +
		   tap(kYesTap, 125, 185) + tap(kCabLeaveTap, 268, 300);
}

std::string devScript()
{
	const std::string bikeSide = std::to_string(st::kBikePosition.X + 150) + " " + std::to_string(st::kBikePosition.Y);
	const std::string byCab = std::to_string(st::kBesideCab.X) + " " + std::to_string(st::kBesideCab.Y);
	return "1 play\n1002 place " + std::string(kPlayer) + " " + bikeSide + " 270\n" + std::to_string(kRentTick) + " rent 1\n" +
		   std::to_string(kAwayTick) + " place " + kPlayer + " " + byCab + " 270\n";
}

//! The left channel of a 16-bit PCM WAV file, and its rate; empty when it cannot be read.
std::vector<std::int16_t> leftChannel(const std::string& file, int& rate)
{
	std::ifstream in(file, std::ios::binary);
	const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	auto u32 = [&](std::size_t at) {
		return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
			   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
			   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
			   static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
	};
	std::vector<std::int16_t> left;
	if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
		return left;
	int channels = 0;
	for (std::size_t at = 12; at + 8 <= bytes.size();)
	{
		const std::string id = bytes.substr(at, 4);
		const std::size_t size = u32(at + 4);
		if (id == "fmt " && at + 16 <= bytes.size())
		{
			channels = static_cast<unsigned char>(bytes[at + 10]);
			rate = static_cast<int>(u32(at + 12));
		}
		if (id == "data" && channels > 0)
		{
			const std::size_t frame = 2 * static_cast<std::size_t>(channels);
			for (std::size_t s = at + 8; s + frame <= bytes.size() && s + frame <= at + 8 + size; s += frame)
				left.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(bytes[s]) |
														 static_cast<unsigned char>(bytes[s + 1]) << 8));
			return left;
		}
		at += 8 + size + (size & 1);
	}
	return left;
}

//! Goertzel power of one frequency over 60 ms of the channel from the start of the tick (the run's
//! sound is pulled before every tick, 1/60 s a tick).
double tonePower(const std::vector<std::int16_t>& samples, int rate, int tick, double hertz)
{
	const std::size_t from = static_cast<std::size_t>((tick - 1) * static_cast<double>(rate) / 60.0);
	const std::size_t to = from + static_cast<std::size_t>(0.06 * rate);
	const double k = 2.0 * std::cos(2.0 * 3.14159265358979323846 * hertz / rate);
	double s1 = 0, s2 = 0;
	for (std::size_t i = from; i < to && i < samples.size(); ++i)
	{
		const double s0 = samples[i] + k * s1 - s2;
		s2 = s1;
		s1 = s0;
	}
	const double n = static_cast<double>(to - from);
	return (s1 * s1 + s2 * s2 - k * s1 * s2) / (n * n);
}

class RideRentFareRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		dir = std::make_unique<TempDir>();
		if (!dir->write("ride.txt", touchScript()) || !dir->write("ride-dev.txt", devScript()))
			return;
		run = runGameProgram({"--headless", "--virtual-clock", "--dev-start", "play", "--touch-script", "ride.txt",
							  "--dev-script", "ride-dev.txt", "--world-trace", "ride.csv", "--audio-wav", "ride.wav",
							  "--frames", std::to_string(kFrames), "--data", samplePackDataDir()},
							 dir->path());
		rows = trace_rows::readTrace(dir->file("ride.csv"));
		sound = leftChannel(dir->file("ride.wav"), rate);
	}
	static void TearDownTestSuite() { dir.reset(); }

	void SetUp() override { ASSERT_EQ(run.exitCode, 0) << run.describe(); }

	static float number(const std::string& subject, const std::string& field, int tick)
	{
		const std::string text = valueAt(rows, subject, field, tick);
		return text.empty() ? NAN : std::stof(text);
	}

	static std::unique_ptr<TempDir> dir;
	static SProgramRun run;
	static std::vector<trace_rows::SRow> rows;
	static std::vector<std::int16_t> sound;
	static int rate;
};
std::unique_ptr<TempDir> RideRentFareRun::dir;
SProgramRun RideRentFareRun::run;
std::vector<trace_rows::SRow> RideRentFareRun::rows;
std::vector<std::int16_t> RideRentFareRun::sound;
int RideRentFareRun::rate = 0;
} // namespace rideruntest

using namespace rideruntest;

TEST_F(RideRentFareRun, TheBikeIsMountedFromItsSideAndItsRiderSeesAWheelAboveTheLimit)
{
	const int mounted = firstTick(rows, "player", "vehicle", st::kBikeObjectName, kMountTap);
	ASSERT_NE(mounted, -1) << "the enter button never sends the player to the bike";
	const int seated = firstTick(rows, kPlayer, "seat", "1", mounted);
	ASSERT_NE(seated, -1) << "the player never sits on the bike";
	ASSERT_LT(seated, kBikeLeaveTap);
	EXPECT_EQ(valueAt(rows, "player", "p100", seated), "1") << "a two-wheeler's wheel stands above -250";
	const int off = firstTick(rows, kPlayer, "seat", "0", kBikeLeaveTap);
	ASSERT_NE(off, -1) << "the leave button never takes him off";
	EXPECT_LT(off, kRentTick);
	EXPECT_EQ(valueAt(rows, "player", "vehicle", kRentTick), "none");
}

TEST_F(RideRentFareRun, TheRentedCarStaysFarFromThePlayerWhileItIsHisAndGoesOnceHeTakesTheCab)
{
	ASSERT_EQ(valueAt(rows, "rental", "car", kRentTick), kRented);
	ASSERT_EQ(valueAt(rows, kRented, "list", kRentTick), "0");
	const int cab = firstTick(rows, "player", "vehicle", st::kCabObjectName, kCabTap);
	ASSERT_NE(cab, -1) << "the enter button never sends the player to the cab";
	// Put across the town, the spawner's vehicle centre follows him beyond the car's despawn reach.
	const double dx = number("spawner", "vx", cab - 1) - number(kRented, "x", cab - 1);
	const double dy = number("spawner", "vy", cab - 1) - number(kRented, "y", cab - 1);
	EXPECT_GT(dx * dx + dy * dy, kVehicleDespawnSq) << "the car is out of reach before he takes the cab";
	EXPECT_EQ(valueAt(rows, "rental", "car", cab - 1), kRented);
	EXPECT_EQ(valueAt(rows, kRented, "list", cab - 1), "0") << "kept while it is his";
	EXPECT_EQ(valueAt(rows, kRented, "enabled", cab - 1), "1");
	// The cab is his vehicle now: the car far away is taken out of play.
	EXPECT_EQ(valueAt(rows, "rental", "car", cab), st::kCabObjectName);
	EXPECT_EQ(firstTick(rows, kRented, "enabled", "0", kRentTick), cab + 1);
}

TEST_F(RideRentFareRun, TheRentalsSoundIsHeardWhenTheCarIsRented)
{
	ASSERT_GT(rate, 0) << "no WAV file";
	ASSERT_GE(sound.size(), static_cast<std::size_t>(kFrames - 1) * static_cast<std::size_t>(rate) / 60);
	const double before = tonePower(sound, rate, kRentTick - 8, kRentalSoundHz);
	const double after = tonePower(sound, rate, kRentTick + 2, kRentalSoundHz);
	EXPECT_GT(after, 20.0 * before) << before << " " << after;
	EXPECT_GT(after, 10.0 * tonePower(sound, rate, kRentTick + 2, 750.0)) << "at its own pitch";
}

TEST_F(RideRentFareRun, LeavingTheCabGivesUpItsFareJob)
{
	const int leg = firstTick(rows, "sidemission", "state", "5", kYesTap);
	ASSERT_NE(leg, -1) << "the fare job never starts";
	ASSERT_LT(leg, kCabLeaveTap);
	EXPECT_GT(std::stoi(valueAt(rows, "sidemission", "timeLeft", kCabLeaveTap)), 0) << "the fare's countdown runs";
	const int ended = firstTick(rows, "sidemission", "timeLeft", "-9999", leg);
	EXPECT_EQ(ended, kCabLeaveTap + 3) << "the leave button's release ends it";
	EXPECT_EQ(valueAt(rows, "sidemission", "message", ended), kFareLost);
	EXPECT_EQ(valueAt(rows, "player", "money", kFrames), valueAt(rows, "player", "money", leg)) << "nothing is paid";
	const int out = firstTick(rows, kPlayer, "seat", "0", kCabLeaveTap);
	EXPECT_NE(out, -1) << "he gets out of the cab";
}

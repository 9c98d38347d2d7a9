// The player's engine sound: what the presets hand to the engine-sound model (against a golden
// file typed from the preset tables by engine_presets.py), and the input of every update.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Vehicles/Vehicle.h"
#include "IO/Audio/CarSounds.h"
#include "IO/Audio/SoundManager.h"
#include "fixtures/LogCapture.h"
#include "game/vehicles/VehicleDriveFixture.h"

namespace
{
using Fields = std::map<std::string, std::vector<double>>;

//! The golden file: one preset object after another, one key a line, lists on one line.
std::map<int, Fields> readGolden()
{
	// A file that cannot be opened leaves this empty, which the check for twelve presets catches.
	std::map<int, Fields> presets;
	std::ifstream in(std::string(KESTRANE_SOURCE_DIR) + "/tests/game/vehicles/engine_presets.json");
	std::string line;
	Fields* current = nullptr;
	while (std::getline(in, line))
	{
		// Lines without a quoted key, such as a lone brace, carry nothing and are skipped.
		const std::size_t open = line.find('"');
		if (open == std::string::npos)
			continue;
		const std::size_t close = line.find('"', open + 1);
		const std::string key = line.substr(open + 1, close - open - 1);
		std::string value = line.substr(line.find(':', close) + 1);
		// A value with a brace opens a new object. Inside the outermost one its key is the preset
		// number, which stoi must be able to read.
		if (value.find('{') != std::string::npos)
		{
			// The pointer stays valid while more presets are added, because std::map does not move
			// its elements.
			current = &presets[std::stoi(key)];
			continue;
		}
		// With the punctuation blanked, a single number and a list read alike: "[10, 20]," becomes
		// two numbers, "5," one.
		for (char& c : value)
			if (c == '[' || c == ']' || c == ',')
				c = ' ';
		std::istringstream numbers(value);
		std::vector<double> list;
		for (double v = 0.0; numbers >> v;)
			list.push_back(v);
		if (current != nullptr)
			(*current)[key] = list;
	}
	return presets;
}

// Taking the array by reference keeps its length, so the list has exactly as many entries as the
// field and a size mismatch shows up.
template <typename T, std::size_t N>
std::vector<double> listOf(const T (&values)[N])
{
	return std::vector<double>(std::begin(values), std::end(values));
}

void addLayers(Fields& f, const std::string& name, const CarSoundsDesc::SLayerSet& set)
{
	f[name + ".layerCount"] = {double(set.layerCount)};
	f[name + ".soundIds"] = listOf(set.soundIds);
	f[name + ".volume"] = {set.volume};
	f[name + ".recordedRpm"] = listOf(set.recordedRpm);
	f[name + ".startRpm"] = listOf(set.startRpm);
	f[name + ".endRpm"] = listOf(set.endRpm);
}

Fields fieldsOf(const Vehicle& v, const CarSoundsDesc& d)
{
	// Keys with the vehicle prefix are what the preset leaves on the vehicle; the others come from
	// the description given to the model. The spelling must match the golden file, and a field
	// added here needs a line in every preset there, since the number of keys is compared too.
	Fields f;
	f["vehicle.maxRpm"] = {double(v.maxRpm)};
	f["vehicle.startRpm"] = {double(v.startRpm)};
	f["vehicle.idleRpm"] = {double(v.idleRpm)};
	f["vehicle.rpmSpan"] = {double(v.rpmSpan)};
	f["vehicle.loadFlag"] = {double(v.loadFlag)};
	f["maxRpm"] = {double(d.maxRpm)};
	f["initialRpm"] = {double(d.initialRpm)};
	f["initialThrottle"] = {double(d.initialThrottle)};
	f["initialGear"] = {double(d.initialGear)};
	f["excludedGears"] = {double(d.excludedGearA), double(d.excludedGearB)};
	addLayers(f, "onLoad", d.onLoad);
	addLayers(f, "offLoad", d.offLoad);
	f["band.enabled"] = {double(d.band.enabled)};
	f["band.silentWithThrottle"] = {double(d.band.silentWithThrottle)};
	f["band.pitchFollowsRpm"] = {double(d.band.pitchFollowsRpm)};
	f["band.soundId"] = {double(d.band.soundId)};
	f["band.volume"] = {d.band.volume};
	f["band.pitchRpm"] = {double(d.band.pitchRpm)};
	f["band.fullRpm"] = {double(d.band.fullRpm)};
	f["band.startRpm"] = {double(d.band.startRpm)};
	f["band.endRpm"] = {double(d.band.endRpm)};
	f["trigger.enabled"] = {double(d.trigger.enabled)};
	f["trigger.soundId"] = {double(d.trigger.soundId)};
	f["trigger.volume"] = {d.trigger.volume};
	f["gearSound.enabled"] = {double(d.gearSound.enabled)};
	f["gearSound.soundId"] = {double(d.gearSound.soundId)};
	f["gearSound.volume"] = {d.gearSound.volume};
	f["speedSounds.enabled"] = {double(d.speedSounds.enabled)};
	f["speedSounds.soundA"] = {double(d.speedSounds.soundA)};
	f["speedSounds.soundB"] = {double(d.speedSounds.soundB)};
	f["filterEnabled"] = {double(d.filterEnabled)};
	f["filterCutoff"] = {d.filterCutoff};
	return f;
}

//! A vehicle with its engine-sound model and input, as the construction leaves it.
struct SoundVehicle : DriveTestVehicle
{
	SoundVehicle()
	{
		carSounds = new CarSounds();
		carSoundsInput = new CarSoundsInput();
	}
	//! The player's engine running: the preset, command 1, the start done.
	void run(int preset = 1, float topKmh = 120.0f)
	{
		// A failed ASSERT returns from the function it stands in, which therefore has to return
		// void.
		ASSERT_TRUE(setupEnginePreset(preset));
		maxSpeedKmh = topKmh;
		engineSoundCommand = 1;
	}
	const CarSoundsInput& sent() const { return carSounds->getLastInput(); }
};
} // namespace

TEST(VehicleEnginePresets, EachPresetHandsTheModelTheDescriptionOfItsTables)
{
	const std::map<int, Fields> golden = readGolden();
	ASSERT_EQ(golden.size(), 12u) << "the golden file has the twelve presets";
	for (const auto& [preset, expected] : golden)
	{
		SoundVehicle v;
		ASSERT_TRUE(v.setupEnginePreset(preset)) << preset;
		ASSERT_TRUE(v.carSounds->isInitialised()) << preset;
		EXPECT_FLOAT_EQ(v.gearShown, 1.0f) << preset;
		const Fields actual = fieldsOf(v, v.carSounds->getDescription());
		for (const auto& [key, values] : expected)
		{
			const auto found = actual.find(key);
			ASSERT_NE(found, actual.end()) << "preset " << preset << ": " << key;
			ASSERT_EQ(found->second.size(), values.size()) << "preset " << preset << ": " << key;
			for (std::size_t i = 0; i < values.size(); ++i)
				EXPECT_NEAR(found->second[i], values[i], 1e-6) << "preset " << preset << ": " << key << "[" << i << "]";
		}
		// The loop above goes through the golden keys only; equal sizes also rule out a field here
		// that the golden file lacks.
		EXPECT_EQ(actual.size(), expected.size()) << "preset " << preset << ": the golden file names every field";
	}
}

TEST(VehicleEnginePresets, NineAndNumbersOutsideTheRangeLeaveTheEngineSilent)
{
	// -1 and 13 lie on either side of the range, 9 is a gap within it.
	for (const int preset : {9, -1, 13})
	{
		SoundVehicle v;
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_FALSE(v.setupEnginePreset(preset)) << preset;
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << preset << "\n" << log.text();
		EXPECT_FALSE(v.carSounds->isInitialised()) << preset;
		// Running it hands the model nothing.
		v.maxSpeedKmh = 120.0f;
		// Set by hand, since run() asserts that the preset was accepted. The vehicle asks for
		// command 1, yet the model's last input must still hold 0.
		v.engineSoundCommand = 1;
		v.updateEngineSound();
		EXPECT_EQ(v.sent().command, 0) << preset;
	}
}

TEST(VehicleEngineSound, TheRpmRunsFromIdleOverTheSpanWithTheEngineSpeed)
{
	struct Case
	{
		int preset;
		float engineSpeed, topKmh;
		int rpm;
	} cases[] = {
		{1, 90.0f, 120.0f, 4000}, // 1000 + 90 / 120 x 4000
		{1, 0.0f, 120.0f, 1000},
		{4, 60.0f, 120.0f, 8000},
		{8, 150.0f, 150.0f, 3500}, // above the top of the range: the model clamps it
		{1, 90.0f, 0.0f, 1000},   // no top speed: idle, not a division by zero
		{1, std::numeric_limits<float>::quiet_NaN(), 120.0f, 1000},
	};
	for (const Case& c : cases)
	{
		SoundVehicle v;
		v.run(c.preset, c.topKmh);
		// With no top speed or a NaN engine speed the quotient is unusable, and converting NaN to
		// an integer is undefined, so both have to fall back to idle.
		v.engineSpeed = c.engineSpeed;
		v.gear = 3;
		v.updateEngineSound();
		const CarSoundsInput& in = v.sent();
		EXPECT_EQ(in.command, 1) << c.preset << " at " << c.engineSpeed;
		EXPECT_EQ(in.rpm, c.rpm) << c.preset << " at " << c.engineSpeed;
		EXPECT_EQ(in.speedValue, c.rpm);
		EXPECT_EQ(in.speedRpm, c.rpm);
		EXPECT_EQ(in.gear, 3);
		EXPECT_FLOAT_EQ(in.volume, 1.0f);
		// The update overwrites the startRpm the preset had set, so the preset's own value can be
		// read only before the first update.
		EXPECT_EQ(v.startRpm, c.rpm) << "the vehicle keeps the rpm it sent";
	}
}

TEST(VehicleEngineSound, OnLoadOnlyWhenMovingTheWayTheDriveStatePulls)
{
	struct Case
	{
		std::int32_t moveDirection;
		std::uint32_t driveState;
		// Direction 1 goes with kDriveForward and 3 with kDriveReverse. Directions 0 and 2 give no
		// load even with a drive state set, nor does direction 1 without one.
		int load;
	} cases[] = {
		{1, Vehicle::kDriveForward, 1},
		{3, Vehicle::kDriveReverse, 1},
		{1, Vehicle::kDriveReverse, 0}, // braking against forward motion
		{3, Vehicle::kDriveForward, 0},
		{0, Vehicle::kDriveForward, 0},
		{2, Vehicle::kDriveForward, 0},
		{1, 0, 0},
	};
	for (const Case& c : cases)
	{
		// A new vehicle for each case: on one already updated, a change of load could be hidden by
		// the hold.
		SoundVehicle v;
		v.run();
		v.engineSpeed = 30.0f;
		v.moveDirection = c.moveDirection;
		v.vehicleFlags = c.driveState;
		v.updateEngineSound();
		EXPECT_EQ(v.sent().throttle, c.load) << "direction " << c.moveDirection << ", state " << c.driveState;
	}
}

TEST(VehicleEngineSound, TheStartingUpdateTriggersOffLoadAndAChangeOfLoadHoldsTenUpdates)
{
	SoundVehicle v;
	v.run();
	// The vehicle is already moving and pulling, which would otherwise read as on-load, so the 0
	// below comes from the start alone.
	v.engineStarting = 1;
	v.moveDirection = 1;
	v.vehicleFlags = Vehicle::kDriveForward;
	v.updateEngineSound();
	EXPECT_EQ(v.sent().trigger, 1);
	EXPECT_EQ(v.sent().throttle, 0) << "the start sends off-load";
	EXPECT_EQ(v.sent().rpm, 1000);
	EXPECT_EQ(v.engineStarting, 0);

	// The start cleared, the next update pulls; the released pedal shows only after the hold.
	v.updateEngineSound();
	// The load changes at once here, so the off-load of the start does not begin a hold.
	EXPECT_EQ(v.sent().trigger, 0);
	EXPECT_EQ(v.sent().throttle, 1);
	v.vehicleFlags = 0;
	std::vector<int> loads;
	// The pulling update above was the first on-load one; nine more make ten, and the tenth pass
	// of this loop is the first to show the released pedal.
	for (int i = 0; i < 10; ++i)
	{
		v.updateEngineSound();
		loads.push_back(v.sent().throttle);
	}
	EXPECT_EQ(loads, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 0})) << "on-load held 10 updates in all";

	// A gear change reads as off-load for one update, and the hold keeps it.
	v.vehicleFlags = Vehicle::kDriveForward;
	// Off-load has been sent once, so nine of these updates still hold it and the tenth turns
	// on-load.
	for (int i = 0; i < 10; ++i)
		v.updateEngineSound();
	ASSERT_EQ(v.sent().throttle, 1);
	// Nine more bring on-load to ten updates and use up its hold; with fewer, the shift below
	// would stay hidden.
	for (int i = 0; i < 9; ++i)
		v.updateEngineSound();
	v.gear = 2;
	v.updateEngineSound();
	EXPECT_EQ(v.sent().throttle, 0) << "the shift";
	v.updateEngineSound();
	EXPECT_EQ(v.sent().throttle, 0) << "held though pulling again";
}

TEST(VehicleEngineSound, AnEngineWithoutGearSoundIsAlwaysOnLoadAfterTheStart)
{
	for (const int metatype : {58, 59, 96, 184})
		EXPECT_TRUE(Vehicle::isGearlessMetatype(metatype)) << metatype;
	SoundVehicle v;
	v.run();
	// The flag is set directly, so this part does not depend on the metatypes checked above.
	v.hasGearSound = 0;
	v.engineStarting = 1;
	v.updateEngineSound();
	EXPECT_EQ(v.sent().throttle, 0) << "the start";
	for (int i = 0; i < 3; ++i)
	{
		// Neither a direction nor a drive state was set, which with gears would read as off-load.
		v.updateEngineSound();
		EXPECT_EQ(v.sent().throttle, 1) << "coasting and still on-load";
	}
}

TEST(VehicleEngineSound, StoppingSendsTheStopCommandOnceAndStopDrivingIdles)
{
	SoundVehicle v;
	v.run();
	v.engineSpeed = 60.0f;
	v.updateEngineSound();
	v.stopEngineSound(false);
	EXPECT_EQ(v.sent().command, 2);
	EXPECT_EQ(v.engineSoundCommand, 0);

	// The stop left the command at 0, so the engine has to be put back to running before
	// stopDriving is tried.
	v.engineSoundCommand = 1;
	v.moveDirection = 1;
	v.drift = 0.5f;
	v.vehicleFlags = Vehicle::kDriveForward | Vehicle::kDriveBrake;
	// Sends an update of its own. The engine speed is still 60, which would give 1000 + 60 / 120 x
	// 4000 = 3000 rpm, so the 1000 below shows it was zeroed first. Of the drive bits, forward is
	// cleared and brake stays.
	v.stopDriving();
	EXPECT_EQ(v.sent().command, 1);
	EXPECT_EQ(v.sent().rpm, 1000) << "the engine speed goes to 0";
	EXPECT_EQ(v.sent().throttle, 0);
	EXPECT_FLOAT_EQ(v.drift, 0.0f);
	EXPECT_EQ(v.vehicleFlags, Vehicle::kDriveBrake);
}

TEST(VehicleEngineSound, TheModelsOperationsAreTheSoundManagersUntilReset)
{
	Vehicle::setupSoundCallbacks();
	const CarSoundOps& ops = CarSounds::ops();
	EXPECT_EQ(ops.isPlaying, &SoundManager::carIsSlotPlaying);
	EXPECT_EQ(ops.play, &SoundManager::carPlay);
	EXPECT_EQ(ops.stop, &SoundManager::carStopSlot);
	EXPECT_EQ(ops.setPitch, &SoundManager::carSetPitch);
	EXPECT_EQ(ops.setVolume, &SoundManager::carSetVolume);
	// The operations are shared by all models, so they are put back before other tests run theirs.
	Vehicle::resetSoundCallbacks();
	CarSoundOps defaults;
	// Fills a separate table with the defaults, to compare with what the reset left in the shared
	// one.
	CarSounds::setDefaultOps(defaults);
	EXPECT_EQ(CarSounds::ops().play, defaults.play);
	EXPECT_EQ(CarSounds::ops().isPlaying, defaults.isPlaying);
}

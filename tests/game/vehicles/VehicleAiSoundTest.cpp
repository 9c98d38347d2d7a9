// The sounds a vehicle plays through the real sound manager over sox-made tones: the two-sample
// engine of a computer driver, the radio memory, the fire sound on stopping, the signal loop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/ControlHandlers/CCarControlHandler.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "IO/Audio/SoundEmitter.h"
#include "IO/Audio/SoundManager.h"
#include "aurix/engine/AurixEngineInternal.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/ios/AurixIphone.h"
#include "fixtures/RequiredTools.h"
#include "game/audio/SoundTestSupport.h"
#include "game/vehicles/VehicleDriveFixture.h"

namespace
{
constexpr int kLow = 125;
constexpr int kHigh = 126;
constexpr int kSignal = 115;
constexpr int kFire = 288;
constexpr int kSkid = 282;
// Ids run from 0 to 299, which leaves room for the highest one used here, 288.
constexpr int kSoundCount = 300;

//! The id of a sound is its place in the table; the first name, with a "/", is no sound.
std::vector<std::string> tableNames()
{
	std::vector<std::string> names{"dir/first.wav"};
	// Starting at 1 behind the first name keeps index and id equal: sfx_125.wav lands at index
	// 125.
	for (int id = 1; id < kSoundCount; ++id)
	{
		char name[32];
		std::snprintf(name, sizeof(name), "sfx_%03d.wav", id);
		names.push_back(name);
	}
	return names;
}

// Must build names with the same pattern as tableNames, or the rig's files would not match the
// table.
std::string fileOf(int id)
{
	char name[32];
	std::snprintf(name, sizeof(name), "sfx_%03d.wav", id);
	return name;
}

// Each test sets the fields of a vehicle, advances it with frame() or calls its sound methods
// directly, and then looks at the slots the vehicle holds, the manager's emitters and the fades
// inside the audio engine. A slot of -1 in the vehicle means that it holds no such sound.
class VehicleAiSoundTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(haveTools({"sox"}));
		ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
		sounds = SoundManager::getInstance();
		sounds->loadSounds();
		gPerformanceProfile.switches[0] = true;
		Player::currentPlayer = &player;
		car.aiEngineSoundLow = kLow;
		car.aiEngineSoundHigh = kHigh;
		car.maxSpeed = 30.0f;
		// A plain level object that is not the current player is enough to count as a computer
		// driver.
		car.setDriver(&computer);
	}
	void TearDown() override
	{
		car.setDriver(nullptr);
		other.setDriver(nullptr);
		player.vehicle = nullptr;
		// These globals outlive the test, so the values from before it are put back.
		Player::currentPlayer = playerBefore;
		gPerformanceProfile.switches[0] = switchBefore;
		CCarControlHandler::radioOn = radioBefore;
	}
	// One game frame: the vehicle sets its sounds first, then the engine advances by the same time
	// (in seconds), then the manager updates.
	void frame(int ms)
	{
		car.updateAIEngineSound({10.0f, 20.0f, 0.0f}, ms);
		rig.tick(ms / 1000.0);
		sounds->Update(ms);
	}
	SoundEmitter* emitter(int id, int slot) const { return slot < 0 ? nullptr : sounds->getSlot(id, slot); }
	//! The engine's fade of the emitter's play or stop, in seconds; -1 without one.
	float stateFade(int id, int slot) const
	{
		// The manager's emitter only holds a handle; the fade is read from the engine's own object
		// behind it.
		SoundEmitter* e = emitter(id, slot);
		aurix::EmitterObj* object = e != nullptr ? aurix::AurixEngine::GetInternal()->FindEmitter(e->emitterHandle) : nullptr;
		return object != nullptr ? object->GetStateFade().duration : -1.0f;
	}

	soundtest::SoundRig rig{tableNames(),
		{{fileOf(kLow), 20.0}, {fileOf(kHigh), 20.0}, {fileOf(kSignal), 20.0}, {fileOf(kFire), 20.0}, {fileOf(kSkid), 20.0}}};
	SoundManager* sounds = nullptr;
	Player player;
	// The three "before" values are taken while the fixture is constructed, ahead of SetUp, which
	// overwrites the player and the switch.
	Player* playerBefore = Player::currentPlayer;
	bool switchBefore = gPerformanceProfile.switches[0];
	bool radioBefore = CCarControlHandler::radioOn;
	LevelObject computer;
	DriveTestVehicle car;
	DriveTestVehicle other;
};
} // namespace

// Expected pitch is 0.7 + level x shape. The level rises to 0.3 at speed 3, then by 1.0 more up to
// 35 % of the top speed: with 30 that is 10.5, so 6.75 gives 0.3 + 0.5. The cycle counts down from
// 8000; from 1600 on the shape is a sine climbing from 0, which at cycle 0 reaches sin(1600 / 3500
// x pi / 2) = 0.658, the value at 8000, so the wrap makes no jump.
TEST(VehicleAiEnginePitch, TheLevelFollowsTheSpeedAndTheShapeTheEightSecondCycle)
{
	const float pi = 3.14159265f;
	struct Case
	{
		float speed, maxSpeed;
		int cycle;
		float pitch;
	} cases[] = {
		{3.0f, 30.0f, 8000, 0.3f * 0.6579387f + 0.7f}, // the cycle's start
		{3.0f, 30.0f, 1601, 0.3f * 1.0f + 0.7f},       // just before the gear change: the top
		{3.0f, 30.0f, 1600, 0.7f},                     // the gear change: factor 0
		{3.0f, 30.0f, 800, 0.3f * std::sin(800.0f / 3500.0f * pi / 2.0f) + 0.7f}, // climbing back
		{3.0f, 30.0f, 0, 0.3f * 0.6579387f + 0.7f},
		{1.5f, 30.0f, 1601, 0.15f + 0.7f},
		{0.0f, 30.0f, 1601, 0.7f},
		{6.75f, 30.0f, 1601, 0.5f + 0.3f + 0.7f}, // half way from 3 to 35 % of the top speed
		{50.0f, 30.0f, 1601, 1.3f + 0.7f},
		{50.0f, 5.0f, 1601, 1.3f + 0.7f}, // a top speed below the cross-fade: full level, no division by 0
	};
	for (const Case& c : cases)
		EXPECT_NEAR(Vehicle::aiEnginePitch(c.speed, c.maxSpeed, c.cycle), c.pitch, 1e-4f)
			<< "speed " << c.speed << " at " << c.cycle;
}

// The cross-fade ratio r is speed / 3, the high sound's share; the low one gets 1 - r.
TEST_F(VehicleAiSoundTest, AtSpeedThreeOnlyTheHighSoundPlaysAndFadesInOverTwoSeconds)
{
	car.speed = 3.0f;
	const float v = sounds->getEffectsVolume();
	std::vector<float> volumes;
	for (int i = 0; i < 5; ++i)
	{
		// The first frame starts the sound at volume 0 and each later one adds 500 / 2000 of the
		// full volume, so the fifth reaches it.
		frame(500);
		ASSERT_EQ(car.aiEngineSlotLow, -1) << "r = 1 has no low sound";
		ASSERT_NE(emitter(kHigh, car.aiEngineSlotHigh), nullptr);
		volumes.push_back(emitter(kHigh, car.aiEngineSlotHigh)->volume);
	}
	const std::vector<float> expected = {0.0f, 0.25f * v, 0.5f * v, 0.75f * v, v};
	for (std::size_t i = 0; i < expected.size(); ++i)
		EXPECT_NEAR(volumes[i], expected[i], 1e-5f) << "frame " << i;

	// Slower: both play, cross-faded by speed.
	car.speed = 1.5f;
	// r = 1.5 / 3 = 0.5. The two seconds of fade-in are over, so the low sound comes in at its
	// half share at once.
	frame(500);
	ASSERT_NE(emitter(kLow, car.aiEngineSlotLow), nullptr);
	EXPECT_NEAR(emitter(kLow, car.aiEngineSlotLow)->volume, 0.5f * v, 1e-5f);
	EXPECT_NEAR(emitter(kHigh, car.aiEngineSlotHigh)->volume, 0.5f * v, 1e-5f);
	// Standing: only the low one.
	car.speed = 0.0f;
	frame(500);
	EXPECT_EQ(car.aiEngineSlotHigh, -1);
	EXPECT_NEAR(emitter(kLow, car.aiEngineSlotLow)->volume, v, 1e-5f);
}

TEST_F(VehicleAiSoundTest, ThePlayerSeatedInAVehicleFadesTheOthersOutOverHalfASecond)
{
	car.speed = 1.5f;
	frame(33);
	// The update below sets the vehicle's slots to -1, so they are saved here to find the fading
	// emitters afterwards.
	const int low = car.aiEngineSlotLow;
	const int high = car.aiEngineSlotHigh;
	ASSERT_NE(low, -1);
	ASSERT_NE(high, -1);
	player.vehicle = &other;
	player.flags |= Character::kDriverFlag;
	// Called without the rest of frame(), so the fades are read as the stop has just set them.
	car.updateAIEngineSound({10.0f, 20.0f, 0.0f}, 33);
	EXPECT_EQ(car.aiEngineSlotLow, -1);
	EXPECT_EQ(car.aiEngineSlotHigh, -1);
	EXPECT_EQ(car.aiEngineCycle, 0);
	EXPECT_FLOAT_EQ(stateFade(kLow, low), 0.5f);
	EXPECT_FLOAT_EQ(stateFade(kHigh, high), 0.5f);
}

TEST_F(VehicleAiSoundTest, NothingStartsWithoutTheProfilesFirstSwitchOrWithoutAComputerDriver)
{
	car.speed = 1.5f;
	gPerformanceProfile.switches[0] = false;
	frame(33);
	EXPECT_EQ(car.aiEngineSlotLow, -1);
	EXPECT_EQ(car.aiEngineSlotHigh, -1);
	EXPECT_FALSE(sounds->isSoundPlaying(kLow));

	gPerformanceProfile.switches[0] = true;
	car.setDriver(&player);
	frame(33);
	EXPECT_EQ(car.aiEngineSlotHigh, -1) << "the player's own driving is the engine model's";
	car.setDriver(&computer);
	// One missing sound of the pair is enough to keep the other from starting too.
	car.aiEngineSoundHigh = -1; // a choice outside 0..13
	frame(33);
	EXPECT_EQ(car.aiEngineSlotLow, -1);
}

TEST_F(VehicleAiSoundTest, TheRadioPlaysTheTemplateStationFirstThenTheOneLeftPlaying)
{
	CCarControlHandler::radioOn = true;
	car.setDriver(&player);
	car.initialRadioStation = 2;
	car.startRadio();
	EXPECT_EQ(sounds->getRadioStation(), 2);
	EXPECT_NE(car.vehicleFlags & Vehicle::kRadioStarted, 0u);
	// The player tunes to station 1, skids, then leaves: the radio and the tyres stop.
	sounds->stopRadio();
	// Tuned through the manager, behind the vehicle's back: stopEngineSound has to read the
	// station from there to remember it.
	sounds->startRadio(1);
	const int skid = sounds->playSound(kSkid, nullptr, true, 1.0f, 0, false, 1.0f, nullptr);
	ASSERT_NE(skid, -1);
	car.tyreSound2 = 1;
	car.stopEngineSound(false);
	EXPECT_EQ(sounds->getFlags() & SoundManager::ESMF_RADIO_ON, 0u);
	EXPECT_EQ(car.radioStation, 1);
	EXPECT_NE(emitter(kSkid, skid)->state, SoundEmitter::ESES_PLAYING);
	EXPECT_EQ(car.tyreSound2, 0);
	// Leaves the manager on station 0, so the 1 expected below can only come from the vehicle's
	// memory.
	sounds->startRadio(0);
	sounds->stopRadio();
	car.startRadio();
	EXPECT_EQ(sounds->getRadioStation(), 1) << "the remembered station";

	// With the switch off nothing plays, and a fresh vehicle stays unstarted.
	sounds->stopRadio();
	CCarControlHandler::radioOn = false;
	other.initialRadioStation = 3;
	other.startRadio();
	EXPECT_EQ(sounds->getFlags() & SoundManager::ESMF_RADIO_ON, 0u);
	EXPECT_EQ(other.vehicleFlags & Vehicle::kRadioStarted, 0u);
}

TEST_F(VehicleAiSoundTest, StoppingTheEngineKeepsTheFireUnlessAskedAndFadesAComputersEngine)
{
	car.speed = 3.0f;
	frame(33);
	const int high = car.aiEngineSlotHigh;
	ASSERT_NE(high, -1);
	// The fire is started by hand and entered in the vehicle's fields, as stopEngineSound finds it
	// through them.
	car.fireSoundSlot = sounds->playSound(kFire, nullptr, true, 1.0f, 0, false, 1.0f, nullptr);
	car.fireSoundPlaying = 1;
	ASSERT_NE(car.fireSoundSlot, -1);
	const int fire = car.fireSoundSlot;

	car.stopEngineSound(false);
	EXPECT_EQ(car.aiEngineSlotHigh, -1);
	EXPECT_FLOAT_EQ(stateFade(kHigh, high), 1.0f) << "a computer's engine fades over a second";
	EXPECT_EQ(car.fireSoundSlot, fire);
	EXPECT_TRUE(sounds->isSoundSlotPlaying(kFire, fire));

	// The argument decides about the fire: false above left its slot alone, true stops it and
	// clears both fields.
	car.stopEngineSound(true);
	EXPECT_EQ(car.fireSoundSlot, -1);
	EXPECT_EQ(car.fireSoundPlaying, 0);
	EXPECT_NE(emitter(kFire, fire)->state, SoundEmitter::ESES_PLAYING);
}

TEST_F(VehicleAiSoundTest, TheSignalLoopFadesInWithItsEventAndFadesOutWhenCleared)
{
	// Property 70 switches the signal; the sound itself follows at the next updateSignalSound.
	car.setProperty(70, 1);
	car.updateSignalSound();
	const int slot = car.loopSoundSlot;
	ASSERT_NE(slot, -1);
	EXPECT_TRUE(sounds->isSoundSlotPlaying(kSignal, slot));
	// The engine gets a tick to take up the play before its fade is read.
	rig.tick();
	EXPECT_FLOAT_EQ(stateFade(kSignal, slot), 2.0f);
	car.updateSignalSound();
	EXPECT_EQ(car.loopSoundSlot, slot) << "it plays on";

	car.setProperty(70, 0);
	car.updateSignalSound();
	EXPECT_EQ(car.loopSoundSlot, -1);
	// The vehicle gives up its slot at once, while the emitter is still stopping through its
	// two-second fade.
	EXPECT_EQ(emitter(kSignal, slot)->state, SoundEmitter::ESES_STOPPING);
	EXPECT_FLOAT_EQ(stateFade(kSignal, slot), 2.0f);

	// stopLoopSound clears the signal too.
	car.setProperty(70, 1);
	car.updateSignalSound();
	// The flag has to go with the sound, or the next updateSignalSound would find the signal still
	// set.
	car.stopLoopSound();
	EXPECT_EQ(car.loopSoundSlot, -1);
	EXPECT_EQ(car.vehicleFlags & Vehicle::kSignal, 0u);
}

// The engine sound through the sound manager's vehicle operations: its layers take emitter slots
// of their own sounds, at the percentage times the effects group's gain.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Vehicles/Vehicle.h"
#include "IO/Audio/CarSounds.h"
#include "IO/Audio/SoundEmitter.h"
#include "IO/Audio/SoundManager.h"
#include "fixtures/RequiredTools.h"
#include "game/audio/SoundTestSupport.h"

namespace carsoundsmanagertest
{
constexpr int kLayers = 3;

std::vector<std::string> tableNames()
{
	std::vector<std::string> names{"dir/first.wav"};
	for (int i = 0; i < kLayers; ++i)
		names.push_back("sfx_engine_" + std::to_string(i) + ".wav");
	return names;
}

class CarSoundsManager : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(haveTools({"sox"}));
		ASSERT_TRUE(rig.ready()) << "sox could not make the sound files";
		sounds = SoundManager::getInstance();
		sounds->loadSounds();
		// The game's wiring of the engine sound to the sound manager.
		Vehicle::setupSoundCallbacks();
	}
	void TearDown() override { CarSounds::shutdown(); }

	soundtest::SoundRig rig{tableNames(),
							{{"sfx_engine_0.wav", 0.5}, {"sfx_engine_1.wav", 0.5}, {"sfx_engine_2.wav", 0.5}}};
	SoundManager* sounds = nullptr;
};

TEST_F(CarSoundsManager, TheLayersPlayInTheirOwnSlotsAtTheEffectsGain)
{
	sounds->setEffectsVolume(0.5f);
	CarSoundsDesc desc;
	desc.maxRpm = 6000;
	desc.initialThrottle = 1;
	desc.onLoad.layerCount = kLayers;
	desc.onLoad.volume = 80.0f;
	for (int i = 0; i < kLayers; ++i)
	{
		desc.onLoad.soundIds[i] = sounds->getBase() + i;
		desc.onLoad.startRpm[i] = 2000 * i;
		desc.onLoad.endRpm[i] = 2000 * i + 2400;
		desc.onLoad.recordedRpm[i] = 2000 * i + 1000;
	}
	CarSounds engine;
	engine.init(desc);
	CarSoundsInput input;
	input.command = 1;
	input.rpm = 1000;
	input.throttle = 1;
	input.volume = 1.0f;
	for (int i = 0; i < 6; ++i)
	{
		engine.update(input);
		rig.tick();
		sounds->Update(33.0);
	}
	SoundEmitter* low = sounds->getSlot(sounds->getBase(), 0);
	ASSERT_NE(low, nullptr);
	EXPECT_TRUE(SoundManager::carIsSlotPlaying(sounds->getBase(), 0));
	EXPECT_FLOAT_EQ(low->volume, 80.0f * 0.01f * 0.5f);
	EXPECT_FALSE(SoundManager::carIsSlotPlaying(sounds->getBase() + 1, 0)) << "1000 lies below the second layer";

	// Up the range the first layer stops and the second takes a slot of its own sound.
	input.rpm = 2200;
	engine.update(input);
	input.rpm = 3000;
	engine.update(input);
	rig.tick();
	sounds->Update(33.0);
	EXPECT_TRUE(SoundManager::carIsSlotPlaying(sounds->getBase() + 1, 0));
	ASSERT_NE(sounds->getSlot(sounds->getBase() + 1, 0), nullptr);
	EXPECT_FLOAT_EQ(sounds->getSlot(sounds->getBase() + 1, 0)->volume, 80.0f * 0.01f * 0.5f);

	input.command = 2;
	engine.update(input);
	for (int i = 0; i < 5; ++i)
	{
		rig.tick();
		sounds->Update(33.0);
	}
	for (int i = 0; i < kLayers; ++i)
		EXPECT_FALSE(SoundManager::carIsSlotPlaying(sounds->getBase() + i, 0)) << i;
}
} // namespace carsoundsmanagertest

#ifndef TESTS_GAME_LEVEL_LEVELFIXTURE_H
#define TESTS_GAME_LEVEL_LEVELFIXTURE_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Game/Performance/PerformanceProfile.h"
#include "brix/Fs.h"
#include "fixtures/StubDevice.h"

//! A device over the null driver and the game's scene manager whose file system reads one data
//! folder, as the level sees the device of a run.
class LevelDevice : public StubDevice
{
public:
	explicit LevelDevice(const std::string& dataDir);
	brix::Fs Roots;
};

//! An application over a level device, every switch the loader reads at its start value and
//! nothing counted once per run yet; the level is torn down after each test.
class LevelTest : public ::testing::Test
{
protected:
	//! The folder the device reads; the pack's by default.
	virtual std::string dataDir() const;
	void SetUp() override;
	void TearDown() override;

	//! Calls the steps from 0 until one answers 16; answers how many calls that took.
	int loadLevel(int& progress);
	//! Every step loadLevel called, in order, since the test began.
	std::vector<int> stepsRun;

	Application* app = nullptr;
	LevelDevice* device = nullptr;

private:
	PerformanceProfile savedProfile;
};

#endif

#ifndef TESTS_GAME_STARTUP_APPTESTFIXTURE_H
#define TESTS_GAME_STARTUP_APPTESTFIXTURE_H

#include <cstdint>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "fixtures/RecordingDriver.h"
#include "fixtures/StubDevice.h"
#include "game/support/RecordedCalls.h"
#include "game/support/RecordedMenuSteps.h"
#include "lumora/IDevice.h"
#include "lumora/os/CTimer.h"

// The device timer, stepped by the test: real and game time move together.
class SteppedTimer : public lumora::CTimer
{
public:
	std::uint32_t getRealTime() const override { return Now; }
	std::uint32_t getTime() const override { return Now; }
	std::uint32_t Now = 10000;
};

// A device with a recording driver (480 x 320), a stepped timer and the engine file system over the
// application's roots, as the real device makes it; it runs nothing.
class StartupTestDevice : public StubDevice
{
public:
	explicit StartupTestDevice(brix::Fs& roots);

	//! Gives the device the scene manager the engine factory makes, as the real device does.
	void createSceneThroughFactory();

	SteppedTimer* Clock;
	RecordingDriver* Driver;
};

class StartupTestApplication : public Application
{
public:
	StartupTestApplication() = default;
};

//! An application over the test device, with every process-wide flag of the shell, the movie, the
//! bridge and the stand-ins back at its start value before and after each test.
class AppTest : public ::testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	static void ResetEverything();
	static void ClearStates();

	//! Advances the device clock, then runs one tick; answers the swaps in that tick.
	int Tick(std::uint32_t advanceMs);
	//! Ticks until the late start-up has run (the logo hold included); false when it never does.
	bool TickUntilLateInit(int maxTicks = 2000);
	//! A touch on the phone's first touch pad (the multi-touch handler feeds the slots from it).
	void Touch(short x, short y);

	RecordedCalls calls;
	RecordedMenuSteps menuSteps;
	StartupTestApplication* app = nullptr;
	StartupTestDevice* device = nullptr;
};

#endif

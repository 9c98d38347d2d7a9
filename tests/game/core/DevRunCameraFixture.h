#ifndef TESTS_GAME_CORE_DEVRUNCAMERAFIXTURE_H
#define TESTS_GAME_CORE_DEVRUNCAMERAFIXTURE_H

#include <string>

#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Dev/DevRun.h"
#include "fixtures/TempDir.h"
#include "lumora/scene/CCameraSceneNode.h"

//! The dev run on a camera of its own, as the camera manager answers it without a device, and a
//! tick the test sets.
class DevRunCameraFixture : public ::testing::Test
{
protected:
	void SetUp() override
	{
		node = new lumora::scene::CCameraSceneNode(-1, lumora::core::vector3df(0, 0, 0), lumora::core::vector3df(0, 10, 0));
		CameraManager::getInstance()->camera = node;
		DevRun::getInstance().setTickSource(&currentTick);
	}
	void TearDown() override
	{
		DevRun::getInstance().reset();
		DevRun::getInstance().setTickSource(nullptr);
		CameraManager::destroyInstance();
		node->drop();
	}
	//! Writes the script as the named file and configures the run with it.
	bool configure(const std::string& script, std::string& error, const char* name)
	{
		EXPECT_TRUE(dir.write(name, script));
		return DevRun::getInstance().configure(dir.file(name), "", error);
	}
	void frame(int tick)
	{
		sTick = tick;
		DevRun::getInstance().beginWorldFrame();
	}

	TempDir dir;
	lumora::scene::CCameraSceneNode* node = nullptr;

private:
	static int currentTick() { return sTick; }
	inline static int sTick = 0;
};

#endif

#include <string>

#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Dev/DevRun.h"
#include "fixtures/TempDir.h"
#include "lumora/scene/CCameraSceneNode.h"

namespace
{
int gTick = 0;

int testTick()
{
	return gTick;
}

// The run on a camera of its own, as the camera manager answers it without a device.
class DevRunCamera : public ::testing::Test
{
protected:
	void SetUp() override
	{
		node = new lumora::scene::CCameraSceneNode(-1, lumora::core::vector3df(0, 0, 0), lumora::core::vector3df(0, 10, 0));
		CameraManager::getInstance()->camera = node;
		DevRun::getInstance().setTickSource(&testTick);
	}
	void TearDown() override
	{
		DevRun::getInstance().reset();
		DevRun::getInstance().setTickSource(nullptr);
		CameraManager::destroyInstance();
		node->drop();
	}
	bool configure(const std::string& script)
	{
		EXPECT_TRUE(dir.write("look.txt", script));
		std::string error;
		return DevRun::getInstance().configure(dir.file("look.txt"), "", error);
	}
	void frame(int tick)
	{
		gTick = tick;
		DevRun::getInstance().beginWorldFrame();
	}

	TempDir dir;
	lumora::scene::CCameraSceneNode* node = nullptr;
};
} // namespace

TEST_F(DevRunCamera, GlidesFromWhereItIsOverTheTicksAndStaysWhateverMovesIt)
{
	ASSERT_TRUE(configure("10 camera 400 0 0 400 100 0 4\n"));
	frame(3);
	EXPECT_EQ(node->getPosition(), lumora::core::vector3df(0, 0, 0)) << "nothing before the tick";
	EXPECT_FALSE(DevRun::getInstance().holdsCamera());
	// Frames may skip ticks: the command runs at the first frame at or after its own.
	const float expectedX[] = {100, 200, 300, 400, 400};
	int tick = 12;
	for (float x : expectedX)
	{
		frame(tick++);
		EXPECT_FLOAT_EQ(node->getPosition().X, x) << tick;
		EXPECT_FLOAT_EQ(node->getTarget().Y, 10.0f + (100.0f - 10.0f) * x / 400.0f) << tick;
	}
	// The camera manager (or anything else) moving the camera does not take it away.
	node->setPosition(lumora::core::vector3df(-5, -5, -5));
	node->setTarget(lumora::core::vector3df(1, 1, 1));
	DevRun::getInstance().holdCamera();
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(400, 0, 0));
	EXPECT_EQ(node->getTarget(), lumora::core::vector3df(400, 100, 0));
}

TEST_F(DevRunCamera, WithoutGlideTicksTheCameraIsThereAtOnceAndPlayOutsideTheMenuDoesNothing)
{
	ASSERT_TRUE(configure("0 play\n0 camera 7 8 9 7 9 9\n"));
	frame(0);
	EXPECT_EQ(node->getAbsolutePosition(), lumora::core::vector3df(7, 8, 9));
	EXPECT_EQ(node->getTarget(), lumora::core::vector3df(7, 9, 9));
}

TEST_F(DevRunCamera, ABadScriptOrTraceFileIsRefusedWithItsReason)
{
	std::string error;
	ASSERT_TRUE(dir.write("bad.txt", "1 play\n2 fly 1 2\n"));
	EXPECT_FALSE(DevRun::getInstance().configure(dir.file("bad.txt"), "", error));
	EXPECT_EQ(error, dir.file("bad.txt") + ": line 2: unknown command \"fly\"");
	ASSERT_TRUE(dir.write("good.txt", "1 play\n"));
	EXPECT_FALSE(DevRun::getInstance().configure(dir.file("good.txt"), dir.file("missing/objects.csv"), error));
	EXPECT_NE(error.find("objects.csv: cannot be written"), std::string::npos) << error;
}

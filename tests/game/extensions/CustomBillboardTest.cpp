/*
 * Drives a CustomBillboardSceneNode frame by frame through onAnimate and checks its clock,
 * position and heading. The fixture loads a scene with one node, builds the billboard from it and
 * attaches a TimeProbe, so that a test can read which time the node gave its animators. With a
 * followNode that time is the node's own animTime, advanced by the difference between frames;
 * without one it is the time passed to onAnimate. The last test gets the billboard from the
 * factory instead.
 */
#include <gtest/gtest.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Game/Camera/CameraManager.h"
#include "Game/LumoraExtensions/CustomBillboardFactory.h"
#include "Game/LumoraExtensions/CustomBillboardSceneNode.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace custombillboardtest
{
using lumora::collada::CColladaDatabase;
using lumora::core::vector3d;

//! Notes the time each frame animates the node with.
class TimeProbe : public lumora::scene::ISceneNodeAnimator
{
public:
	void animateNode(lumora::scene::ISceneNode*, std::uint32_t timeMs) override { Times.push_back(timeMs); }
	ISceneNodeAnimator* createClone() override { return nullptr; }
	// Grows by one entry per animated frame, so an empty list proves that the animators were
	// skipped.
	std::vector<std::uint32_t> Times;
};

struct CustomBillboard : ::testing::Test
{
	// The device is built on dir, which is declared before it and therefore constructed first.
	CustomBillboard() : device(new ColladaDevice(dir))
	{
		EXPECT_TRUE(dir.write("sfx_glow_collectible.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
			ColladaWriter::SNode glow;
			glow.Uid = "glow";
			c.addVisualScene("scene", {glow});
			c.addSceneInstance("#scene");
		})));
		database = std::make_unique<CColladaDatabase>("sfx_glow_collectible.bdae", &CustomBillboardFactory::instance);
		node = new CustomBillboardSceneNode(*database, nullptr);
		probe = new TimeProbe;
		node->addAnimator(probe);
		// The node keeps its own reference to the probe, so the pointer stays usable until the
		// node is dropped.
		probe->drop();
	}
	~CustomBillboard() override
	{
		// Released in reverse order of creation: the node was built from the database, and the
		// database was loaded with the device in place.
		node->drop();
		CameraManager::getInstance()->camera = nullptr;
		database.reset();
		device->drop();
	}
	//! Frames every 16 ms from `from` (exclusive) up to `to` (inclusive).
	void frames(std::uint32_t from, std::uint32_t to)
	{
		// frames(0, 992) makes 62 calls, the first at 16.
		for (std::uint32_t t = from + 16; t <= to; t += 16)
			node->onAnimate(t);
	}

	TempDir dir;
	ColladaDevice* device;
	std::unique_ptr<CColladaDatabase> database;
	CustomBillboardSceneNode* node;
	TimeProbe* probe;
};

TEST_F(CustomBillboard, TheOwnClockWrapsPastItsLengthAndStopsUnlessLooping)
{
	EXPECT_FALSE(node->isVisible()) << "created invisible";
	lumora::scene::CEmptySceneNode* carrier = new lumora::scene::CEmptySceneNode();
	carrier->setPosition({10, 20, 30});
	carrier->updateAbsolutePosition(false);
	node->followNode = carrier;
	node->heightOffset = 50;
	node->animLength = 1000;
	node->playing = true;
	node->setVisible(true);
	node->onAnimate(0);
	EXPECT_EQ(node->getPosition(), (vector3d<float>(10, 20, 80)));
	frames(0, 992);
	EXPECT_EQ(node->animTime, 992u);
	EXPECT_TRUE(node->playing);
	// 992 + 16 = 1008 is past the length of 1000, so the clock restarts at 0 and the 8 ms left
	// over are lost.
	node->onAnimate(1008);
	EXPECT_EQ(node->animTime, 0u) << "wraps on the first frame past the length";
	EXPECT_FALSE(node->playing);
	EXPECT_EQ(probe->Times.back(), 992u) << "the frame animated with the clock before it moved";
	node->onAnimate(1024);
	EXPECT_EQ(probe->Times.back(), 0u) << "stopped: the first frame shows";

	node->playing = true;
	node->looping = true;
	// One step of 16 from 984 lands exactly on 1000, which is not yet past the length. The next
	// would give 1016 and wraps.
	node->animTime = 984;
	node->onAnimate(1040);
	EXPECT_EQ(node->animTime, 1000u);
	node->onAnimate(1056);
	EXPECT_TRUE(node->playing) << "the length itself still plays";
	EXPECT_EQ(node->animTime, 0u);
	node->onAnimate(1072);
	EXPECT_TRUE(node->playing) << "looping goes on";
	EXPECT_EQ(node->animTime, 16u);
	carrier->drop();
}

TEST_F(CustomBillboard, HiddenFramesOnlyMoveTheLastTime)
{
	lumora::scene::CEmptySceneNode* carrier = new lumora::scene::CEmptySceneNode();
	node->followNode = carrier;
	node->animLength = 1000;
	node->playing = true;
	node->setRotation(lumora::core::quaternion(0, 0, 0, 1));
	node->setPosition({1, 2, 3});
	frames(0, 480);
	EXPECT_EQ(node->lastTime, 480);
	EXPECT_EQ(node->animTime, 0u);
	EXPECT_EQ(node->getPosition(), (vector3d<float>(1, 2, 3))) << "a hidden node stays where it is";
	EXPECT_TRUE(probe->Times.empty());
	node->setVisible(true);
	// lastTime kept up while hidden, so the two visible frames add 496 - 480 and 512 - 496, 32 in
	// all.
	node->onAnimate(496);
	node->onAnimate(512);
	EXPECT_EQ(node->animTime, 32u) << "the clock does not jump when shown";
	carrier->drop();
}

TEST_F(CustomBillboard, ItTurnsToTheCameraHeadingAndWithoutAFollowedNodeRunsOnTheDeviceTime)
{
	node->setVisible(true);
	node->onAnimate(700);
	EXPECT_EQ(probe->Times, (std::vector<std::uint32_t>{700})) << "no camera: only the heading is skipped";

	// The view direction is (100, 0, 40). Its z part must not tilt the billboard, so the expected
	// heading is (1, 0, 0).
	lumora::scene::CCameraSceneNode* camera =
		new lumora::scene::CCameraSceneNode(-1, vector3d<float>(0, 0, 0), vector3d<float>(100, 0, 40));
	CameraManager::getInstance()->camera = camera;
	node->onAnimate(716);
	EXPECT_EQ(probe->Times.back(), 716u);
	const lumora::core::CMatrix4<float>& m = node->getRelativeTransformation();
	// Elements 4 to 6 hold the local y axis and 8 to 10 the local z axis.
	const float y[3] = {m[4], m[5], m[6]}, z[3] = {m[8], m[9], m[10]};
	const float along[3] = {1, 0, 0}, up[3] = {0, 0, 1};
	for (int i = 0; i < 3; ++i)
	{
		EXPECT_NEAR(y[i], along[i], 1e-5f) << "local y looks along the camera, axis " << i;
		EXPECT_NEAR(z[i], up[i], 1e-5f) << "local z stays up, axis " << i;
	}
	camera->drop();
}

TEST_F(CustomBillboard, TheFactoryGivesTheGlowAnInvisibleBillboardRoot)
{
	lumora::collada::CRootSceneNode* root = CColladaDatabase::constructScene(
		device->getVideoDriver(), "sfx_glow_collectible.bdae", &CustomBillboardFactory::instance);
	ASSERT_NE(root, nullptr);
	auto* billboard = dynamic_cast<CustomBillboardSceneNode*>(root);
	ASSERT_NE(billboard, nullptr);
	EXPECT_FALSE(billboard->isVisible());
	// The billboard is an extra root without a record in the file; the file's own node is found
	// below it.
	EXPECT_EQ(billboard->getNodeRecord(), nullptr);
	EXPECT_NE(root->getSceneNodeFromUID("glow"), nullptr);
	root->drop();
}

} // namespace custombillboardtest

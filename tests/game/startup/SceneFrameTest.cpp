/*
 * Checks that the application's frame step both animates and draws the scene held by the device's
 * scene manager. The test runs the start-up to its late part, hangs a camera, a node that counts
 * its renders and an animator that records its time into the scene, then compares the counters
 * with the frames that ran. The node is drawn only if it registers itself for the solid pass
 * first, so the render count covers registration as well as drawing.
 */
#include <gtest/gtest.h>

#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "game/startup/AppTestFixture.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"

namespace
{

// A node that registers as solid geometry and counts its renders.
class CountedNode : public lumora::scene::ISceneNode
{
public:
	bool onRegisterSceneNode() override
	{
		getSceneManager()->registerNodeForRendering(this, nullptr, nullptr, lumora::scene::ESNRP_SOLID, nullptr,
													kOwnRenderingLayer);
		return true;
	}
	void render(void*) override { ++Renders; }
	const lumora::core::aabbox3d<float>& getBoundingBox() const override { return Box; }

	lumora::core::aabbox3d<float> Box;
	int Renders = 0;
};

class CountingAnimator : public lumora::scene::ISceneNodeAnimator
{
public:
	void animateNode(lumora::scene::ISceneNode*, std::uint32_t timeMs) override
	{
		++Animations;
		LastTime = timeMs;
	}
	ISceneNodeAnimator* createClone() override { return nullptr; }

	int Animations = 0;
	std::uint32_t LastTime = 0;
};

TEST_F(AppTest, TheFrameStepAnimatesAndDrawsTheDevicesSceneManager)
{
	device->createSceneThroughFactory();
	ASSERT_TRUE(TickUntilLateInit());
	// The game's factory makes the game's scene manager, which draws nothing without a camera.
	auto* scene = dynamic_cast<CCustomSceneManager*>(device->getSceneManager());
	ASSERT_NE(scene, nullptr);
	EXPECT_EQ(scene->getVideoDriver(), device->getVideoDriver());
	// After addChild() the test drops the reference that came with new, which leaves the scene
	// graph holding the camera. The node and the animator below follow the same pattern.
	auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, -10, 0}, {0, 0, 0});
	scene->getRootSceneNode()->addChild(camera);
	camera->drop();
	scene->setActiveCamera(camera);

	CountedNode* node = new CountedNode();
	scene->getRootSceneNode()->addChild(node);
	node->drop();
	CountingAnimator* animator = new CountingAnimator();
	node->addAnimator(animator);
	animator->drop();

	// Scene drawing is switched on by the main menu and the level; here the test does it.
	app->SetDrawScene(true);
	// Tick() returns the frames it ran, so the draws are compared with that sum and not with the 5
	// calls.
	int frames = 0;
	for (int i = 0; i < 5; ++i)
		frames += Tick(16);
	ASSERT_GT(frames, 0);
	EXPECT_EQ(node->Renders, frames) << "one draw of the scene per frame";
	EXPECT_GE(animator->Animations, frames);
	EXPECT_EQ(animator->LastTime, lumora::os::Timer::getTime()) << "animated at the engine clock's time";
	EXPECT_EQ(scene->getCurrentRenderPass(), lumora::scene::ESNRP_NONE);
}

} // namespace

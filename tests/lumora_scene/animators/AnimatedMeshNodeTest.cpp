// Frame loops, speeds, end callbacks, passes and attributes of the animated mesh node, on the
// engine clock set by the tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumora/io/CAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CAnimatedMeshSceneNode.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/IAnimationEndCallBack.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora_scene/SceneTestSupport.h"

namespace animatedmeshnodetest
{
using lumora::os::Timer;
using lumora::scene::CAnimatedMeshSceneNode;
using lumora::scene::CMesh;
using lumora::scene::SAnimatedMesh;

// Last is a plain pointer for comparing addresses; it does not keep the node alive.
class CountingCallBack : public lumora::scene::IAnimationEndCallBack
{
public:
	void onAnimationFinished(lumora::scene::IAnimatedMeshSceneNode* node) override
	{
		++Calls;
		Last = node;
	}
	int Calls = 0;
	lumora::scene::IAnimatedMeshSceneNode* Last = nullptr;
};

class AnimatedMeshNodeTest : public ::testing::Test
{
protected:
	// Nodes built in a test body start with the clock at 1000 ms, so frame arithmetic below counts
	// from there. The reset stops the set time from leaking into other tests.
	AnimatedMeshNodeTest() { Timer::setTime(1000); }
	~AnimatedMeshNodeTest() override { Timer::reset(); }

	//! An animated mesh of the frame count, every frame one cube with the given material.
	boost::intrusive_ptr<SAnimatedMesh> frames(std::uint32_t count,
											   const boost::intrusive_ptr<lumora::video::CMaterial>& material = nullptr)
	{
		// One mesh is added count times, so the frames differ in number but not in content. A
		// count of 0 gives an animation with no frames at all.
		boost::intrusive_ptr<CMesh> mesh(new CMesh);
		mesh->addMeshBuffer(lumora::scene::createCubeMesh(1u, scene.driver, 1.0f)->getMeshBuffer(0), material, nullptr);
		boost::intrusive_ptr<SAnimatedMesh> animated(new SAnimatedMesh);
		for (std::uint32_t i = 0; i < count; ++i)
			animated->addMesh(mesh);
		return animated;
	}

	//! The frame after the animation step at the time.
	float frameAt(CAnimatedMeshSceneNode& node, std::uint32_t timeMs)
	{
		// getFrameNr reports what the last step computed, so the step has to run first.
		node.onAnimate(timeMs);
		return node.getFrameNr();
	}

	scenetest::SceneFixture scene;
};

TEST_F(AnimatedMeshNodeTest, FrameLoopsAreOrderedAndClampedToTheMesh)
{
	CAnimatedMeshSceneNode node(frames(20));
	EXPECT_EQ(0, node.getStartFrame());
	EXPECT_EQ(19, node.getEndFrame());
	struct
	{
		// Reversed bounds are swapped (10, 5 becomes 5 to 10), and then both ends are held within
		// 0 to 19. A loop wholly past the mesh, 25 to 30, collapses to the single frame 19.
		int begin, end, start, last;
	} const cases[] = {{10, 5, 5, 10}, {0, 100, 0, 19}, {-5, 3, 0, 3}, {25, 30, 19, 19}, {7, 7, 7, 7}};
	for (const auto& c : cases)
	{
		EXPECT_TRUE(node.setFrameLoop(c.begin, c.end));
		EXPECT_EQ(c.start, node.getStartFrame()) << c.begin << "-" << c.end;
		EXPECT_EQ(c.last, node.getEndFrame()) << c.begin << "-" << c.end;
		// Setting a loop also moves the current frame to the loop's start.
		EXPECT_FLOAT_EQ(static_cast<float>(c.start), node.getFrameNr());
	}

	CAnimatedMeshSceneNode empty(frames(0));
	// With no frames the last index is 0 - 1 = -1, and the start follows it down instead of
	// staying at 0.
	EXPECT_EQ(-1, empty.getStartFrame());
	EXPECT_EQ(-1, empty.getEndFrame());
	// A null mesh changes nothing.
	node.setMesh(nullptr);
	EXPECT_EQ(20u, node.getMesh()->getFrameCount());
}

TEST_F(AnimatedMeshNodeTest, ANonLoopingAnimationEndsOnTimeAndThenCallsBackAtEveryStep)
{
	CAnimatedMeshSceneNode node(frames(20));
	node.setAnimationSpeed(25);
	// The setter takes frames per second and the getter returns frames per millisecond: 25 / 1000
	// = 0.025.
	EXPECT_FLOAT_EQ(0.025f, node.getAnimationSpeed());
	node.setFrameLoop(0, 10);
	node.setLoopMode(false);
	auto* callback = new CountingCallBack;
	node.setAnimationEndCallback(callback);
	// 200 ms after the start at 1000, 200 x 0.025 = 5 frames have passed.
	EXPECT_FLOAT_EQ(5.0f, frameAt(node, 1200));
	// 400 ms is exactly the 10 frames of the loop. The end frame is reached here, but the callback
	// waits for a step beyond that time, so 1401 and 1500 give the two calls.
	EXPECT_FLOAT_EQ(10.0f, frameAt(node, 1400));
	EXPECT_EQ(0, callback->Calls);
	EXPECT_FLOAT_EQ(10.0f, frameAt(node, 1401));
	EXPECT_FLOAT_EQ(10.0f, frameAt(node, 1500));
	EXPECT_EQ(2, callback->Calls);
	EXPECT_EQ(&node, callback->Last);

	// Backwards it stops at the start frame.
	node.setAnimationSpeed(-25);
	// Time still counts from 1000 ms, so playing backwards starts at frame 10 there and has gone
	// down by 5 at 1200.
	node.setFrameLoop(0, 10);
	EXPECT_FLOAT_EQ(10.0f, frameAt(node, 1000));
	EXPECT_FLOAT_EQ(5.0f, frameAt(node, 1200));
	EXPECT_FLOAT_EQ(0.0f, frameAt(node, 1401));
	EXPECT_EQ(3, callback->Calls);
	// The node lets go of the callback before the test gives up its own reference, so the node
	// cannot reach it afterwards.
	node.setAnimationEndCallback(nullptr);
	callback->drop();
}

TEST_F(AnimatedMeshNodeTest, LoopingWrapsForwardsAndBackwards)
{
	CAnimatedMeshSceneNode node(frames(20));
	node.setFrameLoop(0, 10);
	// No speed is set here: the default is also 0.025 frames per millisecond, so 100 ms gives 2.5.
	EXPECT_FLOAT_EQ(2.5f, frameAt(node, 1100));
	// 500 ms is 12.5 frames; less one loop of 10, that leaves 2.5. The loop's length is end minus
	// start, not the 11 frames it touches.
	EXPECT_FLOAT_EQ(2.5f, frameAt(node, 1500));
	node.setAnimationSpeed(-25);
	EXPECT_FLOAT_EQ(10.0f, frameAt(node, 1000));
	EXPECT_FLOAT_EQ(5.0f, frameAt(node, 1200));
	// After 400 ms a full backward loop is complete, so the frame is back at 10 and not at 0.
	EXPECT_FLOAT_EQ(10.0f, frameAt(node, 1400));
}

TEST_F(AnimatedMeshNodeTest, SetCurrentFrameContinuesFromThatFrame)
{
	CAnimatedMeshSceneNode node(frames(20));
	node.setFrameLoop(0, 10);
	// The clock must be moved before setCurrentFrame, which ties frame 7.5 to the present time. 40
	// ms later the frame is 7.5 + 40 x 0.025 = 8.5.
	Timer::setTime(2000);
	node.setCurrentFrame(7.5f);
	EXPECT_FLOAT_EQ(7.5f, node.getFrameNr());
	EXPECT_FLOAT_EQ(8.5f, frameAt(node, 2040));
	node.setCurrentFrame(50.0f);
	// The limit is the loop's end, 10, not the mesh's last frame, 19.
	EXPECT_FLOAT_EQ(10.0f, node.getFrameNr());
}

TEST_F(AnimatedMeshNodeTest, NoSpeedAndLoopsShorterThanAMillisecondHoldTheFirstFrame)
{
	CAnimatedMeshSceneNode node(frames(20));
	node.setFrameLoop(2, 10);
	node.setAnimationSpeed(0);
	node.setCurrentFrame(6.0f);
	// With zero speed a step returns to the loop's start, discarding the frame 6 set just before.
	EXPECT_FLOAT_EQ(2.0f, frameAt(node, 5000));
	// 10 frames at a million frames per second last 0.008 ms.
	node.setAnimationSpeed(1e6f);
	EXPECT_FLOAT_EQ(2.0f, frameAt(node, 5000));
	node.setAnimationSpeed(-1e6f);
	// Backwards the loop begins at its end, so 10 is the frame held.
	EXPECT_FLOAT_EQ(10.0f, frameAt(node, 5000));
}

TEST_F(AnimatedMeshNodeTest, SolidAndTransparentMaterialsRegisterAndDrawInTheirOwnPasses)
{
	boost::intrusive_ptr<CMesh> mesh(new CMesh);
	mesh->addMeshBuffer(lumora::scene::createCubeMesh(1u, scene.driver, 1.0f)->getMeshBuffer(0),
						scene.materials.make("solid", 1, false), nullptr);
	mesh->addMeshBuffer(lumora::scene::createSphereMesh(1u, scene.driver, 1.0f, 1, 1)->getMeshBuffer(0),
						scene.materials.make("glass", 1, true), nullptr);
	boost::intrusive_ptr<SAnimatedMesh> animated(new SAnimatedMesh);
	animated->addMesh(mesh);
	auto* node = new CAnimatedMeshSceneNode(animated);
	scene.manager->getRootSceneNode()->addChild(node);
	node->drop();
	EXPECT_EQ(2u, node->getMaterialCount());
	EXPECT_EQ(nullptr, node->getMaterial(2));

	// Registering by hand fills the lists without drawing, so they can be inspected. The one node
	// has an entry in both lists because its two buffers have different kinds of material.
	scene.manager->registerSceneNodes(static_cast<lumora::scene::ISceneNode*>(nullptr));
	EXPECT_EQ(1u, scene.manager->SolidList.size());
	EXPECT_EQ(1u, scene.manager->TransparentList.size());
	EXPECT_TRUE(scene.manager->ShadowCasterList.empty());
	// drawAll registers the node again, as both buffers are drawn although the lists are emptied
	// here. Entries left from the manual call would blur what the frame itself registered.
	scene.manager->SolidList.clear();
	scene.manager->TransparentList.clear();

	scene.driver->Draws.clear();
	scene.manager->drawAll();
	std::vector<std::string> draws;
	for (const RecordingDriver::SDrawCall& draw : scene.driver->Draws)
		draws.push_back(draw.materialName + " " + std::to_string(draw.indexCount));
	// A cube has 6 faces of 2 triangles, giving 36 indices; the sphere's 24 make 8 triangles. The
	// order shows the solid pass running before the transparent one.
	EXPECT_EQ((std::vector<std::string>{"solid 36", "glass 24"}), draws);
	EXPECT_EQ(2, node->getDrawCount());
	EXPECT_EQ(nullptr, node->addShadowVolumeSceneNode());
}

TEST_F(AnimatedMeshNodeTest, FramesPerSecondIsWrittenAndReadAsStored)
{
	CAnimatedMeshSceneNode node(frames(20));
	node.setAnimationSpeed(40);
	node.setLoopMode(false);
	lumora::io::CAttributes bag;
	node.serializeAttributes(&bag);
	// The attribute holds the stored per-millisecond value, 40 / 1000 = 0.04, despite its name.
	// Reading must therefore not divide by 1000 again, or the speed would shrink to 0.00004.
	EXPECT_FLOAT_EQ(0.04f, bag.getFloat("FramesPerSecond"));
	EXPECT_FALSE(bag.getBool("Looping"));

	CAnimatedMeshSceneNode read(frames(20));
	read.deserializeAttributes(&bag);
	EXPECT_FLOAT_EQ(0.04f, read.getAnimationSpeed());

	lumora::scene::ISceneNode* copy = node.clone();
	auto* clone = static_cast<CAnimatedMeshSceneNode*>(copy);
	EXPECT_FLOAT_EQ(0.04f, clone->getAnimationSpeed());
	// The clone shares the mesh by pointer instead of duplicating it.
	EXPECT_EQ(node.getMesh(), clone->getMesh());
	EXPECT_EQ(19, clone->getEndFrame());
	copy->drop();
}

} // namespace animatedmeshnodetest

// The default factories' rows for the animated mesh node, the controlled cameras and the classic
// animators.
#include <gtest/gtest.h>

#include "lumora/os/Timer.h"
#include "lumora/scene/CAnimatedMeshSceneNode.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/CSceneNodeAnimatorCollisionResponse.h"
#include "lumora/scene/CSceneNodeAnimatorDelete.h"
#include "lumora/scene/ISceneNodeAnimatorFactory.h"
#include "lumora_scene/SceneTestSupport.h"

namespace factoryrowstest
{
using lumora::os::Timer;
using lumora::scene::ISceneNode;
using lumora::scene::ISceneNodeAnimator;

class FactoryRows : public ::testing::Test
{
protected:
	// The body runs after the scene member is built. The 1000 set here is the time from which the
	// deletion test counts.
	FactoryRows() { Timer::setTime(1000); }
	~FactoryRows() override { Timer::reset(); }
	lumora::scene::ISceneNodeAnimatorFactory& animators() { return *scene.manager->getSceneNodeAnimatorFactory(0); }
	scenetest::SceneFixture scene;
};

TEST_F(FactoryRows, ControlledCamerasCarryTheirControllerAndBecomeActive)
{
	// Both cameras go into the same scene, so the second pass also shows that a new controlled
	// camera takes the active place from the one before.
	for (const auto& [name, controllerType] : {std::pair{"cameraFPS", 7}, std::pair{"cameraMaya", 8}})
	{
		ISceneNode* camera = scene.manager->addSceneNode(name, nullptr);
		ASSERT_NE(nullptr, camera) << name;
		EXPECT_EQ(lumora::scene::ESNT_CAMERA, camera->getType());
		EXPECT_EQ(camera, dynamic_cast<ISceneNode*>(scene.manager->getActiveCamera()));
		ASSERT_EQ(1u, camera->getAnimators().size());
		EXPECT_EQ(controllerType, camera->getAnimators()[0]->getType()) << name;
		EXPECT_TRUE(camera->getAnimators()[0]->isEventReceiverEnabled());
	}
	auto* node = dynamic_cast<lumora::scene::CAnimatedMeshSceneNode*>(scene.manager->addSceneNode("animatedMesh", nullptr));
	ASSERT_NE(nullptr, node);
	// Made by name there is no mesh to give it, and the node has to exist without one.
	EXPECT_FALSE(node->getMesh());
}

TEST_F(FactoryRows, EveryClassicAnimatorTypeIsMadeAndAttached)
{
	scenetest::TestNode* target = scene.add("target");
	// Each animator is attached by the factory and then dropped here, so the target's reference
	// alone keeps it alive for the checks after the loop.
	for (std::int32_t type = 0; type <= 8; ++type)
	{
		ISceneNodeAnimator* animator =
			animators().createSceneNodeAnimator(static_cast<lumora::scene::E_SCENE_NODE_ANIMATOR_TYPE>(type), target);
		ASSERT_NE(nullptr, animator) << type;
		EXPECT_EQ(type, animator->getType());
		EXPECT_EQ(animator, target->getAnimators().back());
		animator->drop();
	}
	// Types were attached in order from 0, so index 6 holds type 6, the collision response. The
	// static_cast depends on that order.
	auto* response = static_cast<lumora::scene::CSceneNodeAnimatorCollisionResponse*>(target->getAnimators()[6]);
	EXPECT_EQ(target, response->getObject());
	EXPECT_EQ(nullptr, response->getWorld());
	// The factory's default is the -0.1 per millisecond that -100 per second comes to.
	EXPECT_TRUE(response->getGravity().equals({0, -0.1f, 0}, 1e-7f));
	target->removeAnimators();
}

TEST_F(FactoryRows, ADeletionAnimatorMadeByNameTakesItsNodeOut5000MsLater)
{
	scenetest::TestNode* doomed = scene.add("doomed");
	ISceneNodeAnimator* animator = animators().createSceneNodeAnimator("deletion", doomed);
	ASSERT_NE(nullptr, animator);
	// Engine time 1000 + 5000 ms.
	EXPECT_EQ(6000u, static_cast<lumora::scene::CSceneNodeAnimatorDelete*>(animator)->getDeleteTime());
	animator->drop();
	scene.manager->update(5000, false); // scene time 5000: not yet
	scene.manager->drawAll();
	EXPECT_EQ(1u, scene.manager->getRootSceneNode()->getChildCount());
	// The steps add up: 5000 + 1001 = 6001, the first millisecond past the deletion time. At
	// exactly 6000 the node would still be there.
	scene.manager->update(1001, false); // 6001
	scene.manager->drawAll();
	EXPECT_EQ(0u, scene.manager->getRootSceneNode()->getChildCount());
}

} // namespace factoryrowstest

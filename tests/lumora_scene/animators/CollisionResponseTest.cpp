// The collision-response animator against a collision manager that records each slide request.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/RecordingDriver.h"
#include "fixtures/TriangleListSelector.h"
#include "lumora/io/CAttributes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CSceneNodeAnimatorCollisionResponse.h"
#include "lumora_scene/SceneTestSupport.h"

namespace collisionresponsetest
{
using lumora::os::Timer;
using lumora::scene::CSceneNodeAnimatorCollisionResponse;
using vec3 = lumora::core::vector3d<float>;

//! Records each slide request and answers with a configured position (the requested move when
//! none is set) and falling flag.
class RecordingCollisions : public lumora::scene::CSceneCollisionManager
{
public:
	// Radius, slide speed and the hit triangle are left out of the record, as the tests judge a
	// request by these three vectors.
	struct SRequest
	{
		vec3 position, velocity, gravity;
	};
	using CSceneCollisionManager::CSceneCollisionManager;

	// Stands in for the real slide, so no triangle is looked at. The triangle reference is left
	// unwritten, while falling is overwritten on each call. A Blocked answer is the start
	// position, as if a wall stopped the whole move; gravity is recorded but not added to the
	// answer.
	vec3 getCollisionResultPosition(lumora::scene::ITriangleSelector*, const vec3& position, const vec3&, const vec3& velocity,
									lumora::core::triangle3d<float>&, bool& falling, float, const vec3& gravity) override
	{
		Requests.push_back({position, velocity, gravity});
		falling = Falling;
		return Blocked ? position : position + velocity;
	}

	std::vector<SRequest> Requests;
	bool Falling = false;
	bool Blocked = false;
};

// Derives from the scene manager to reach its CollisionManager member and replace it with the
// recording one.
class SwappableSceneManager : public lumora::scene::CSceneManager
{
public:
	using CSceneManager::CSceneManager;
	// Takes over the caller's reference: the old manager is dropped and the new one is stored
	// without a grab. That is why the fixture's destructor drops manager and driver but not
	// collisions.
	void useCollisions(lumora::scene::CSceneCollisionManager* collisions)
	{
		CollisionManager->drop();
		CollisionManager = collisions;
	}
};

class CollisionResponseTest : public ::testing::Test
{
protected:
	// The initializers lean on the declaration order of the members: manager needs driver,
	// collisions needs both, and node is given the address of journal. Reordering the fields would
	// hand out pointers to things not yet built.
	CollisionResponseTest()
		: driver(new RecordingDriver()), manager(new SwappableSceneManager(driver, nullptr, nullptr, nullptr, nullptr)),
		  collisions(new RecordingCollisions(manager, driver)), node(&journal, "object")
	{
		manager->useCollisions(collisions);
		// Pins the engine clock, so the frame times the tests pass in, such as 1016, lie a known
		// 16 ms after it instead of depending on real time.
		Timer::setTime(1000);
	}
	// The body runs before the members are destroyed, so world, journal and node still exist while
	// the manager goes. The clock is shared by all tests in the program and has to be reset.
	~CollisionResponseTest() override
	{
		manager->drop();
		driver->drop();
		Timer::reset();
	}

	//! An animator on the test node with gravity per second and the world.
	CSceneNodeAnimatorCollisionResponse* make(const vec3& gravityPerSecond, lumora::scene::ISceneNode* object = nullptr)
	{
		// The animator is not attached to the node. The tests call animateNode themselves and hold
		// the one reference, so each has to drop it before the fixture's world and node are gone.
		return new CSceneNodeAnimatorCollisionResponse(manager, &world, object != nullptr ? object : &node, {30, 60, 30},
														 gravityPerSecond, {0, 0, 0}, 0.0005f);
	}

	RecordingDriver* driver;
	SwappableSceneManager* manager;
	RecordingCollisions* collisions;
	TriangleListSelector world;
	scenetest::Journal journal;
	scenetest::TestNode node;
};

TEST_F(CollisionResponseTest, StandingGravityIsOneMillisecondsWorthWhateverTheFrameLength)
{
	CSceneNodeAnimatorCollisionResponse* animator = make({0, -100, 0});
	// The frames last 16, 84, 1 and 1899 ms, yet each must ask for the same pull: -100 per second
	// / 1000 = -0.1.
	for (const std::uint32_t t : {1016u, 1100u, 1101u, 3000u})
		animator->animateNode(&node, t);
	ASSERT_EQ(4u, collisions->Requests.size());
	for (const RecordingCollisions::SRequest& r : collisions->Requests)
	{
		EXPECT_TRUE(r.gravity.equals({0, -0.1f, 0}, 1e-7f));
		EXPECT_EQ(vec3(0, 0, 0), r.velocity);
	}
	EXPECT_FALSE(animator->isFalling());
	animator->drop();
}

TEST_F(CollisionResponseTest, FallingGravityGrowsWithTheTimeFallenAndTheFrameLength)
{
	CSceneNodeAnimatorCollisionResponse* animator = make({0, -100, 0});
	// From here each answer says that nothing was hit below, which keeps the fall going from frame
	// to frame.
	collisions->Falling = true;
	animator->animateNode(&node, 2000); // the fall starts here
	EXPECT_TRUE(animator->isFalling());
	animator->animateNode(&node, 2480);
	animator->animateNode(&node, 2500);
	ASSERT_EQ(3u, collisions->Requests.size());
	// At 2500 the fall is 500 ms old and the frame 20 ms long: 500 x 20 = 10000 times the pull of
	// one millisecond, so -1000.
	EXPECT_TRUE(collisions->Requests[2].gravity.equals({0, -0.1f * 10000, 0}, 1e-2f));

	// A fall of 70 s seen in one 70 s frame: 4.9e9, past what 32 bits hold.
	animator->animateNode(&node, 2000 + 70000);
	// 70000 ms fallen x 69500 ms since the frame at 2500 = 4.865e9, above the 4.29e9 of an
	// unsigned 32-bit product. The tolerance of 1e4 is small beside the expected -4.865e8.
	EXPECT_NEAR(-0.1f * 70000.0f * 69500.0f, collisions->Requests.back().gravity.Y, 1e4f);

	// The answer to one request decides the state for the next. The frame at 72016 learns of the
	// landing, and the one at 72032 is asked with the standing pull again.
	collisions->Falling = false;
	animator->animateNode(&node, 72016);
	EXPECT_FALSE(animator->isFalling());
	animator->animateNode(&node, 72032);
	EXPECT_TRUE(collisions->Requests.back().gravity.equals({0, -0.1f, 0}, 1e-7f));
	animator->drop();
}

TEST_F(CollisionResponseTest, WithoutGravityOrMovementNothingIsAsked)
{
	CSceneNodeAnimatorCollisionResponse* animator = make({0, 0, 0});
	animator->animateNode(&node, 1016);
	animator->animateNode(&node, 1032);
	EXPECT_TRUE(collisions->Requests.empty());
	// A move made by other code shows up as the difference to the last position: the request
	// starts at the old (0, 0, 0) with velocity (5, 0, 0).
	node.setPosition({5, 0, 0});
	animator->animateNode(&node, 1048);
	ASSERT_EQ(1u, collisions->Requests.size());
	EXPECT_EQ(vec3(5, 0, 0), collisions->Requests[0].velocity);
	EXPECT_EQ(vec3(0, 0, 0), collisions->Requests[0].position);
	animator->drop();
}

TEST_F(CollisionResponseTest, AnotherNodeIsOnlyBoundOnItsFirstStep)
{
	scenetest::TestNode other(&journal, "other");
	other.setPosition({1, 0, 0});
	CSceneNodeAnimatorCollisionResponse* animator = make({0, -100, 0});
	// The animator was made for the fixture's node. Meeting another one, it takes over that node
	// and its position (1, 0, 0) as the start, and asks for nothing despite the gravity.
	animator->animateNode(&other, 1016);
	EXPECT_TRUE(collisions->Requests.empty());
	EXPECT_EQ(&other, animator->getObject());
	other.setPosition({4, 0, 0});
	animator->animateNode(&other, 1032);
	ASSERT_EQ(1u, collisions->Requests.size());
	// 4 - 1 = 3: measured from where the node stood when it was bound, not from the origin.
	EXPECT_EQ(vec3(3, 0, 0), collisions->Requests[0].velocity);
	EXPECT_EQ(vec3(1, 0, 0), collisions->Requests[0].position);
	animator->drop();
}

TEST_F(CollisionResponseTest, WithoutAWorldMovesAreSavedForTheNextWorld)
{
	CSceneNodeAnimatorCollisionResponse* animator = make({0, 0, 0});
	animator->setWorld(nullptr);
	node.setPosition({2, 0, 0});
	animator->animateNode(&node, 1016);
	node.setPosition({5, 0, 0});
	animator->animateNode(&node, 1032);
	EXPECT_TRUE(collisions->Requests.empty());
	// Neither frame without a world moved the remembered position on from 0, so the first request
	// covers the whole way to 5 and not just the last 3 units.
	animator->setWorld(&world);
	animator->animateNode(&node, 1048);
	ASSERT_EQ(1u, collisions->Requests.size());
	EXPECT_EQ(vec3(5, 0, 0), collisions->Requests[0].velocity);
	animator->drop();
}

TEST_F(CollisionResponseTest, ACameraPushedBackKeepsItsViewDirection)
{
	collisions->Blocked = true;
	for (const bool animateTarget : {true, false})
	{
		auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, 0, 0}, {0, 0, 100});
		// Has to be made before the camera moves, because the position at construction is the one
		// a blocked slide returns to.
		CSceneNodeAnimatorCollisionResponse* animator = make({0, 0, 0}, camera);
		animator->setAnimateCameraTarget(animateTarget);
		// Other code walks the camera forward with its target.
		camera->setPosition({0, 0, 10});
		camera->setTarget({0, 0, 110});
		animator->animateNode(camera, 1016);
		EXPECT_EQ(vec3(0, 0, 0), camera->getPosition());
		// The camera is pushed back by 10. With the flag set its target goes back by the same 10,
		// from 110 to 100; without it the target stays at 110.
		EXPECT_EQ(animateTarget ? vec3(0, 0, 100) : vec3(0, 0, 110), camera->getTarget()) << animateTarget;
		animator->drop();
		camera->drop();
	}
}

TEST_F(CollisionResponseTest, AttributesAndClonesKeepGravityPerMillisecond)
{
	CSceneNodeAnimatorCollisionResponse* animator = make({0, -100, 0});
	lumora::io::CAttributes bag;
	animator->serializeAttributes(&bag);
	EXPECT_TRUE(bag.getVector3d("Gravity").equals({0, -0.1f, 0}, 1e-7f));
	// Made without gravity, so a match afterwards can come only from the bag. The stored value is
	// already per millisecond; dividing it by 1000 again would give -0.0001.
	CSceneNodeAnimatorCollisionResponse* read = make({0, 0, 0});
	read->deserializeAttributes(&bag);
	EXPECT_EQ(animator->getGravity(), read->getGravity());
	EXPECT_EQ(vec3(30, 60, 30), read->getEllipsoidRadius());

	// The constructor takes gravity per second and the animator keeps it per millisecond, so a
	// clone has to come out at -0.1 too. World and object are shared with the original, not
	// copied.
	auto* clone = static_cast<CSceneNodeAnimatorCollisionResponse*>(animator->createClone());
	EXPECT_TRUE(clone->getGravity().equals({0, -0.1f, 0}, 1e-7f));
	EXPECT_EQ(&world, clone->getWorld());
	EXPECT_EQ(&node, clone->getObject());
	clone->drop();
	read->drop();
	animator->drop();
}

} // namespace collisionresponsetest

namespace collisionresponsetest
{

// Runs the real collision manager through whole scene updates, in place of the recorder used
// above.
TEST(CollisionResponseWithTheScene, ANodeDroppedIntoARoomFallsAndComesToRestOnTheFloor)
{
	Timer::setTime(0);
	TriangleListSelector floor; // outlives the scene, whose animator holds it
	scenetest::SceneFixture scene;
	floor.addQuad({-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}, {0, 10, 0});
	scenetest::TestNode* node = scene.add("dropped");
	node->setPosition({0, 50, 0});
	auto* animator = new CSceneNodeAnimatorCollisionResponse(scene.manager, &floor, node, {10, 20, 10}, {0, -100, 0},
															  {0, 0, 0}, 0.0005f);
	node->addAnimator(animator);
	// The node holds its own reference, which keeps the pointer valid for the isFalling calls
	// below.
	animator->drop();
	bool fell = false;
	// A fall 32 ms old already pulls 0.1 x 32 x 16 = 51.2 units in a 16 ms frame, more than the 30
	// between start and rest, so 2 s leave ample time to settle.
	for (std::uint32_t t = 16; t <= 2000; t += 16)
	{
		Timer::setTime(t);
		scene.manager->update(lumora::scene::ISceneManager::kTimeFromEngineTimer, false);
		// Collected over the frames, since the flag is false again once the node has landed.
		fell = fell || animator->isFalling();
	}
	EXPECT_TRUE(fell);
	EXPECT_FALSE(animator->isFalling());
	// The ellipsoid reaches 20 down from its centre, so on a floor at y = 0 the centre rests at
	// 20.
	EXPECT_NEAR(20.0f, node->getPosition().Y, 0.05f);
	Timer::reset();
}

} // namespace collisionresponsetest

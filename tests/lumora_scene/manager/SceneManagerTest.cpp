/*
 * Drives a real scene manager over stub and recording helpers and checks its clock, deferred node
 * removal, look-ups, cloning, event routing and attributes. Most cases build a SceneFixture, add
 * TestNodes under its root and read back what the nodes, animators or driver recorded. Time enters
 * through update, which runs the animators, while drawAll renders and afterwards empties the
 * deletion queue, so the order of those two calls matters. Nodes, animators and managers are
 * reference counted by hand: a creator drops its own reference once another holder has taken one,
 * or grabs one to look at an object after its removal.
 */
#include <gtest/gtest.h>

#include "lumora/io/CAttributes.h"
#include "lumora/os/Timer.h"
#include "fixtures/StubDevice.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/video/CBatchDriver.h"
#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;
using scenetest::CountingAnimator;
using scenetest::Journal;
using scenetest::SceneFixture;
using scenetest::TestNode;

namespace
{

// The engine timer is global state. Declared before the fixture, this object is destroyed after
// it, so the clock is put back even when a check fails, and a later test does not start at the
// time set here.
struct TimerReset
{
	~TimerReset() { os::Timer::reset(); }
};

TEST(SceneManager, UpdateTakesTheEngineClockOrAdvancesOrOnlyPassesTime)
{
	TimerReset restore;
	SceneFixture scene;
	TestNode* node = scene.add("node");
	CountingAnimator* animator = new CountingAnimator(&scene.journal, "a");
	node->addAnimator(animator);
	animator->drop();

	os::Timer::setTime(5000);
	// The sentinel copies the engine clock, 5000. The next call adds 16 and animates at 5016. The
	// last also adds 16, but its true flag makes the animator receive only the time, 5032, which
	// the journal records as "time" instead of "animate".
	scene.manager->update(ISceneManager::kTimeFromEngineTimer, false);
	scene.manager->update(16, false);
	scene.manager->update(16, true);
	EXPECT_EQ(scene.journal, (Journal{"animate a 5000", "animate a 5016", "time a 5032"}));
}

TEST(SceneManager, SceneTimeKeepsSmallStepsAfterDaysOfPlay)
{
	TimerReset restore;
	SceneFixture scene;
	TestNode* node = scene.add("node");
	CountingAnimator* animator = new CountingAnimator();
	node->addAnimator(animator);
	animator->drop();

	// 300,000,000 ms is about 83 hours; a float there has steps of 32 ms.
	os::Timer::setTime(300000000u);
	scene.manager->update(ISceneManager::kTimeFromEngineTimer, false);
	// Ten steps of 16.5 add 165. Were the sum kept in a float, each step would round up to 32 and
	// the result would be 300000320, so both the large base and the half milliseconds must
	// survive.
	for (int i = 0; i < 10; ++i)
		scene.manager->update(16.5f, false);
	EXPECT_EQ(animator->LastTime, 300000165u);
}

TEST(SceneManager, ANodeQueuedTwiceIsRemovedOnceAndDroppedTwice)
{
	SceneFixture scene;
	TestNode* node = scene.add("node");
	// This extra reference keeps the node readable after the queue and the parent have let go of
	// it.
	node->grab();
	scene.manager->addToDeletionQueue(node);
	scene.manager->addToDeletionQueue(node);
	scene.manager->addToDeletionQueue(nullptr);
	// Four references: the parent's, the test's and one for each of the two queue entries. The
	// null entry must be accepted without effect.
	EXPECT_EQ(node->getReferenceCount(), 4);
	scene.manager->clearDeletionList();
	EXPECT_EQ(node->getParent(), nullptr);
	// Clearing gives back both queue references and the parent's one, 4 - 3 = 1. Detaching the
	// node twice would release the parent's reference twice and leave the test holding a dead
	// node.
	EXPECT_EQ(node->getReferenceCount(), 1);
	EXPECT_EQ(scene.manager->getRootSceneNode()->getChildCount(), 0u);
	node->drop();
}

TEST(SceneManager, ANodeQueuingItselfWhileAnimatedStaysUntilTheFrameIsDrawn)
{
	SceneFixture scene;
	TestNode* node = scene.add("node");
	CountingAnimator* animator = new CountingAnimator();
	// The animator queues its own node from inside update, while the manager is still walking the
	// tree. Removing it at once would change the child list during that walk.
	animator->QueueNodeIn = scene.manager;
	node->addAnimator(animator);
	animator->drop();

	node->grab();
	scene.manager->update(16, false);
	// Still attached after update, because the request is only queued. drawAll renders the node
	// first and clears the queue afterwards.
	EXPECT_EQ(node->getParent(), scene.manager->getRootSceneNode());
	scene.manager->drawAll();
	EXPECT_EQ(node->Renders, 1) << "drawn in the frame it asked to leave";
	EXPECT_EQ(node->getParent(), nullptr);
	EXPECT_EQ(scene.manager->getRootSceneNode()->getChildCount(), 0u);
	node->drop();
}

TEST(SceneManager, LookUpsIgnoreCaseGoPreOrderAndStartAtTheRoot)
{
	SceneFixture scene;
	// A fresh root answers to ID -1, which also shows that the search tests its starting node and
	// not just the children.
	EXPECT_EQ(scene.manager->getSceneNodeFromId(-1), scene.manager->getRootSceneNode());
	EXPECT_EQ(scene.manager->getRootSceneNode()->getType(), ESNT_SCENE_MANAGER);

	TestNode* branch = scene.add("branch");
	TestNode* deep = scene.add("lamp", ESNRP_SOLID, nullptr, branch);
	TestNode* later = scene.add("Lamp");
	deep->setID(5);
	later->setID(5);
	later->Type = ESNT_LIGHT;
	later->Uid = "street-light";
	// Two names match when case is ignored. Pre-order visits branch, then its child deep, then the
	// sibling later, so deep wins although later sits closer to the root.
	EXPECT_EQ(scene.manager->getSceneNodeFromName("LAMP"), deep);
	// An explicit start node limits the search to that subtree and is itself tested first.
	// ESNT_ANY with a start therefore returns the start, as the branch check below expects.
	EXPECT_EQ(scene.manager->getSceneNodeFromName("LAMP", later), later);
	EXPECT_EQ(scene.manager->getSceneNodeFromId(5), deep);
	EXPECT_EQ(scene.manager->getSceneNodeFromUID("Street-Light"), later);
	EXPECT_EQ(scene.manager->getSceneNodeFromType(ESNT_LIGHT), later);
	EXPECT_EQ(scene.manager->getSceneNodeFromType(ESNT_ANY, branch), branch);
	EXPECT_EQ(scene.manager->getSceneNodeFromName("pole"), nullptr);

	std::vector<ISceneNode*> meshes;
	// The test nodes count as meshes unless their type is changed, so later, now a light, is left
	// out, as is the root with its own type. The result keeps the pre-order.
	scene.manager->getSceneNodesFromType(ESNT_MESH, meshes);
	EXPECT_EQ(meshes, (std::vector<ISceneNode*>{branch, deep}));
}

TEST(SceneManager, TheConstructorSetsTheClearStencilAndTheShadowColours)
{
	SceneFixture scene;
	EXPECT_EQ(scene.driver->ClearStencils, (std::vector<unsigned char>{127}));
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(scene.manager->getShadowColors()[i], video::SColor(0, 0, 0, 150));
	EXPECT_EQ(scene.driver->getReferenceCount(), 3) << "the fixture's, the manager's and its collision manager's";
	ASSERT_NE(nullptr, scene.manager->getSceneCollisionManager());
	EXPECT_EQ(scene.manager->getCurrentRenderPass(), ESNRP_NONE);
}

TEST(SceneManager, NoMeshWriterExists)
{
	SceneFixture scene;
	EXPECT_EQ(scene.manager->createMeshWriter(EMESH_WRITER_TYPE(0)), nullptr);
}

TEST(SceneManager, TheBatchDriverTakesTheDriversAppendBufferSizes)
{
	SCreationParameters settings;
	settings.Sizes[0] = 4096;
	settings.Sizes[1] = 1024;
	StubDevice* device = new StubDevice(settings);
	// The sizes travel from the creation parameters through the device and driver to the batch
	// driver: Sizes[0] becomes the vertex capacity and Sizes[1] the index capacity.
	video::CNullDriver* driver = new video::CNullDriver(device);
	CSceneManager* manager = new CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	EXPECT_EQ(manager->getBatchDriver()->getVertexCapacity(), 4096u);
	EXPECT_EQ(manager->getBatchDriver()->getIndexCapacity(), 1024u);
	EXPECT_EQ(manager->getBatchDriver()->getDriver(), driver);
	manager->drop();
	driver->drop();
	device->drop();

	// With no device behind the driver, the capacity falls back to the default creation
	// parameters.
	SceneFixture deviceless;
	EXPECT_EQ(deviceless.manager->getBatchDriver()->getVertexCapacity(), static_cast<std::uint32_t>(SCreationParameters().Sizes[0]));
}

TEST(SceneManager, ACloningNewManagerTakesTheCopiedRootAsItsOwn)
{
	SceneFixture scene;
	TestNode* original = scene.add("house");
	scene.add("door", ESNRP_SOLID, nullptr, original);
	scene.manager->getRootSceneNode()->setName("city");

	// The cast relies on the fixture's manager creating its own kind, which exposes RootList. The
	// caller owns the returned manager and has to drop it.
	auto* copy = static_cast<scenetest::InspectableSceneManager*>(scene.manager->createNewSceneManager(true));
	ISceneNode* root = copy->getRootSceneNode();
	EXPECT_NE(root, scene.manager->getRootSceneNode());
	EXPECT_EQ(root->getType(), ESNT_SCENE_MANAGER);
	EXPECT_STREQ(root->getName(), "city");
	// Front and back being the same node shows that the copied root replaced the first one. A
	// leftover root would still be drawn with the new manager.
	EXPECT_EQ(copy->RootList.front(), root);
	EXPECT_EQ(copy->RootList.back(), root) << "the new manager's own first root left the list";
	EXPECT_EQ(root->getSceneManager(), copy);
	ASSERT_EQ(root->getChildCount(), 1u);
	ISceneNode* house = root->getChildren().front();
	EXPECT_NE(house, original);
	// The new manager must be set on the whole copied subtree, grandchildren included, while the
	// source nodes keep theirs.
	EXPECT_EQ(house->getSceneManager(), copy);
	EXPECT_EQ(house->getChildren().front()->getSceneManager(), copy);
	EXPECT_EQ(original->getSceneManager(), scene.manager);
	copy->drawAll();
	EXPECT_EQ(static_cast<TestNode*>(house)->Renders, 1);
	EXPECT_EQ(original->Renders, 0);
	copy->drop();

	CSceneManager* empty = scene.manager->createNewSceneManager(false);
	// Without cloning, the new manager starts with a bare root but still shares the video driver.
	EXPECT_EQ(empty->getRootSceneNode()->getChildCount(), 0u);
	EXPECT_EQ(empty->getVideoDriver(), scene.driver);
	empty->drop();
}

TEST(SceneManager, NodesKeptBeyondTheirManagerNoLongerPointAtIt)
{
	TestNode* kept = nullptr;
	{
		SceneFixture scene;
		kept = scene.add("kept");
		scene.add("child", ESNRP_SOLID, nullptr, kept);
		// The test's reference outlives the inner scope, and kept in turn holds its child, so both
		// nodes survive the fixture. The manager has to clear their back pointers as it goes.
		kept->grab();
	}
	EXPECT_EQ(kept->getSceneManager(), nullptr);
	EXPECT_EQ(kept->getChildren().front()->getSceneManager(), nullptr);
	kept->drop(); // its destructor must not reach the gone manager
}

TEST(SceneManager, EventsGoToTheActiveCamera)
{
	// Both overrides are needed: the camera has to see an enabled receiver, and onEvent has to
	// return true for the event to count as taken.
	struct Taker : CountingAnimator
	{
		bool isEventReceiverEnabled() const override { return true; }
		bool onEvent(const SEvent&) override { return true; }
	};
	SceneFixture scene;
	SEvent event{};
	event.EventType = EET_KEY_INPUT_EVENT;
	EXPECT_FALSE(scene.manager->postEventFromUser(event)) << "no camera";
	CCameraSceneNode* camera = new CCameraSceneNode();
	scene.manager->getRootSceneNode()->addChild(camera);
	scene.manager->setActiveCamera(camera);
	camera->drop();
	EXPECT_FALSE(scene.manager->postEventFromUser(event)) << "no animator takes it";
	Taker* taker = new Taker();
	camera->addAnimator(taker);
	taker->drop();
	EXPECT_TRUE(scene.manager->postEventFromUser(event));
	// Switching the camera's receiver off stops the event before it reaches the animator, which
	// would still take it.
	camera->setInputReceiverEnabled(false);
	EXPECT_FALSE(scene.manager->postEventFromUser(event));
}

TEST(SceneManager, AttributesNameTheRootAndResetItsTransform)
{
	SceneFixture scene;
	ISceneNode* root = scene.manager->getRootSceneNode();
	root->setName("harbour");
	root->setID(3);
	scene.manager->setAmbientLight(video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
	io::CAttributes bag;
	root->serializeAttributes(&bag); // the root forwards to its manager
	EXPECT_EQ(bag.getAttributeCount(), 3);

	SceneFixture other;
	ISceneNode* otherRoot = other.manager->getRootSceneNode();
	// Position, visibility and culling are moved away from their usual values first. The bag
	// carries none of them, so their return to zero, visible and off comes from the reading
	// itself.
	otherRoot->setPosition({5, 5, 5});
	otherRoot->setVisible(false);
	otherRoot->setAutomaticCulling(EAC_BOX);
	otherRoot->deserializeAttributes(&bag);
	EXPECT_STREQ(otherRoot->getName(), "harbour");
	EXPECT_EQ(otherRoot->getID(), 3);
	EXPECT_EQ(other.manager->getAmbientLight().g, 0.5f);
	EXPECT_EQ(otherRoot->getAbsolutePosition(), core::vector3d<float>(0, 0, 0));
	EXPECT_TRUE(otherRoot->isVisible());
	EXPECT_EQ(otherRoot->getAutomaticCulling(), EAC_OFF);
}

TEST(SceneManager, ClearEmptiesTheTreeButKeepsTheRoot)
{
	SceneFixture scene;
	scene.add("a");
	scene.add("b");
	ISceneNode* root = scene.manager->getRootSceneNode();
	scene.manager->clear();
	EXPECT_EQ(root->getChildCount(), 0u);
	EXPECT_EQ(scene.manager->getRootSceneNode(), root);
}

} // namespace

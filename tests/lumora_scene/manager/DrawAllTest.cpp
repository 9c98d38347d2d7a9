/*
 * Checks what one drawAll of the scene manager does between collecting nodes and finishing the
 * frame: pass order, sorting inside a list, culling, counters, light selection, driver settings
 * and shadow views. The tests build a SceneFixture, fill its tree, call drawAll and then compare
 * the journal written by the nodes with the expected text, or inspect what the recording driver
 * kept. Journal and driver records grow from frame to frame, so a test that draws twice has to
 * clear them or index past the older entries. The "calls" and "culled" parameters restart instead.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/IShadowReceiver.h"
#include "lumora/scene/RenderListOrder.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;
using scenetest::Journal;
using scenetest::SceneFixture;
using scenetest::TestNode;

namespace
{

// The tree keeps the camera alive after the drop, so the returned pointer is borrowed and stays
// valid while the camera remains a child of the root.
CCameraSceneNode* addCamera(SceneFixture& scene, const core::vector3d<float>& position, const core::vector3d<float>& target)
{
	CCameraSceneNode* camera = new CCameraSceneNode(-1, position, target);
	scene.manager->getRootSceneNode()->addChild(camera);
	camera->drop();
	return camera;
}

TestNode* addAt(SceneFixture& scene, const char* name, E_SCENE_NODE_RENDER_PASS pass, const core::vector3d<float>& at)
{
	TestNode* node = scene.add(name, pass);
	node->setPosition(at);
	// The tests using this helper call drawAll without a preceding update, so the absolute
	// position has to be brought up to date here.
	node->updateAbsolutePosition(false);
	return node;
}

TEST(DrawAll, PassesAreDrawnInTheirFixedOrderWhateverTheTreeOrder)
{
	SceneFixture scene;
	// The last argument of make decides where ESNRP_AUTOMATIC sends a node: with the blended
	// material it lands among the transparent entries, with the opaque one among the solid
	// entries.
	const auto opaque = scene.materials.make("opaque", 0x0101, false);
	const auto blended = scene.materials.make("blended", 0x0101, true);
	// The passes are added in roughly the reverse of the expected order, so drawing in tree order
	// could not produce the expected journal.
	scene.add("transparent", ESNRP_TRANSPARENT);
	scene.add("automatic transparent", ESNRP_AUTOMATIC, blended);
	scene.add("after shadows", ESNRP_AFTER_SHADOWS);
	scene.add("shadow volume", ESNRP_SHADOW_VOLUME);
	scene.add("automatic solid", ESNRP_AUTOMATIC, opaque);
	scene.add("solid", ESNRP_SOLID);
	scene.add("sky box", ESNRP_SKY_BOX);
	scene.add("light", ESNRP_LIGHT);
	scene.add("camera", ESNRP_CAMERA);

	scene.manager->drawAll();
	// Within a list, an entry without a material comes first.
	EXPECT_EQ(scene.journal, (Journal{"render camera", "render light", "render sky box", "render solid",
									  "render automatic solid", "render shadow volume", "render after shadows",
									  "render transparent", "render automatic transparent"}));
	EXPECT_EQ(scene.manager->getCurrentRenderPass(), ESNRP_NONE);
	io::IAttributes* parameters = scene.manager->getParameters();
	// Nine nodes register once each and none is refused.
	EXPECT_EQ(parameters->getInt("calls"), 9);
	EXPECT_EQ(parameters->getInt("culled"), 0);
	EXPECT_TRUE(parameters->existsAttribute("drawn"));

	scene.journal.clear();
	scene.manager->drawAll();
	EXPECT_EQ(scene.journal.size(), 9u) << "every list was emptied by its drawing";
	EXPECT_EQ(parameters->getInt("calls"), 9) << "the counters restart with each frame";
}

TEST(DrawAll, SolidEntriesGoByLayerThenMaterialThenVertexCount)
{
	SceneFixture scene;
	// Higher layers are drawn first. The insertion order 2, 0, 1 is neither ascending nor
	// descending, so an unsorted list would fail.
	for (int layer : {2, 0, 1})
		scene.add("layer " + std::to_string(layer))->Layer = layer;
	scene.manager->drawAll();
	EXPECT_EQ(scene.journal, (Journal{"render layer 2", "render layer 1", "render layer 0"}));

	scene.manager->clear();
	scene.journal.clear();
	const auto low = scene.materials.make("low", 0x0101, false);   // hash top byte 0x00
	const auto high = scene.materials.make("high", 0x0300, false); // hash top byte 0x03
	// The expected order below rests on "low" having the smaller hash code, so that is established
	// before it is used.
	ASSERT_LT(getCurrentHashCode(*low), getCurrentHashCode(*high));
	struct Entry
	{
		const char* name;
		bool lowMaterial;
		int vertices;
	};
	// By vertex count alone the order would be 1, 3, 5, 9, with "high 1" in front. Getting low 3,
	// low 9, high 1, high 5 needs the material compared first and the count only within one
	// material.
	for (const Entry& e : {Entry{"low 9", true, 9}, Entry{"high 1", false, 1}, Entry{"low 3", true, 3},
						   Entry{"high 5", false, 5}})
		scene.add(e.name, ESNRP_SOLID, e.lowMaterial ? low : high)->VertexCount = e.vertices;
	scene.manager->drawAll();
	EXPECT_EQ(scene.journal, (Journal{"render low 3", "render low 9", "render high 1", "render high 5"}));
	// The journal was cleared but the driver's draws were not: 3 from the layer part plus 4 from
	// this one make 7, so this frame starts at index 3.
	ASSERT_EQ(scene.driver->Draws.size(), 7u);
	const char* const drawnMaterials[] = {"low", "low", "high", "high"};
	for (int i = 0; i < 4; ++i)
		EXPECT_EQ(scene.driver->Draws[3 + i].materialName, drawnMaterials[i]) << "draw " << i;
	EXPECT_EQ(scene.driver->Draws[3].technique, 0u);
}

TEST(DrawAll, TransparentEntriesGoBackToFrontWithTheCameraOffsetAdded)
{
	struct Case
	{
		const char* name;
		float offsetOfNear;
		Journal expected;
	};
	// The keys are squared distances, and the larger one is drawn first: far has 150, near has 10²
	// = 100. With the offset near gets 100 + 100 = 200 and overtakes far. The higher layer node is
	// at distance 1, so it would come last if distance counted before the layer.
	const Case cases[] = {
		{"by distance", 0, {"render higher layer", "render far", "render near"}},
		{"an offset of 100 puts the near one 100 squared units farther", 100,
		 {"render higher layer", "render near", "render far"}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		SceneFixture scene;
		TestNode* near = addAt(scene, "near", ESNRP_TRANSPARENT, {0, 0, 10});      // 100
		addAt(scene, "far", ESNRP_TRANSPARENT, {0, 0, std::sqrt(150.0f)});         // 150
		addAt(scene, "higher layer", ESNRP_TRANSPARENT, {0, 0, 1})->Layer = 1;
		near->setCameraOffset(c.offsetOfNear);
		scene.manager->drawAll();
		EXPECT_EQ(scene.journal, c.expected);
	}
}

TEST(DrawAll, RenderSeesTheEntryDrawnNowAndTheOneAfterIt)
{
	SceneFixture scene;
	TestNode* a = scene.add("a");
	TestNode* b = scene.add("b");
	TestNode* c = scene.add("c");
	// Distinct layers fix the drawing order as a, b, c, which makes the successor of each node
	// predictable.
	a->Layer = 3;
	b->Layer = 2;
	c->Layer = 1;
	scene.manager->drawAll();
	EXPECT_EQ(a->SeenCurrent, (std::vector<std::string>{"a"}));
	EXPECT_EQ(a->SeenNext, (std::vector<std::string>{"b"}));
	EXPECT_EQ(b->SeenNext, (std::vector<std::string>{"c"}));
	EXPECT_EQ(c->SeenCurrent, (std::vector<std::string>{"c"}));
	// The last entry of the list has no successor, which shows up as "-".
	EXPECT_EQ(c->SeenNext, (std::vector<std::string>{"-"}));
	// Starting from -1 makes the 0 below prove that the call wrote the value.
	std::int32_t extra = -1;
	EXPECT_EQ(scene.manager->getCurrentRenderedNode(nullptr, &extra), nullptr) << "nothing after the frame";
	EXPECT_EQ(extra, 0);
}

TEST(DrawAll, TheActiveCameraIsRegisteredOnceAndTheRefusalCounted)
{
	SceneFixture scene;
	scene.manager->setActiveCamera(addCamera(scene, {0, 0, 0}, {0, 0, 10}));
	scene.manager->drawAll();
	// One camera makes two attempts to register. The first is accepted and the second refused,
	// which still raises "calls" to 2 while "culled" goes to 1.
	EXPECT_EQ(scene.manager->getParameters()->getInt("calls"), 2) << "from setupCamera and from the tree";
	EXPECT_EQ(scene.manager->getParameters()->getInt("culled"), 1);
	EXPECT_EQ(scene.driver->Transforms.size(), 2u) << "drawn once";
}

TEST(DrawAll, RegistrationsOutsideThePassesAreRefusedAndCounted)
{
	SceneFixture scene;
	TestNode* node = scene.add("node");
	// The cast lets numbers outside the passes reach the manager, which has to refuse them itself.
	for (int pass : {-1, 9, 12})
	{
		SCOPED_TRACE(pass);
		EXPECT_FALSE(scene.manager->registerNodeForRendering(node, nullptr, nullptr,
															 static_cast<E_SCENE_NODE_RENDER_PASS>(pass), nullptr, 0));
	}
	EXPECT_FALSE(scene.manager->registerNodeForRendering(nullptr, nullptr, nullptr, ESNRP_SOLID, nullptr, 0));
	node->Pass = ESNRP_NONE;
	scene.manager->drawAll();
	EXPECT_EQ(node->Renders, 0);
	// Refusals made before drawAll count towards the frame it draws: three bad passes, one null
	// node and the node whose own pass is ESNRP_NONE make 5.
	EXPECT_EQ(scene.manager->getParameters()->getInt("calls"), 5);
	EXPECT_EQ(scene.manager->getParameters()->getInt("culled"), 5);
}

TEST(DrawAll, CullingDecidesRegistrationOnlyWhileSwitchedOnAndWithACamera)
{
	SceneFixture scene;
	TestNode* outside = addAt(scene, "outside", ESNRP_SOLID, {0, 0, -500});
	outside->setAutomaticCulling(EAC_FRUSTUM_BOX);
	TestNode* hiddenChild = scene.add("child of the outside node", ESNRP_SOLID, nullptr, outside);

	scene.manager->drawAll();
	EXPECT_EQ(outside->Renders, 1) << "no camera: nothing is culled";
	// The camera looks from the origin along positive z, so the node at z = -500 lies behind it.
	scene.manager->setActiveCamera(addCamera(scene, {0, 0, 0}, {0, 0, 10}));
	scene.manager->drawAll();
	EXPECT_EQ(outside->Renders, 1);
	EXPECT_EQ(hiddenChild->Renders, 1) << "a culled node hides its subtree";
	// The camera stays active, so this shows the switch alone deciding: both counts go from 1 to
	// 2.
	scene.manager->setCullingEnabled(false);
	scene.manager->drawAll();
	EXPECT_EQ(outside->Renders, 2);
	EXPECT_EQ(hiddenChild->Renders, 2);

	// Culling is still off here, so the unchanged count comes from visibility alone.
	outside->setVisible(false);
	scene.manager->drawAll();
	EXPECT_EQ(hiddenChild->Renders, 2) << "an invisible node hides its subtree";
}

TEST(DrawAll, TheLightListIsCutToTheDriversLightsKeepingTheLowestKeys)
{
	SceneFixture scene(2);
	struct Light
	{
		const char* name;
		core::vector3d<float> at;
		float radius;
	};
	// Keys: 100 - 6 = 94; 2500 - 6 = 2494; 10000 - 0.5 · 3 · 400² = -230000.
	const Light lights[] = {{"near small", {10, 0, 0}, 1}, {"middle", {0, 50, 0}, 1}, {"far large", {100, 0, 0}, 20}};
	std::vector<CLightSceneNode*> nodes;
	for (const Light& l : lights)
	{
		CLightSceneNode* node = new CLightSceneNode();
		node->setName(l.name);
		node->getLight()->radius = l.radius;
		node->doLightRecalc();
		node->setPosition(l.at);
		scene.manager->getRootSceneNode()->addChild(node);
		node->drop();
		nodes.push_back(node);
	}
	// The loop above sets positions without refreshing the absolute ones, so update has to run
	// before drawAll works out the light keys.
	scene.manager->update(0, false);
	scene.manager->drawAll();
	// Of the keys -230000, 94 and 2494 the two lowest are kept, in ascending order. The "middle"
	// light is the one that falls out.
	ASSERT_EQ(scene.driver->getDynamicLightCount(), 2);
	EXPECT_EQ(scene.driver->getDynamicLight(0), nodes[2]->getLight()) << "the far large light wins";
	EXPECT_EQ(scene.driver->getDynamicLight(1), nodes[0]->getLight());
}

TEST(DrawAll, TheDriverGetsTheAmbientLightAndTheTransparentDepthOption)
{
	SceneFixture scene;
	scene.manager->setAmbientLight(video::SColorf(0.1f, 0.2f, 0.3f, 1.0f));
	scene.manager->drawAll();
	// This must stop the test when nothing was recorded, because back() on an empty container is
	// undefined.
	ASSERT_FALSE(scene.driver->Options.empty());
	EXPECT_EQ(scene.driver->Options.back().bits, 0x80u);
	EXPECT_FALSE(scene.driver->Options.back().on);
	video::SColorf ambient;
	ASSERT_TRUE(scene.driver->getGlobalMaterialParameterManager()->getParameter(scene.driver->getSceneAmbientLightId(), 0,
																				  ambient));
	EXPECT_EQ(ambient.g, 0.2f);

	// The option is off while the parameter is absent, as the first frame showed. Adding it takes
	// effect with the next drawAll.
	scene.manager->getParameters()->addBool("Allow_ZWrite_On_Transparent", true);
	scene.manager->drawAll();
	EXPECT_TRUE(scene.driver->Options.back().on);
}

TEST(DrawAll, EachRootOfAListIsRegistered)
{
	SceneFixture scene;
	// This node must not appear in the journal: the list handed to drawAll replaces the tree as
	// the source of nodes.
	scene.add("in the tree");
	TestNode* first = new TestNode(&scene.journal, "first");
	TestNode* second = new TestNode(&scene.journal, "second");
	// The two nodes are not added to the tree, so they get their manager by hand and the test
	// drops its own references at the end.
	first->setSceneManager(scene.manager);
	second->setSceneManager(scene.manager);
	first->Layer = 1;
	scene.manager->drawAll(std::vector<ISceneNode*>{first, second});
	EXPECT_EQ(scene.journal, (Journal{"render first", "render second"}));
	first->drop();
	second->drop();
}

// A receiver whose views each reset the camera's projection, as a mirror would.
class TestReceiver : public IShadowReceiver
{
public:
	std::uint32_t getViewCount() const override { return Views; }
	// Recalculating throws away a mirroring applied earlier. The flip therefore has to be applied
	// again after each selectView; done once before the views, it would be lost.
	void selectView(std::uint32_t) override { Camera->recalculateProjectionMatrix(); }
	void begin(video::IVideoDriver*) override { ++Begins; }
	void beginView(video::IVideoDriver*) override { ++ViewsBegun; }
	void endView(video::IVideoDriver*) override { ++ViewsEnded; }

	std::uint32_t Views = 2;
	int Begins = 0, ViewsBegun = 0, ViewsEnded = 0;
};

TEST(DrawAll, ShadowCastersAreDroppedWithoutReceivers)
{
	SceneFixture scene;
	TestNode* caster = scene.add("caster", ESNRP_SHADOW_CASTER);
	scene.manager->drawAll();
	EXPECT_EQ(caster->Renders, 0);
	// The list is emptied although nothing drew it, so casters do not pile up from frame to frame.
	EXPECT_TRUE(scene.manager->ShadowCasterList.empty());
}

TEST(DrawAll, ShadowCastersAreDrawnIntoEveryViewOfAReceiverMirrored)
{
	SceneFixture scene;
	CCameraSceneNode* main = addCamera(scene, {0, 0, 0}, {0, 0, 10});
	CCameraSceneNode* mirror = addCamera(scene, {0, 10, 0}, {0, 10, 10});
	scene.manager->setActiveCamera(main);
	TestReceiver* receiver = new TestReceiver();
	receiver->Camera = mirror;
	receiver->ClearColor = video::SColor(10, 20, 30, 255);
	scene.manager->ShadowReceivers.push_back(receiver);
	TestNode* caster = addAt(scene, "caster", ESNRP_SHADOW_CASTER, {0, 10, 20});
	// Read before the frame, as drawing the views changes this camera's projection.
	const float unmirrored = mirror->getProjectionMatrix()[0];

	scene.manager->drawAll();
	// One caster times two views gives two renders. begin runs once for the receiver, beginView
	// and endView once per view.
	EXPECT_EQ(caster->Renders, 2);
	EXPECT_EQ(receiver->Begins, 1);
	EXPECT_EQ(receiver->ViewsBegun, 2);
	EXPECT_EQ(receiver->ViewsEnded, 2);
	EXPECT_EQ(scene.driver->count("clearBuffers 3"), 2);
	ASSERT_EQ(scene.driver->Draws.size(), 2u);
	for (const RecordingDriver::SDrawCall& draw : scene.driver->Draws)
	{
		// Element 0 scales x, so a flipped sign mirrors the image left to right. The view matrix
		// stays as it was.
		EXPECT_EQ(draw.projection[0], -unmirrored);
		EXPECT_EQ(draw.view, mirror->getViewMatrix());
	}
	// The colour is written with alpha first: 255, 10, 20, 30 become FF, 0A, 14, 1E. It is set
	// once although two clears follow.
	EXPECT_EQ(scene.driver->count("setClearColor FF0A141E"), 1);
	EXPECT_EQ(scene.manager->getActiveCamera(), main) << "the frame's camera is back";
	EXPECT_TRUE(scene.manager->ShadowCasterList.empty());
	EXPECT_EQ(scene.manager->getCurrentRenderPass(), ESNRP_NONE);
}

} // namespace

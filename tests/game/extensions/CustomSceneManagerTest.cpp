// The game's scene manager over a recording driver: when it rebuilds its lists, the depth ranges
// and projections of its two layers, its list orders and batching, and the low-resolution scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/LumoraExtensions/CLowResSceneManager.h"
#include "Game/LumoraExtensions/DepthSplit.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "lumora/scene/CBatchGridSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/IVideoDriver.h"

namespace customscenemanagertest
{
using namespace lumora;
using namespace lumora::scene;
using Journal = std::vector<std::string>;

//! Keeps the depth range and journals every switch of the batching option.
class LayerDriver : public RecordingDriver
{
public:
	// The journal is shared with the probe nodes, so batching switches and draws end up in one
	// sequence. lights sets how many light slots the driver offers.
	explicit LayerDriver(Journal* journal, unsigned short lights)
		: RecordingDriver({480, 320}, video::EDT_NULL, lights), Log(journal)
	{
	}
	void setDepthRange(float nearValue, float farValue) override
	{
		Near = nearValue;
		Far = farValue;
	}
	void getDepthRange(float& nearValue, float& farValue) const override
	{
		nearValue = Near;
		farValue = Far;
	}
	// Writes a line for every call that touches the batching bit, even if the state stays the
	// same. A needless switch therefore breaks the tests that compare the whole journal.
	void setOption(unsigned int bits, bool on) override
	{
		RecordingDriver::setOption(bits, on);
		if ((bits & video::EVDO_BATCHING) != 0)
			Log->push_back(on ? "batching on" : "batching off");
	}

	Journal* Log;
	// Starts as the full depth range, 0 to 1.
	float Near = 0.0f;
	float Far = 1.0f;
};

//! Registers into one pass each frame and notes, when drawn, its name in the journal and the depth
//! range and the projection's near and far values it was drawn with.
class ProbeNode : public ISceneNode
{
public:
	ProbeNode(Journal* journal, std::string label, E_SCENE_NODE_RENDER_PASS pass,
			  boost::intrusive_ptr<video::CMaterial> material)
		: Log(journal), Label(std::move(label)), Pass(pass), Material(std::move(material))
	{
	}
	// Runs when the manager rebuilds its lists, not on every frame. A change to Pass, Layer or
	// Vertices after a frame shows only once something has forced a rebuild.
	bool onRegisterSceneNode() override
	{
		SceneManager->registerNodeForRendering(this, Material, nullptr, Pass, nullptr, Layer);
		return true;
	}
	// Range and Projection are overwritten by each draw, so they describe the last one; Renders
	// counts them all.
	void render(void*) override
	{
		Log->push_back(Label);
		++Renders;
		// The cast holds because Scene creates no other kind of driver.
		const auto* driver = static_cast<const LayerDriver*>(SceneManager->getVideoDriver());
		Range = {driver->Near, driver->Far};
		if (const ICameraSceneNode* camera = SceneManager->getActiveCamera())
			Projection = {camera->getNearValue(), camera->getFarValue()};
	}
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::int32_t getRenderVertexCount(void*) const override { return Vertices; }
	const char* getUID() const override { return Uid.c_str(); }
	std::uint32_t getMaterialCount() const override { return Material ? 1 : 0; }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t) const override { return Material; }

	Journal* Log;
	std::string Label;
	std::string Uid;
	E_SCENE_NODE_RENDER_PASS Pass;
	boost::intrusive_ptr<video::CMaterial> Material;
	// Handed over with the registration. Tests set it to fix the order of the solid list, where
	// higher layers are drawn first.
	std::int32_t Layer = kOwnRenderingLayer;
	std::int32_t Vertices = 3;
	core::aabbox3d<float> Box;
	int Renders = 0;
	// -1 stands for "not drawn yet", a value no depth range or camera here produces.
	std::pair<float, float> Range{-1.0f, -1.0f};
	std::pair<float, float> Projection{-1.0f, -1.0f};
};

//! The world light, noting that it was drawn.
class ProbeLight : public CLightSceneNode
{
public:
	explicit ProbeLight(Journal* journal) : Log(journal) {}
	void render(void* data) override
	{
		// Noted before the base class runs, which still does the real work of the light.
		Log->push_back("light");
		CLightSceneNode::render(data);
	}
	Journal* Log;
};

//! The lists of the manager, open to the tests.
class InspectableManager : public CCustomSceneManager
{
public:
	using CCustomSceneManager::CCustomSceneManager;
	using CCustomSceneManager::AfterShadowsList;
	using CCustomSceneManager::ShadowCasterList;
	using CCustomSceneManager::ShadowVolumeList;
	using CCustomSceneManager::SkyBoxList;
	using CCustomSceneManager::SolidList;
};

//! A recording driver, a custom manager over it with a camera at the origin (near 1), the profile's
//! far values 1500 and 20000 and every switch as at start; everything put back afterwards.
struct Scene
{
	// Relies on the order of the members: the journal must exist before the driver gets its
	// address, and the driver before the manager is built on it.
	explicit Scene(unsigned short lights = 8)
		: driver(new LayerDriver(&journal, lights)), manager(new InspectableManager(driver, nullptr, nullptr, nullptr, nullptr))
	{
		gPerformanceProfile = PerformanceProfile{};
		gPerformanceProfile.perfFarHighRes = 1500;
		gPerformanceProfile.perfFarLowRes = 20000;
		camera = addCamera({0, 0, 0});
		manager->setActiveCamera(camera);
		// The camera is set in two places, the scene manager and the global CameraManager. A test
		// without a camera has to clear both.
		CameraManager::getInstance()->camera = camera;
	}
	~Scene()
	{
		// Cleared first, because the camera belongs to the manager's tree and may die with it
		// below.
		CameraManager::getInstance()->camera = nullptr;
		GS3DStuff::ClearLevelGlobals();
		Player::currentPlayer = nullptr;
		gPerformanceProfile = PerformanceProfile{};
		// The tests change these globals freely and leave it to this destructor to put them back,
		// also after a failed ASSERT.
		useLightings = displayLowRes = drawWaterNear = drawWaterFar = batchedCity = true;
		gRegisterSceneNodeResetDelay = 4;
		// The manager draws through the driver, so it is released first.
		manager->drop();
		driver->drop();
	}

	// Looks along +y from the given point, so nodes placed at growing y lie farther from the
	// camera. The tree owns the camera; the result is a borrowed pointer.
	CCameraSceneNode* addCamera(const core::vector3d<float>& at)
	{
		auto* node = new CCameraSceneNode(-1, at, at + core::vector3d<float>(0, 1, 0));
		node->setNearValue(1.0f);
		node->updateAbsolutePosition(false);
		manager->getRootSceneNode()->addChild(node);
		node->drop();
		return node;
	}
	//! A probe under parent (the main root when null), held by the tree only.
	ProbeNode* add(const std::string& label, E_SCENE_NODE_RENDER_PASS pass = ESNRP_SOLID,
				   boost::intrusive_ptr<video::CMaterial> material = nullptr, ISceneNode* parent = nullptr)
	{
		auto* node = new ProbeNode(&journal, label, pass, std::move(material));
		(parent != nullptr ? parent : manager->getRootSceneNode())->addChild(node);
		// From here the tree holds the only reference. A test that removes the node and still
		// wants to use it must grab it first.
		node->drop();
		return node;
	}
	// Asking for the low-resolution manager also creates it. Until then addOceanToLowRes does
	// nothing.
	ISceneNode* lowResRoot() { return manager->getLowResSceneManager()->getRootSceneNode(); }
	//! A material of its own renderer over a shader of that id; equal ids give equal hash codes.
	boost::intrusive_ptr<video::CMaterial> material(const char* name, unsigned short shaderId)
	{
		video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
		boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(shaderId, name, driver);
		video::detail::renderpass::SRenderState state;
		state.DepthMask = 1;
		// The counter keeps renderer names apart, so two materials with one shader id get separate
		// renderers and are alike only in their hash codes.
		const std::string rendererName = std::string("scene manager test ") + std::to_string(++madeRenderers) + name;
		renderers.beginMaterialRenderer(rendererName.c_str(), true);
		renderers.beginTechnique("t", true);
		renderers.addRenderPass(shader, state);
		renderers.endTechnique(true, 0);
		return video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()), name);
	}
	void moveCamera(const core::vector3d<float>& to)
	{
		camera->setPosition(to);
		// The tests never animate the scene, so the absolute position has to be brought up to date
		// by hand.
		camera->updateAbsolutePosition(false);
	}
	//! One frame; whether it rebuilt the lists.
	bool frame()
	{
		manager->drawAll();
		return manager->getListsRebuilt();
	}
	//! The journal without the batching switches.
	Journal drawn() const
	{
		Journal out;
		for (const std::string& line : journal)
		{
			// rfind with position 0 can only match at the start, which makes this a test for the
			// prefix.
			if (line.rfind("batching", 0) != 0)
				out.push_back(line);
		}
		return out;
	}

	Journal journal;
	LayerDriver* driver;
	InspectableManager* manager;
	CCameraSceneNode* camera = nullptr;
	int madeRenderers = 0;
};

// --- the far distance ------------------------------------------------------------------------------

TEST(CustomSceneManager, FarDistanceGrowsWithTheHeightOfWhatThePlayerControls)
{
	struct SCase
	{
		const char* what;
		std::int32_t profileFar;
		bool player;
		float characterZ;
		bool inVehicle;
		float vehicleZ;
		float expected;
	};
	// The larger of the profile's value and the step for the height wins: at 3000 the step is
	// 40000, which beats a profile of 20000 but not one of 60000. In a vehicle only the vehicle's
	// height counts, so a character at 9000 in a vehicle at 500 stays at 20000.
	const SCase cases[] = {
		{"no player", 20000, false, 0, false, 0, 20000},
		{"character at 500", 20000, true, 500, false, 0, 20000},
		{"character at 3000", 20000, true, 3000, false, 0, 40000},
		{"character at 9000", 20000, true, 9000, false, 0, 60000},
		{"vehicle at 3000, character at 500", 20000, true, 500, true, 3000, 40000},
		{"vehicle at 500, character at 9000", 20000, true, 9000, true, 500, 20000},
		{"profile 60000, character at 3000", 60000, true, 3000, false, 0, 60000},
		{"profile 80000, character at 9000", 80000, true, 9000, false, 0, 80000},
		{"profile 80000, no player", 80000, false, 0, false, 0, 80000},
	};
	for (const SCase& c : cases)
	{
		Player player;
		LevelObject vehicle;
		player.setPosition({100, 200, c.characterZ});
		vehicle.setPosition({100, 200, c.vehicleZ});
		player.setVehicle(c.inVehicle ? &vehicle : nullptr);
		Player::currentPlayer = c.player ? &player : nullptr;
		gPerformanceProfile.perfFarLowRes = c.profileFar;
		EXPECT_FLOAT_EQ(computeFarDistance(), c.expected) << c.what;
	}
	// The player is a local of the loop, so the global must not keep pointing to it.
	Player::currentPlayer = nullptr;
	gPerformanceProfile = PerformanceProfile{};
}

// --- when the lists are rebuilt ------------------------------------------------------------------

TEST(CustomSceneManager, AStillCameraRebuildsEveryFifthFrameAndAMoveOverTenUnitsAtOnce)
{
	// The far layer switches cameras on both managers; that must not count as a change of the scene.
	for (bool withLowRes : {false, true})
	{
		Scene scene;
		if (withLowRes)
			scene.add("town", ESNRP_SOLID, nullptr, scene.lowResRoot());
		scene.add("house");
		std::vector<bool> rebuilt;
		for (int i = 0; i < 6; ++i)
			rebuilt.push_back(scene.frame());
		// One rebuild, four frames that reuse the lists, then the next rebuild, which matches a
		// gRegisterSceneNodeResetDelay of 4.
		EXPECT_EQ(rebuilt, (std::vector<bool>{true, false, false, false, false, true})) << "low res " << withLowRes;

		// Exactly 10 units, so this pins the limit as exclusive. The frame is also the first after
		// a rebuild and could not be due by count.
		scene.moveCamera({10.0f, 0, 0});
		EXPECT_FALSE(scene.frame()) << "a move of 10.0 reuses the lists";
		scene.moveCamera({20.5f, 0, 0});
		EXPECT_TRUE(scene.frame()) << "a move of 10.5 rebuilds";
		rebuilt.clear();
		for (int i = 0; i < 5; ++i)
			rebuilt.push_back(scene.frame());
		// The rebuild caused by the move starts a new count: four reused frames, then the regular
		// rebuild.
		EXPECT_EQ(rebuilt, (std::vector<bool>{false, false, false, false, true})) << "the count restarted";
	}
}

TEST(CustomSceneManager, ACameraSwitchAVisibilityChangeOrARemovedNodeRebuildsOnTheNextFrame)
{
	Scene scene;
	// Stands at the same point as the first camera, so the switch itself has to cause the rebuild
	// and not the distance.
	CCameraSceneNode* second = scene.addCamera({0, 0, 0});
	ProbeNode* leaving = scene.add("leaving");
	// Keeps the node alive after remove(), which takes away the tree's reference.
	leaving->grab();
	scene.add("staying");
	const struct
	{
		const char* what;
		std::function<void()> change;
	} cases[] = {
		{"setActiveCamera", [&] { scene.manager->setActiveCamera(second); }},
		{"notifyVisibilityChanged", [&] { scene.manager->notifyVisibilityChanged(); }},
		{"a node removed", [&] { leaving->remove(); }},
	};
	for (const auto& c : cases)
	{
		// A case takes three frames and ends with a rebuild, so these two are at most the first
		// and second reused frames of the next case. The regular rebuild on the fifth frame cannot
		// get in the way.
		scene.frame();
		EXPECT_FALSE(scene.frame()) << c.what << ": a still frame first";
		c.change();
		scene.journal.clear();
		EXPECT_TRUE(scene.frame()) << c.what;
	}
	EXPECT_EQ(scene.drawn(), (Journal{"staying"})) << "the removed node is out of the reused lists";
	leaving->drop();
}

TEST(CustomSceneManager, ListsOfPassesItNeverDrawsAreEmptiedAtEveryRebuild)
{
	Scene scene;
	scene.add("sky", ESNRP_SKY_BOX);
	scene.add("shadow volume", ESNRP_SHADOW_VOLUME);
	scene.add("caster", ESNRP_SHADOW_CASTER);
	scene.add("after shadows", ESNRP_AFTER_SHADOWS);
	// 20 frames hold four rebuilds, at frames 0, 5, 10 and 15. Lists that were not emptied would
	// have grown to 4 entries instead of 1.
	for (int i = 0; i < 20; ++i)
		scene.frame();
	EXPECT_EQ(scene.manager->SkyBoxList.size(), 1u);
	EXPECT_EQ(scene.manager->ShadowVolumeList.size(), 1u);
	EXPECT_EQ(scene.manager->ShadowCasterList.size(), 1u);
	EXPECT_EQ(scene.manager->AfterShadowsList.size(), 1u);
	EXPECT_EQ(std::count(scene.journal.begin(), scene.journal.end(), "after shadows"), 20)
		<< "pass 6 is drawn every frame from the reused list";
	EXPECT_EQ(std::count(scene.journal.begin(), scene.journal.end(), "sky"), 0);
}

TEST(CustomSceneManager, ForgottenListsLetGoOfTheirMaterialsAndTheNextFrameRebuilds)
{
	// The level's unload: its nodes are gone, and the kept lists must not hold its materials on.
	Scene scene;
	boost::intrusive_ptr<video::CMaterial> wall = scene.material("wall", 1);
	boost::intrusive_ptr<video::CMaterial> glass = scene.material("glass", 2);
	// Each material now has two holders, the local pointer and its node. The frame below adds the
	// list as a third.
	ISceneNode* nodes[] = {scene.add("wall", ESNRP_SOLID, wall), scene.add("glass", ESNRP_TRANSPARENT, glass)};
	scene.frame();
	// The tree held the only reference, so the pointers in nodes must not be used after this.
	for (ISceneNode* node : nodes)
		node->remove();
	EXPECT_EQ(wall->getReferenceCount(), 2) << "the kept solid list still holds it";
	EXPECT_EQ(glass->getReferenceCount(), 2) << "the kept transparent list still holds it";
	scene.manager->forgetLists();
	// Only the local pointer is left.
	EXPECT_EQ(wall->getReferenceCount(), 1);
	EXPECT_EQ(glass->getReferenceCount(), 1);
	EXPECT_TRUE(scene.manager->SolidList.empty());
	scene.journal.clear();
	EXPECT_TRUE(scene.frame()) << "rebuilt, never drawn from the forgotten lists";
	EXPECT_TRUE(scene.drawn().empty());
}

TEST(CustomSceneManager, WithoutAnActiveCameraNothingIsDrawnAndOneLineLogged)
{
	Scene scene;
	scene.add("house");
	scene.manager->setActiveCamera(nullptr);
	CameraManager::getInstance()->camera = nullptr;
	LogCapture log(ELL_ERROR);
	// Two frames but one line in the log: the message is not repeated while the camera stays
	// missing.
	scene.frame();
	scene.frame();
	EXPECT_TRUE(scene.journal.empty());
	EXPECT_EQ(log.count(ELL_ERROR), 1u) << log.text();
}

// --- depth ranges and projections -----------------------------------------------------------------

TEST(CustomSceneManager, TheNearLayerDrawsBeforeTheSplitAndTheFarLayerBehindIt)
{
	Scene scene;
	gPerformanceProfile.perfFarLowRes = 40000;
	ProbeNode* solid = scene.add("solid");
	ProbeNode* after = scene.add("after shadows", ESNRP_AFTER_SHADOWS);
	ProbeNode* transparent = scene.add("transparent", ESNRP_TRANSPARENT);
	ProbeNode* town = scene.add("town", ESNRP_SOLID, nullptr, scene.lowResRoot());
	scene.frame();

	// The split is (1500 - 1) / (40000 - 1): the near layer's share of the distance from the near
	// value 1 to the far end at 40000. That is about 0.0375 of the depth range.
	const float split = 1499.0f / 39999.0f;
	EXPECT_FLOAT_EQ(depthSplit, split);
	EXPECT_NEAR(depthSplit, 0.0375f, 0.0001f);
	// Without a sky box the solid list also uses the near range, not one overlapping the far layer.
	for (const ProbeNode* near : {solid, after, transparent})
	{
		EXPECT_FLOAT_EQ(near->Range.first, 0.0f) << near->Label;
		EXPECT_FLOAT_EQ(near->Range.second, split) << near->Label;
		EXPECT_FLOAT_EQ(near->Projection.first, 1.0f) << near->Label;
		EXPECT_FLOAT_EQ(near->Projection.second, 1500.0f) << near->Label;
	}
	EXPECT_FLOAT_EQ(town->Range.first, split);
	EXPECT_FLOAT_EQ(town->Range.second, 1.0f);
	EXPECT_FLOAT_EQ(town->Projection.first, 1500.0f) << "the town starts where the near layer ends";
	EXPECT_FLOAT_EQ(town->Projection.second, 40000.0f);
	// The town comes after the near layer's solid nodes and before its later passes, so the
	// manager has to change range and projection twice within the frame.
	EXPECT_EQ(scene.drawn(), (Journal{"solid", "town", "after shadows", "transparent"}));

	EXPECT_FLOAT_EQ(scene.driver->Near, 0.0f) << "left at the near range";
	EXPECT_FLOAT_EQ(scene.driver->Far, split);
	// The far layer draws with near 1500 and far 40000; none of that may remain on the near camera
	// after the frame.
	EXPECT_FLOAT_EQ(scene.camera->getNearValue(), 1.0f);
	EXPECT_FLOAT_EQ(scene.camera->getFarValue(), 1500.0f);
	EXPECT_EQ(scene.manager->getActiveCamera(), scene.camera);

	// With no player the far distance is the profile's value itself, here 0, which lies below the
	// near value of 1.
	gPerformanceProfile.perfFarLowRes = 0; // a far layer ending before the near value
	scene.frame();
	EXPECT_FLOAT_EQ(depthSplit, 1.0f) << "the near layer takes the whole range, nothing divides by zero";
}

// --- lights and list orders -------------------------------------------------------------------------

TEST(CustomSceneManager, TheWorldLightIsDrawnWhileTheDriverHasRoomAndLightingIsOn)
{
	// One case draws the light; the other two each take away one condition, first the free slot
	// and then the lighting switch.
	const struct
	{
		unsigned short slots;
		bool lightings;
		bool drawn;
	} cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
	for (const auto& c : cases)
	{
		Scene scene(c.slots);
		useLightings = c.lightings;
		auto* light = new ProbeLight(&scene.journal);
		scene.manager->getRootSceneNode()->addChild(light);
		light->drop();
		// Kept in a global of the level, which the Scene destructor clears.
		GS3DStuff::SetWorldLight(light);
		scene.manager->setAmbientLight(video::SColorf(0.2f, 0.3f, 0.4f, 1.0f));
		scene.frame();
		EXPECT_EQ(scene.drawn() == Journal{"light"}, c.drawn) << c.slots << " slots, lightings " << c.lightings;

		video::SColorf ambient;
		ASSERT_TRUE(scene.driver->getGlobalMaterialParameterManager()->getParameter(
			scene.driver->getSceneAmbientLightId(), 0, ambient));
		// The ambient colour depends on the lighting switch alone: with no light slot it is still
		// the 0.2 set above.
		const float expected = c.lightings ? 0.2f : 1.0f;
		EXPECT_FLOAT_EQ(ambient.r, expected) << "lightings off lights the scene white";
		EXPECT_FLOAT_EQ(ambient.b, c.lightings ? 0.4f : 1.0f);
	}
}

// Pins three sort keys. Solid nodes go from the highest layer to the lowest and, with equal layer
// and material hash, from few vertices to many. Transparent nodes go by their distance from the
// camera.
TEST(CustomSceneManager, SolidNodesGoByLayerThenVerticesAndTransparentOnesFarthestFirst)
{
	Scene scene;
	const auto shared = scene.material("shared", 0x0101);
	scene.add("layer 0", ESNRP_SOLID, shared)->Layer = 0;
	scene.add("layer 140", ESNRP_SOLID, shared)->Layer = 140;
	ProbeNode* many = scene.add("30 vertices", ESNRP_SOLID, shared);
	many->Layer = 5;
	many->Vertices = 30;
	// Another material with the same hash as shared, added after the node with 30 vertices. It
	// comes first all the same, so neither the order of adding nor the material's identity
	// decides.
	ProbeNode* few = scene.add("4 vertices", ESNRP_SOLID, scene.material("alike", 0x0101));
	few->Layer = 5;
	few->Vertices = 4;
	// Added out of order, so the result cannot come from the order of registration.
	for (float distance : {100.0f, 300.0f, 200.0f})
	{
		ProbeNode* node = scene.add("at " + std::to_string(static_cast<int>(distance)), ESNRP_TRANSPARENT, shared);
		node->setPosition({0, distance, 0});
		node->updateAbsolutePosition(false);
	}
	scene.frame();
	EXPECT_EQ(scene.drawn(), (Journal{"layer 140", "4 vertices", "30 vertices", "layer 0", "at 300", "at 200", "at 100"}));
}

// A run needs at least two neighbours in the sorted list that share a material and stay within the
// driver's vertex limit. The layers 9 down to 5 fix that list.
TEST(CustomSceneManager, BatchingIsOnOverRunsOfSmallNodesWithOneMaterialAndOffForBigOnes)
{
	Scene scene;
	const auto first = scene.material("first", 0x0101);
	const auto other = scene.material("other", 0x0300);
	for (int i = 0; i < 3; ++i)
	{
		ProbeNode* node = scene.add("small " + std::to_string(i), ESNRP_SOLID, first);
		node->Layer = 9;
		node->Vertices = 3 + i;
	}
	// Shares its material with the next node, but that one is too big to batch, so this node
	// stands alone and batching stays off.
	scene.add("different", ESNRP_SOLID, other)->Layer = 8;
	ProbeNode* big = scene.add("big", ESNRP_SOLID, other);
	big->Layer = 7;
	// One vertex past the limit is enough to keep the node out of a batch.
	big->Vertices = scene.driver->BatchIndexRangeLimit + 1;
	scene.add("small after big", ESNRP_SOLID, other)->Layer = 6;
	scene.add("last small", ESNRP_SOLID, other)->Layer = 5;
	scene.frame();
	EXPECT_EQ(scene.journal, (Journal{"batching on", "small 0", "small 1", "small 2", "batching off", "different", "big",
									  "batching on", "small after big", "last small", "batching off"}))
		<< "a run that ends the list is closed after it";

	scene.journal.clear();
	big->Layer = 10; // the big node now heads the list, right before the run
	// The lists would otherwise be reused with the old layer.
	scene.manager->notifyVisibilityChanged();
	scene.frame();
	// The first line is the draw itself: no switch is written before it, since batching is already
	// off.
	EXPECT_EQ(scene.journal.front(), "big") << "drawn with batching off";
	EXPECT_EQ(scene.journal[1], "batching on");
}

// --- the low-resolution scene --------------------------------------------------------------------------

TEST(CustomSceneManager, TheLevelOfDetailSceneIsCompiledOnceIntoAGridNodeAndLeavesTheScene)
{
	Scene scene;
	auto* lod = new CEmptySceneNode();
	auto* second = new CEmptySceneNode();
	// compileLowRes takes over the caller's reference, so without this grab lod could be gone
	// after the call.
	lod->grab(); // kept alive to look at after the compile
	scene.manager->compileLowRes(lod);
	scene.manager->compileLowRes(second);

	ISceneNode* lowRoot = scene.lowResRoot();
	// The grid is the only child: neither lod nor second stayed under the root.
	ASSERT_EQ(lowRoot->getChildCount(), 1u) << "the second call changes nothing";
	auto* grid = dynamic_cast<CBatchGridSceneNode<CBatchSceneNode>*>(lowRoot->getChildren().front());
	ASSERT_NE(grid, nullptr);
	EXPECT_EQ(grid->GridWidth, 48u);
	EXPECT_EQ(grid->GridHeight, 48u);
	EXPECT_EQ(grid->UpAxis, 2);
	EXPECT_EQ(grid->getAutomaticCulling(), EAC_FRUSTUM_BOX);
	EXPECT_EQ(lod->getParent(), nullptr) << "the level-of-detail scene left the low-resolution root";
	EXPECT_EQ(second->getParent(), nullptr);
	EXPECT_TRUE(scene.manager->isCullingEnabled()) << "culling back on";
	lod->drop();
	// The second call did nothing and so took over no reference; this one still belongs to the
	// test.
	second->drop();

	Scene plain;
	// Set after the Scene is built and put back to true by its destructor.
	batchedCity = false;
	auto* unbatched = new CEmptySceneNode();
	unbatched->grab();
	plain.manager->compileLowRes(unbatched);
	EXPECT_EQ(unbatched->getParent(), plain.lowResRoot()) << "without a batched city the scene is hung as it is";
	// One reference from the grab above and one held by the tree.
	EXPECT_EQ(unbatched->getReferenceCount(), 2) << "the caller's reference was taken over";
	unbatched->drop();
}

TEST(CustomSceneManager, TheLowResolutionOceanDrawsFirstWithoutWritingDepthAndOnlyInTheNearLayer)
{
	Scene scene;
	auto* ocean = new CEmptySceneNode();
	// No low-resolution manager exists yet, so the ocean must be left unattached and the flags
	// alone.
	scene.manager->addOceanToLowRes(ocean);
	EXPECT_EQ(ocean->getParent(), nullptr) << "nothing without a low-resolution manager";

	scene.manager->getLowResSceneManager();
	const auto water = scene.material("water", 0x0101);
	ProbeNode* mesh = scene.add("ocean lo", ESNRP_SOLID, water, ocean);
	// The mesh is found by this UID. The next test leaves it out and gets the other treatment of
	// the ocean.
	mesh->Uid = "ocean_lo-mesh";
	video::SRenderPass& pass = water->getMaterialRenderer()->getTechnique(water->getTechnique()).passes[0];
	// Reset so that the 1 checked below can only come from the call. The material was made with
	// DepthMask 1 for the same reason.
	pass.renderStateChanged = 0;
	scene.manager->addOceanToLowRes(ocean);
	EXPECT_EQ(ocean->getParent(), scene.lowResRoot());
	EXPECT_EQ(pass.renderState.DepthMask, 0u);
	EXPECT_EQ(pass.renderStateChanged, 1u);
	// Higher layers are drawn first, so 140 puts the ocean ahead of the town.
	EXPECT_EQ(mesh->getRenderingLayer(), 140);
	// The far layer must not draw the ocean again, since it is now part of the low-resolution
	// scene.
	EXPECT_FALSE(drawWaterFar);
	// Unlike compileLowRes, addOceanToLowRes holds a reference of its own, so the test gives back
	// the one it created.
	ocean->drop();
}

TEST(CustomSceneManager, AnOceanWithoutItsLowMeshIsDrawnInBothLayersAndStaysForTheTownWithSwitchOne)
{
	for (bool switchOne : {false, true})
	{
		Scene scene;
		gPerformanceProfile.switches[1] = switchOne;
		auto* ocean = new CEmptySceneNode();
		ProbeNode* water = scene.add("water", ESNRP_SOLID, nullptr, ocean);
		GS3DStuff::SetOceanScene(ocean);
		// Called for its effect: the manager has to exist before the ocean is offered to it.
		scene.manager->getLowResSceneManager();
		scene.manager->addOceanToLowRes(ocean);
		ProbeNode* town = scene.add("town", ESNRP_SOLID, nullptr, scene.lowResRoot());
		town->Layer = 1; // ahead of the water when both are drawn with the town
		EXPECT_TRUE(drawWaterFar);
		// The first frame is drawn but not compared; the journal is cleared so that it shows the
		// second alone.
		scene.frame();
		scene.journal.clear();
		scene.frame();
		const Journal expected = switchOne ? Journal{"water", "town", "water", "water"} : Journal{"water", "town", "water"};
		EXPECT_EQ(scene.drawn(), expected) << "switch 1 " << switchOne;
		EXPECT_TRUE(town->isVisible());
		// Counts both frames. The second draws the water 3 times with the switch and twice
		// without, which leaves 2 and 1 for the first: it draws the water once less.
		EXPECT_EQ(water->Renders, switchOne ? 5 : 3);
		ocean->drop();
	}
}

} // namespace customscenemanagertest

// The loading steps over the sample pack: their count and weights, the order of what they call,
// the switches they follow, and the teardown that gives everything back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/WeaponSelector.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/PropTable.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/Zones/EnvZone.h"
#include "Game/World/Metro/MetroManager.h"
#include "Game/Player/Player.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/ILevelLoadObserver.h"
#include "Game/States/LevelLoader.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/SceneNodeManager.h"
#include "game/level/LevelFixture.h"
#include "lumora/scene/CBillboardSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "memory/TrackedAllocator.h"
#include "samplepack/SampleTown.h"
#include "Utils/Tweak/TweakGlobals.h"

namespace level_loading_test
{
namespace st = sample_town;

using LevelOnPack = LevelTest;

// Fifteen steps run once and step 3 twice, so 17 calls in all. The second load shows what is
// counted or read once per run and what each level builds anew.
TEST_F(LevelOnPack, StepsEndAfterFifteenCallsAndOneMorePerPartAndCountTheirWeightsOncePerRun)
{
	int progress = 0;
	EXPECT_EQ(loadLevel(progress), 15 + 2) << "step 3 runs once per city part";
	EXPECT_EQ(progress, 114);
	EXPECT_EQ(std::count(stepsRun.begin(), stepsRun.end(), 3), 2);
	// At or past the end the loader answers 16 again, so a caller's loop that stops at 16 ends
	// even with a step number out of range.
	EXPECT_EQ(GS3DStuff::LoadStep(16, progress), 16);
	EXPECT_EQ(GS3DStuff::LoadStep(40, progress), 16);

	GS3DStuff::UnloadLevel();
	// The banks outlive UnloadLevel. They are emptied by hand here, so banks still empty after the
	// second load prove that it did not read them again.
	ASSERT_FALSE(ScriptManager::getInstance()->bankScripts[Script::kStoryBank].empty());
	ScriptManager::getInstance()->unloadScripts();
	progress = 0;
	EXPECT_EQ(loadLevel(progress), 17) << "a second load builds the level again";
	EXPECT_EQ(progress, 0) << "but adds nothing to the percentage";
	EXPECT_TRUE(ScriptManager::getInstance()->bankScripts[Script::kStoryBank].empty())
		<< "the script banks load once a run";
	EXPECT_EQ(LevelLoader::getInstance()->loadedLayerMask, 3u) << "the masks of both parts";
	EXPECT_EQ(LevelLoader::getInstance()->loaded, 1);
}

// The anchor's position is taken as a direction and stretched to length 1000: {300, 0, 400} is 500
// long, so it doubles to {600, 0, 800}. An anchor at the origin has no direction and must give
// zero, not the result of a division by zero.
TEST_F(LevelOnPack, AGlowHangsUnderTheCameraAThousandUnitsOutTowardsItsAnchor)
{
	auto* scenes = dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager());
	ASSERT_NE(scenes, nullptr);
	auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, 0, 0}, {0, 1, 0});
	scenes->getRootSceneNode()->addChild(camera);
	camera->drop();
	scenes->setActiveCamera(camera);
	lumora::scene::CEmptySceneNode anchor;
	const struct
	{
		lumora::core::vector3df at, expected;
	} cases[] = {{{0, 0, 5}, {0, 0, 1000}}, {{300, 0, 400}, {600, 0, 800}}, {{0, 0, 0}, {0, 0, 0}}};
	for (const auto& c : cases)
	{
		anchor.setPosition(c.at);
		lumora::scene::ISceneNode* glow = GS3DStuff::CreateGlowBillboard(scenes, &anchor, "./add-glow.tga");
		ASSERT_NE(glow, nullptr);
		EXPECT_EQ(glow->getParent(), camera);
		EXPECT_NEAR(glow->getPosition().X, c.expected.X, 0.01f);
		EXPECT_NEAR(glow->getPosition().Y, c.expected.Y, 0.01f);
		EXPECT_NEAR(glow->getPosition().Z, c.expected.Z, 0.01f);
		EXPECT_EQ(glow->getRenderingLayer(), -1);
		EXPECT_TRUE(glow->isVisible());
		const auto* billboard = dynamic_cast<lumora::scene::CBillboardSceneNode*>(glow);
		ASSERT_NE(billboard, nullptr);
		EXPECT_EQ(billboard->getSize().Width, 2048.0f);
		EXPECT_EQ(billboard->getSize().Height, 2048.0f);
		// Taking the glow off the camera gives back the parent's reference, the drop the one
		// CreateGlowBillboard left to the caller. In this order the pointer is still good for the
		// second call.
		glow->remove();
		glow->drop();
	}
}

//! What one part of the level leaves once it is made (or gone), by the loader's own results.
struct SLevelPart
{
	const char* name;
	bool (*holds)();
};

//! The level's parts that the loader's steps leave behind, in the order the steps make them.
const SLevelPart kLoadedParts[] = {
	{"the water scene", [] { return GS3DStuff::GetWaterScene() != nullptr; }},
	{"the far ocean", [] { return GS3DStuff::GetOceanScene() != nullptr; }},
	{"the near ocean", [] { return GS3DStuff::GetNearOcean() != nullptr; }},
	{"the sun scene", [] { return GS3DStuff::GetSunScene() != nullptr; }},
	{"the batch mesh of 1782579 vertices", [] { return GS3DStuff::GetLevelBatchVertexPool() == 1782579u; }},
	{"the saved city batch's segments",
		[] { return GS3DStuff::GetSegmentGameData() != nullptr && GS3DStuff::GetSegmentGameData()->size() > 0; }},
	{"the physics world", [] { return PhysicAttributes::world() != nullptr; }},
	{"the behaviours", [] { return BehaviorManager::getInstance() != nullptr; }},
	{"the player set up from the object named Velko_00", [] { return Player::mainPlayer != nullptr; }},
	{"the mission list", [] { return StoryManager::getInstance()->getMissionManager().getMissionCount() > 0; }},
	{"the story scripts", [] { return !ScriptManager::getInstance()->bankScripts[Script::kStoryBank].empty(); }},
	{"the dialogue sounds", [] { return ScriptManager::getInstance()->getDialogTextCount() > 0; }},
	{"the props", [] { return ScriptManager::getInstance()->getPropTable().getCount() > 0; }},
	{"the trams", [] { return GS3DStuff::GetMetroManager() != nullptr; }},
};

//! The parts the teardown gives back, each shown by its absence.
const SLevelPart kUnloadedParts[] = {
	{"the behaviours gone", [] { return BehaviorManager::getInstance() == nullptr; }},
	{"the trams gone", [] { return GS3DStuff::GetMetroManager() == nullptr; }},
};

//! The order of a load or an unload: the steps the loader reports, and each part as soon as it is
//! seen, looked for before every reported step and after every step of the load.
class PartJournal : public ILevelLoadObserver
{
public:
	// In the initialiser list the inner parts is the table passed in, the outer the member copied
	// from it. N comes from the table, so seen gets one flag per part.
	template <std::size_t N>
	explicit PartJournal(const SLevelPart (&parts)[N]) : parts(parts, parts + N), seen(N, false)
	{
		// A part that holds already is marked as seen and never gets an entry: the journal tells
		// only what comes about after its start.
		for (std::size_t i = 0; i < N; ++i)
			seen[i] = parts[i].holds();
		GS3DStuff::SetLevelLoadObserver(this);
	}
	// The loader must not keep the address of a journal that is gone. The observer is set to none,
	// not to the one before.
	~PartJournal() override { GS3DStuff::SetLevelLoadObserver(nullptr); }
	PartJournal(const PartJournal&) = delete;
	PartJournal& operator=(const PartJournal&) = delete;
	// Enters each part the first time it holds. Parts that came about since the last look are
	// entered in table order, whatever their real order, so the finer order rests on how often
	// this is called.
	void look()
	{
		for (std::size_t i = 0; i < parts.size(); ++i)
			if (!seen[i] && parts[i].holds())
			{
				seen[i] = true;
				entries.emplace_back(parts[i].name);
			}
	}
	void stepRan(E_LEVEL_LOAD_STEP step) override
	{
		// Looking first puts the parts made before this step ahead of its name in the entries.
		look();
		entries.emplace_back(LevelLoadStepNames[step]);
	}
	//! False, with the missing entry, unless every expected one is found in order.
	::testing::AssertionResult inOrder(const std::vector<std::string>& expected) const
	{
		// The search goes on from the last match, so the expected entries must come in order but
		// others may lie between them. An expected text matches any entry that begins with it.
		auto at = entries.begin();
		for (const std::string& e : expected)
		{
			at = std::find_if(at, entries.end(), [&](const std::string& c) { return c.compare(0, e.size(), e) == 0; });
			if (at == entries.end())
				return ::testing::AssertionFailure() << "missing or out of order: " << e;
			++at;
		}
		return ::testing::AssertionSuccess();
	}
	std::string text() const
	{
		std::string all;
		for (const std::string& e : entries)
			all += e + "\n";
		return all;
	}
	std::vector<std::string> entries;

private:
	std::vector<SLevelPart> parts;
	std::vector<bool> seen;
};

TEST_F(LevelOnPack, TheStepsMakeTheWorldInTheLoadersOrder)
{
	// What a former test of the process left: the scripts stay loaded for the run.
	ScriptManager::getInstance()->unloadScripts();
	// Missions and props left loaded would, like the scripts, hold when the journal starts, get no
	// entry and so fail the order.
	ScriptManager::getInstance()->getPropTable().clear();
	StoryManager::getInstance()->getMissionManager().load(nullptr);
	PartJournal load(kLoadedParts);
	ASSERT_TRUE(load.entries.empty());
	int progress = 0;
	// Each answer is the next step to run, which can be the same one again, as with step 3; the
	// answer 16 ends the loop. loadLevel would not do, since the journal looks after every step.
	for (int step = 0; step <= 15;)
	{
		step = GS3DStuff::LoadStep(step, progress);
		load.look();
	}
	const std::vector<std::string> order = {
		"the water scene",
		"the far ocean",
		"the near ocean",
		"the sun scene",
		"the batch mesh of 1782579 vertices",
		"the saved city batch's segments",
		"the physics world",
		"the behaviours",
		"spawner initialised",
		"side missions created",
		"spawner prepared",
		"the player set up from the object named Velko_00",
		"in game",
		"the mission list",
		"the story scripts",
		"the dialogue sounds",
		"the props",
		"blood effects preloaded",
		"water effects preloaded",
		"touch zone",
		"the trams",
		"widgets registered",
	};
	EXPECT_TRUE(load.inOrder(order)) << load.text();

	// Made while the level is up, so neither absence holds yet. It takes the observer's place from
	// the load journal, whose entries have been judged by then.
	PartJournal unload(kUnloadedParts);
	GS3DStuff::UnloadLevel();
	// Catches what went after the last step the teardown reported.
	unload.look();
	const std::vector<std::string> teardown = {
		"spawner reset", "the behaviours gone", "wanted level destroyed", "camera destroyed", "lock destroyed",
		"side missions destroyed", "the trams gone"};
	EXPECT_TRUE(unload.inOrder(teardown)) << unload.text();
	EXPECT_EQ(GS3DStuff::GetBulletTraceManager(), nullptr);
	// The objects, the model cache and the highlights go with the level.
	EXPECT_EQ(GameObjectManager::getInstance(), nullptr);
	EXPECT_EQ(SceneNodeManager::getInstance()->getResourceCount(), 0);
	EXPECT_EQ(LevelObject::highlightCount(), 0);
}

// The switch lies just above 7500: that value still gets the smaller pool, 7501 the larger.
TEST_F(LevelOnPack, TheBatchPoolFollowsTheHighResolutionFarValue)
{
	const struct
	{
		std::int32_t far;
		unsigned vertexPool;
	} cases[] = {{7500, 1782579u}, {7501, 3145728u}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.far);
		gPerformanceProfile.perfFarHighRes = c.far;
		int progress = 0;
		// Step 5 runs alone, so it must not need the steps before it, and the unload below must
		// cope with a level of which only this step was made.
		EXPECT_EQ(GS3DStuff::LoadStep(5, progress), 6);
		EXPECT_EQ(GS3DStuff::GetLevelBatchVertexPool(), c.vertexPool);
		EXPECT_NE(GS3DStuff::GetBatchGrid(), nullptr);
		EXPECT_NE(GS3DStuff::GetLevelBatchMesh(), nullptr);
		GS3DStuff::UnloadLevel();
	}
}

TEST_F(LevelOnPack, TheSunAndMoonAnchorsHangUnderTheSunScenesDummies)
{
	int progress = 0;
	EXPECT_EQ(GS3DStuff::LoadStep(4, progress), 5);
	ASSERT_NE(GS3DStuff::GetSunAnchor(), nullptr);
	ASSERT_NE(GS3DStuff::GetSunAnchor()->getParent(), nullptr);
	EXPECT_STREQ(GS3DStuff::GetSunAnchor()->getParent()->getUID(), "sun_dummy-node");
	ASSERT_NE(GS3DStuff::GetMoonAnchor()->getParent(), nullptr);
	EXPECT_STREQ(GS3DStuff::GetMoonAnchor()->getParent()->getUID(), "moon_dummy-node");
	EXPECT_NE(GS3DStuff::GetWorldLight(), nullptr);
	EXPECT_NE(GS3DStuff::GetOceanScene(), nullptr);
	EXPECT_NE(GS3DStuff::GetNearOcean(), nullptr);
	EXPECT_FALSE(drawWaterNear);
}

TEST_F(LevelOnPack, WithoutTheSunSceneAndWithTheSavedBatchNoAnchorIsAttached)
{
	// Both switches must be set before step 4 reads them. With no sun scene there is no dummy to
	// hang from, and with the saved batch the city scene is not loaded; the anchors are still
	// made, only without a parent.
	sceneLighting = false;
	gLoadBatch = true;
	int progress = 0;
	EXPECT_EQ(GS3DStuff::LoadStep(4, progress), 5);
	ASSERT_NE(GS3DStuff::GetSunAnchor(), nullptr);
	ASSERT_NE(GS3DStuff::GetMoonAnchor(), nullptr);
	EXPECT_EQ(GS3DStuff::GetSunAnchor()->getParent(), nullptr);
	EXPECT_EQ(GS3DStuff::GetMoonAnchor()->getParent(), nullptr);
	EXPECT_EQ(GS3DStuff::GetSunScene(), nullptr);
	EXPECT_EQ(GS3DStuff::GetCityScene(), nullptr);
}

TEST_F(LevelOnPack, TheUnloadEmptiesEveryGlobalAndGivesBackWhatTheLevelTook)
{
	EXPECT_TRUE(GS3DStuff::AreLevelGlobalsEmpty());
	// The HUD's widgets, which outlive every level.
	CHudManager::getInstance()->init();
	int progress = 0;
	// The first load also fills what stays for the run (script banks, factories, file caches).
	loadLevel(progress);
	GS3DStuff::UnloadLevel();
	// Counted after one full load and unload, so what stays for the run is in both counts and only
	// what the second round fails to give back makes a difference.
	SMemStats before{};
	MemGetStats(&before);

	loadLevel(progress);
	EXPECT_FALSE(GS3DStuff::AreLevelGlobalsEmpty());
	EXPECT_NE(Player::currentPlayer, nullptr);
	EXPECT_EQ(Player::mainPlayer, Player::currentPlayer) << "the level's own player is the story's main player";
	EXPECT_NE(GS3DStuff::GetBulletTraceManager(), nullptr);
	EXPECT_NE(GS3DStuff::GetTrail(), nullptr);
	EXPECT_NE(GS3DStuff::GetSkyBox(), nullptr);
	EXPECT_NE(GS3DStuff::GetSunGlow(), nullptr);
	// Gives the HUD a pointer to the player's weapon, which the unload must clear; the check that
	// follows makes sure there was one to clear.
	CHudManager::getInstance()->setSelectedWeapon(Player::currentPlayer->getWeapon());
	ASSERT_NE(CHudManager::getInstance()->getWeaponSelector()->getWeapon(), nullptr);
	GS3DStuff::UnloadLevel();
	EXPECT_EQ(CHudManager::getInstance()->getWeaponSelector()->getWeapon(), nullptr)
		<< "the HUD keeps no weapon of the player the unload deleted";

	EXPECT_TRUE(GS3DStuff::AreLevelGlobalsEmpty());
	EXPECT_EQ(GS3DStuff::GetBulletTraceManager(), nullptr);
	EXPECT_EQ(GS3DStuff::GetTrail(), nullptr);
	EXPECT_EQ(GS3DStuff::GetEnvZoneManager(), nullptr);
	EXPECT_EQ(EnvZoneManager::getInstance(), nullptr);
	EXPECT_EQ(MetroManager::getInstance(), nullptr);
	EXPECT_EQ(GameObjectManager::getInstance(), nullptr);
	EXPECT_EQ(Player::currentPlayer, nullptr);
	EXPECT_EQ(Player::mainPlayer, nullptr);
	EXPECT_EQ(GS3DStuff::GetLevelStartTime(), 0u);
	auto* scenes = dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager());
	ASSERT_NE(scenes, nullptr);
	for (lumora::scene::ISceneNode* child : scenes->getRootSceneNode()->getChildren())
		EXPECT_EQ(child->getType(), lumora::scene::ESNT_CAMERA) << "only the camera stays under the root";
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
}

// The tree is object with arm_PIVOT, wheel_PIVOT and body; arm_PIVOT holds hand_PIVOT and
// wrist_PIVOT, which holds finger_PIVOT. Going children first, finger_PIVOT leaves wrist_PIVOT
// empty, and with hand_PIVOT gone too arm_PIVOT is empty in its turn. A single walk from the top
// down would find both still filled and leave them.
TEST(LevelPivots, EmptyPivotsGoChildrenFirstAndAPivotWithOtherChildrenStays)
{
	using lumora::scene::CEmptySceneNode;
	using lumora::scene::ISceneNode;
	// A node with a parent is held by it alone after the drop, so its pointer is good only while
	// it stays in the tree. The root keeps the reference of its creation for the test to give
	// back.
	const auto make = [](ISceneNode* parent, const char* name) {
		auto* node = new CEmptySceneNode();
		node->setName(name);
		if (parent != nullptr)
		{
			parent->addChild(node);
			node->drop();
		}
		return node;
	};
	CEmptySceneNode* root = make(nullptr, "object");
	ISceneNode* nested = make(root, "arm_PIVOT");
	make(nested, "hand_PIVOT");
	make(make(nested, "wrist_PIVOT"), "finger_PIVOT");
	ISceneNode* holder = make(root, "wheel_PIVOT");
	make(holder, "wheel-mesh");
	make(root, "body");
	// After this nested points to a deleted node; holder, which stays, may still be read.
	GS3DStuff::RemoveEmptyPivots(root);
	std::vector<std::string> left;
	for (ISceneNode* child : root->getChildren())
		left.emplace_back(child->getName());
	EXPECT_EQ(left, (std::vector<std::string>{"wheel_PIVOT", "body"}))
		<< "the pivots emptied by the walk go too; one holding a mesh stays";
	ASSERT_EQ(holder->getChildren().empty(), false);
	EXPECT_STREQ(root->getName(), "object");
	root->drop();
	GS3DStuff::RemoveEmptyPivots(nullptr);
}
} // namespace level_loading_test

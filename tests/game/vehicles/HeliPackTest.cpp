/*
 * Loads the sample pack's helicopter by two routes and compares the result with the constants of
 * sample_town, so pack and constants have to change together. The first test goes through
 * GameObjectManager: the metatypes, then the town's objects, then the fields of the placed
 * helicopter. The second opens the model and the explosion file through SHeliScene, which copies
 * each into the test world's directory and builds a scene from it. The manager and the model
 * tables are reached through static calls, so the first test resets them before it ends.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectTypes.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "samplepack/SampleTown.h"

// The pack's helicopter: its template and the placed "Heli_01", its model's nodes and rotor, and
// its explosion clip.
namespace helipacktest
{
namespace st = sample_town;

//! A pack file's scene; none when it cannot be read.
struct SHeliScene
{
	SHeliScene(skytest::SkyWorld& world, const char* file)
	{
		// The copy has to come first, as the database opens the file by a relative path. A failed
		// write is only recorded here, since a constructor cannot use the ASSERT macros; the tests
		// check root instead.
		EXPECT_TRUE(world.dir.write(file, samplePackBytes(file))) << file;
		database = std::make_unique<lumora::collada::CColladaDatabase>(
			(std::string("./") + file).c_str(), &lumora::collada::CColladaDatabase::DefaultFactory);
		root = database->constructScene(world.device->getVideoDriver(), true);
	}
	// The destructor's body runs before the members go, so the scene is released while its
	// database still exists.
	~SHeliScene()
	{
		if (root != nullptr)
			root->drop();
	}
	std::unique_ptr<lumora::collada::CColladaDatabase> database;
	lumora::collada::CRootSceneNode* root = nullptr;
};

TEST(HeliPack, TheHelicopterIsATemplateAndStandsOnTheHelipad)
{
	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	ASSERT_TRUE(manager->loadMetatypes(samplePackPath(st::kMetatypesFile).c_str()));
	{
		// The capture lives only in this block, so it covers the loading of the objects and
		// nothing after it.
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_TRUE(manager->loadLevelObjects(samplePackPath(st::kObjectsTownFile).c_str()));
		EXPECT_FALSE(log.contains("refused")) << log.text();
	}
	EXPECT_EQ(manager->getMetatypeType(st::kHeliIndex), st::kTypeHeli);
	EXPECT_EQ(manager->findMetatypeByName(st::kHeliName), st::kHeliIndex);
	// A missing object and one of another class both end as null here.
	auto* heli = dynamic_cast<Helicopter*>(manager->findObjectByName(st::kHeliObjectName));
	ASSERT_NE(heli, nullptr);
	EXPECT_EQ(heli->getMetatypeByte(), st::kHeliIndex);
	EXPECT_FALSE(isObjectInSetA(heli)) << "the pack's helicopter carries no rotor circle";
	EXPECT_TRUE(heli->isEnabled());
	EXPECT_NEAR(heli->rotationDegrees.X, static_cast<float>(st::kHeliHeading), 0.01f);
	EXPECT_FLOAT_EQ(heli->getPosition().X, static_cast<float>(st::kHeliPosition.X));
	EXPECT_FLOAT_EQ(heli->getPosition().Y, static_cast<float>(st::kHeliPosition.Y));
	EXPECT_EQ(heli->mass, static_cast<std::uint32_t>(st::kHeliMass));
	EXPECT_FLOAT_EQ(heli->dragForce, 0.0f);
	EXPECT_FLOAT_EQ(heli->waterFactor, static_cast<float>(st::kHeliWaterFactor));
	EXPECT_FLOAT_EQ(heli->maxSpeedKmh, static_cast<float>(st::kHeliMaxSpeedKmh));
	SpawnManager::getInstance()->reset();
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();
}

TEST(HeliPack, TheModelCarriesTheRotorsLandingPointsAndSeats)
{
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	// The + 2 skips the first two characters of the model's path; the constructor puts its own
	// "./" before the name.
	SHeliScene scene(world, st::kHeliModel + 2);
	ASSERT_NE(scene.root, nullptr);
	for (const char* name : {Helicopter::kRootNodeName, Helicopter::kMainRotorNodeName, Helicopter::kMainRotorBlurNodeName,
							 Helicopter::kTailRotorNodeName, Helicopter::kTailRotorBlurNodeName, Helicopter::kSkinNodeName,
							 Helicopter::kCollisionMeshNodeName, Helicopter::kInteriorNodeName})
		EXPECT_NE(scene.root->getSceneNodeFromUID(name), nullptr) << name;
	for (const st::SHeliNode& node : st::kHeliNodes)
	{
		lumora::scene::ISceneNode* found = scene.root->getSceneNodeFromUID(node.Name);
		ASSERT_NE(found, nullptr) << node.Name;
		EXPECT_EQ(found->getPosition(), lumora::core::vector3df(static_cast<float>(node.Position.X),
																  static_cast<float>(node.Position.Y),
																  static_cast<float>(node.Position.Z)))
			<< node.Name;
	}
	// The rotor's reach is its mesh's box's x: 1000 across. The mesh may hang one level down.
	lumora::scene::ISceneNode* rotor = scene.root->getSceneNodeFromUID(Helicopter::kMainRotorNodeName);
	ASSERT_NE(rotor, nullptr);
	const lumora::scene::ISceneNode* mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(rotor);
	// The rotor node itself is tried first, then its direct children up to the first mesh. A mesh
	// any deeper is not found and fails the assertion below.
	for (auto it = rotor->getChildren().begin(); mesh == nullptr && it != rotor->getChildren().end(); ++it)
		mesh = dynamic_cast<lumora::scene::IMeshSceneNode*>(*it);
	ASSERT_NE(mesh, nullptr);
	// The box reaches half the rotor's width to one side: 1000 across gives a MaxEdge.X of 500.
	EXPECT_FLOAT_EQ(mesh->getBoundingBox().MaxEdge.X, static_cast<float>(st::kHeliRotorSize.X) / 2.0f);
	EXPECT_FLOAT_EQ(rotor->getPosition().Z, static_cast<float>(st::kHeliRotorHub.Z));

	SHeliScene explode(world, st::kHeliExplodeFile);
	ASSERT_NE(explode.root, nullptr);
	// Checked before front(), which is undefined on an empty list.
	ASSERT_FALSE(explode.root->getAnimators().empty());
	lumora::scene::ITimelineController* timeline = explode.root->getAnimators().front()->getTimelineCtrl();
	ASSERT_NE(timeline, nullptr);
	EXPECT_EQ(timeline->getClipCount(), 1);
	EXPECT_EQ(timeline->getClipLength(0), st::kHeliExplodeClipMs);
}
} // namespace helipacktest

/*
 * Checks the sample boat's data in two halves, without running the game. The first test loads the
 * templates and then the harbour's objects through the object manager and compares the boat with
 * the constants the pack is built from. The second loads the model alone, lets a Boat bind its
 * nodes, and checks the sizes and contact points derived from them. Each test undoes its global
 * state or references in a fixed order at the end.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Boat.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "samplepack/SampleTown.h"

// The pack's boat: its template and the placed boat in the harbour's file, and how its model's
// nodes bind.
namespace boatpacktest
{
namespace st = sample_town;
} // namespace boatpacktest

TEST(BoatPack, TheBoatIsATemplateAndFloatsInTheHarboursFileWithItsTwoValues)
{
	using namespace boatpacktest;
	GameObjectManager* manager = GameObjectManager::createInstance();
	// The manager and the model tables outlive a test, so they are reset before loading and again
	// at the end; otherwise the result could depend on which test ran first.
	LevelObject::resetModelTables();
	// Templates are loaded before the placed objects, because each placed boat refers to its
	// template by index.
	ASSERT_TRUE(manager->loadMetatypes(samplePackPath(st::kMetatypesFile).c_str()));
	{
		// The capture covers only the loading of the objects, so a "refused" message from the
		// templates would not be seen here.
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_TRUE(manager->loadLevelObjects(samplePackPath(st::kObjectsHarbourFile).c_str()));
		EXPECT_FALSE(log.contains("refused")) << log.text();
	}
	EXPECT_EQ(manager->getMetatypeType(st::kBoatIndex), st::kTypeBoat);
	EXPECT_EQ(manager->findMetatypeByName(st::kBoatObjectName), st::kBoatIndex);
	// The cast yields null both when the object is missing and when it is of another class, so the
	// check below covers the two cases.
	auto* boat = dynamic_cast<Boat*>(manager->findObjectByName(st::kBoatObjectName));
	ASSERT_NE(boat, nullptr);
	EXPECT_TRUE(boat->isEnabled());
	EXPECT_EQ(boat->getMetatypeByte(), st::kBoatIndex);
	EXPECT_EQ(boat->amphibious, 0);
	EXPECT_EQ(boat->recordValue, st::kBoatRecordValue);
	EXPECT_EQ(boat->mass, static_cast<std::uint32_t>(st::kBoatMass));
	EXPECT_FLOAT_EQ(boat->waterFactor, static_cast<float>(st::kBoatWaterFactor));
	EXPECT_FLOAT_EQ(boat->getPosition().Z, static_cast<float>(st::kBoatPosition.Z));
	SpawnManager::getInstance()->reset();
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();
}

TEST(BoatPack, TheModelBindsItsHullPropellerContactsAndLayersAndTheHullGivesTheChassisItsSize)
{
	using namespace boatpacktest;
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	// The first two characters of the model path are skipped for the file name in the temporary
	// directory, and "./" is put in front again when the database opens it.
	const char* file = st::kBoatModel + 2;
	ASSERT_TRUE(world.dir.write(file, samplePackBytes(file)));
	auto database = std::make_unique<lumora::collada::CColladaDatabase>((std::string("./") + file).c_str(),
																		 &lumora::collada::CColladaDatabase::DefaultFactory);
	lumora::collada::CRootSceneNode* root = database->constructScene(world.device->getVideoDriver(), true);
	ASSERT_NE(root, nullptr);
	{
		// The inner scope ends the boat's life before the scene root is dropped below.
		Boat boat;
		boat.setSceneNode(root);
		boat.bindModelNodes();
		ASSERT_NE(boat.hullNode, nullptr);
		EXPECT_NE(boat.propellerNode, nullptr);
		EXPECT_NE(boat.waterClipNode, nullptr);
		EXPECT_NE(boat.wakeDummies[0], nullptr);
		EXPECT_NE(boat.wakeDummies[1], nullptr);
		ASSERT_NE(boat.wheels[0].node, nullptr);
		ASSERT_NE(boat.wheels[2].node, nullptr);
		// The model has one contact node for each end, bound to records 0 and 2, so records 1 and
		// 3 stay without a node.
		EXPECT_EQ(boat.wheels[1].node, nullptr);
		EXPECT_EQ(boat.wheels[3].node, nullptr);
		ASSERT_NE(boat.rootNode, nullptr);
		EXPECT_EQ(boat.rootNode->getRenderingLayer(), Boat::kRootLayer);
		EXPECT_EQ(boat.waterClipNode->getRenderingLayer(), Boat::kWaterClipLayer);
		// The chassis is made from the hull's box: the mesh itself, not its named parent.
		const lumora::core::aabbox3df& box = boat.rootNode->getBoundingBox();
		EXPECT_FLOAT_EQ(box.MaxEdge.X - box.MinEdge.X, static_cast<float>(st::kBoatSize.X));
		EXPECT_FLOAT_EQ(box.MaxEdge.Y - box.MinEdge.Y, static_cast<float>(st::kBoatSize.Y));

		// The contacts stand at the fixed points, at the nodes' lengths.
		boat.setupWheels();
		const float front = static_cast<float>(st::kBoatContactNodes[0].Position.Y);
		const float back = static_cast<float>(st::kBoatContactNodes[1].Position.Y);
		// Only Y comes from the nodes; X is 50 to either side and Z is 30. The order is front
		// pair, then back pair.
		const float expected[4][3] = {{50, front, 30}, {-50, front, 30}, {50, back, 30}, {-50, back, 30}};
		for (int j = 0; j < 4; ++j)
			EXPECT_EQ(boat.wheels[j].attachPoint, lumora::core::vector3df(expected[j][0], expected[j][1], expected[j][2])) << j;
		// The centroid is the mean of the four points: the X values cancel out, and ends at -200
		// and 200 would give (0, 0, 30).
		EXPECT_EQ(boat.wheelCentroid, lumora::core::vector3df(0.0f, (front + back) * 0.5f, 30.0f));
		// The boat gives up its node pointers while the scene still exists, so nothing in it
		// refers to the root after the final drop.
		boat.releaseSceneNode();
		boat.setSceneNode(nullptr);
	}
	root->drop();
}

/*
 * Checks the sample pack's car records and model files against the constants of sample_town,
 * without running the game program. Two tests fill the GameObjectManager singleton from the pack's
 * tables, then destroy it and reset the static model tables when they finish. The tests on models
 * open their files through SPackScene, which needs a SkyWorld first: the world's directory
 * receives the file's bytes and its device supplies the video driver.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/CollisionMesh.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Utils/CDamageMorphingMesh.h"
#include "Utils/CGameFactory.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "samplepack/SampleTown.h"

// The pack's taxi and police car: their templates and placed cars in the town's files, their
// models over the sedan's nodes, and the cars' explosion clip.
namespace carpacktest
{
namespace st = sample_town;

//! A pack file's scene, its animators with it; none when it cannot be read.
struct SPackScene
{
	SPackScene(skytest::SkyWorld& world, const char* file,
			   lumora::collada::CColladaFactory* factory = &lumora::collada::CColladaDatabase::DefaultFactory)
	{
		// The bytes go into the world's directory under the bare name and are read back as "./"
		// plus that name, so the name passed in must not carry the prefix itself.
		EXPECT_TRUE(world.dir.write(file, samplePackBytes(file))) << file;
		database = std::make_unique<lumora::collada::CColladaDatabase>((std::string("./") + file).c_str(), factory);
		root = database->constructScene(world.device->getVideoDriver(), true);
	}
	~SPackScene()
	{
		// The scene is released in the destructor's body, before the members go, so the database
		// is still there at that point. A scene that was not built has nothing to release.
		if (root != nullptr)
			root->drop();
	}
	std::unique_ptr<lumora::collada::CColladaDatabase> database;
	lumora::collada::CRootSceneNode* root = nullptr;
};

TEST(CarPack, TheTaxiAndThePoliceCarAreTemplatesAndStandInTheTown)
{
	GameObjectManager* manager = GameObjectManager::createInstance();
	// The model tables are static, so entries from an earlier test would still be there; they are
	// reset before loading and again at the end.
	LevelObject::resetModelTables();
	ASSERT_TRUE(manager->loadMetatypes(samplePackPath(st::kMetatypesFile).c_str()));
	{
		// The capture lives only for this block, so only messages from the two loads are searched
		// for a refusal.
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_TRUE(manager->loadSpawnPoints(samplePackPath(st::kObjectsTownFile).c_str()));
		EXPECT_TRUE(manager->loadLevelObjects(samplePackPath(st::kObjectsTownFile).c_str()));
		EXPECT_FALSE(log.contains("refused")) << log.text();
	}
	struct Case
	{
		const char* name;
		int metatype;
		int heading;
		int aiSoundLow;
	};
	const Case cases[] = {
		{st::kCarTaxiObjectName, st::kCarTaxiIndex, st::kCarTaxiHeading, 125},
		{st::kCarPoliceObjectName, st::kCarPoliceIndex, st::kCarPoliceHeading, 163},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(manager->getMetatypeType(c.metatype), st::kTypeCar);
		EXPECT_EQ(manager->findMetatypeByName(c.name), c.metatype);
		// The cast gives null both for an object that was not placed and for one that is not a
		// Car.
		auto* car = dynamic_cast<Car*>(manager->findObjectByName(c.name));
		ASSERT_NE(car, nullptr);
		EXPECT_EQ(car->getMetatypeByte(), c.metatype);
		EXPECT_TRUE(car->isEnabled());
		EXPECT_EQ(car->aiEngineSoundLow, c.aiSoundLow) << "the AI pair";
		EXPECT_NEAR(car->rotationDegrees.X, static_cast<float>(c.heading), 0.01f) << "the heading";
		EXPECT_EQ(car->mass, static_cast<std::uint32_t>(st::kCarSedanMass)) << "the sedan's record";
		EXPECT_EQ(Car::signalLightFileFor(c.metatype), nullptr) << "no signal light to load";
	}
	SpawnManager::getInstance()->reset();
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();
}

TEST(CarPack, BothCarsCarryTheSedansNodesAndOnlyThePoliceCarARoofBar)
{
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	// The + 2 steps past the first two characters of each model path, because SPackScene puts "./"
	// in front itself.
	for (const char* file : {st::kCarTaxiModel + 2, st::kCarPoliceModel + 2})
	{
		SCOPED_TRACE(file);
		SPackScene scene(world, file);
		ASSERT_NE(scene.root, nullptr);
		for (const char* name : {Car::kRootNodeName, Car::kSkinNodeName, Car::kInteriorNodeName,
								 Car::kCollisionMeshNodeName, "shadow-node", "dummy_door_front_left-node"})
			EXPECT_NE(scene.root->getSceneNodeFromUID(name), nullptr) << name;
		for (const st::SCarNode& node : st::kCarSedanNodes)
		{
			lumora::scene::ISceneNode* found = scene.root->getSceneNodeFromUID(node.Name);
			ASSERT_NE(found, nullptr) << node.Name;
			EXPECT_EQ(found->getPosition(), lumora::core::vector3df(static_cast<float>(node.Position.X),
																	  static_cast<float>(node.Position.Y),
																	  static_cast<float>(node.Position.Z)))
				<< node.Name;
		}
		// The names are compared as text, not as pointers. The bar's presence must equal this
		// flag, so a police car without it and a taxi with it both fail.
		const bool police = std::string(file) == st::kCarPoliceModel + 2;
		EXPECT_EQ(scene.root->getSceneNodeFromUID(st::kCarPoliceBarNode) != nullptr, police);
	}
}

TEST(CarPack, ThePooledPoliceCarsAreTemplatesWhoseSignalLightsThePackHolds)
{
	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	ASSERT_TRUE(manager->loadMetatypes(samplePackPath(st::kMetatypesFile).c_str()));
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	for (int metatype : {st::kCarPoliceSuvIndex, st::kCarArmouredIndex})
	{
		SCOPED_TRACE(metatype);
		EXPECT_EQ(manager->getMetatypeType(metatype), st::kTypeCar);
		// These two must have a light file, unlike the placed police car, for which the first test
		// expects null.
		const char* light = Car::signalLightFileFor(metatype);
		ASSERT_NE(light, nullptr);
		// The glow the car takes from the model cache as it loads: a scene with its effect quad.
		SPackScene scene(world, light + 2);
		ASSERT_NE(scene.root, nullptr);
		EXPECT_NE(scene.root->getSceneNodeFromUID("effect-node"), nullptr);
	}
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();
}

TEST(CarPack, EveryCarsBodyIsADamageMorphOfAFrontAndARearDent)
{
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	for (const char* file : {st::kCarSedanModel + 2, st::kCarTaxiModel + 2, st::kCarPoliceModel + 2})
	{
		SCOPED_TRACE(file);
		// The default factory will not do here: the mesh class is what is tested, and the game's
		// factory is the one that makes it.
		SPackScene scene(world, file, CGameFactory::getInstance());
		ASSERT_NE(scene.root, nullptr);
		lumora::scene::IMeshSceneNode* body = Vehicle::meshNodeOf(scene.root->getSceneNodeFromUID(Car::kSkinNodeName));
		ASSERT_NE(body, nullptr);
		auto* morph = dynamic_cast<CDamageMorphingMesh*>(body->getMesh().get());
		ASSERT_NE(morph, nullptr) << "the game's factory builds the body as a damage morph";
		EXPECT_EQ(morph->getTargets().size(), 3u) << "the base, then the two dents";
		EXPECT_EQ(morph->getDamageMorphWeight1(), 0.0f);
		EXPECT_EQ(morph->getDamageMorphWeight2(), 0.0f);
	}
}

TEST(CarPack, TheCollisionMeshOfSeparateVertexStreamsBuildsItsTriangles)
{
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	SPackScene scene(world, st::kCarSedanModel + 2);
	ASSERT_NE(scene.root, nullptr);
	lumora::scene::ISceneNode* node = scene.root->getSceneNodeFromUID(Car::kCollisionMeshNodeName);
	ASSERT_NE(node, nullptr);
	auto* meshNode = dynamic_cast<lumora::scene::IMeshSceneNode*>(node);
	// The collision node may be the mesh node itself or hold it among its direct children. The
	// loop is skipped when the first cast succeeded and otherwise stops at the first mesh found;
	// deeper levels are not searched.
	for (auto it = node->getChildren().begin(); meshNode == nullptr && it != node->getChildren().end(); ++it)
		meshNode = dynamic_cast<lumora::scene::IMeshSceneNode*>(*it);
	ASSERT_NE(meshNode, nullptr);
	ASSERT_TRUE(meshNode->getMesh());
	CollisionMesh mesh;
	EXPECT_TRUE(mesh.build(*meshNode->getMesh()));
	EXPECT_GT(mesh.triangleCount(), 0u) << "the vertices come from the part's range when the streams give no count";
	float fraction = 0.0f;
	lumora::core::vector3df hit;
	const lumora::core::aabbox3df& box = mesh.getBoundingBox();
	const lumora::core::vector3df centre = (box.MinEdge + box.MaxEdge) * 0.5f;
	// A vertical segment through the middle of the mesh's own box has to cross a triangle, which a
	// count alone would not show.
	EXPECT_TRUE(mesh.intersectSegment(centre + lumora::core::vector3df(0, 0, 1000), centre - lumora::core::vector3df(0, 0, 1000),
									  fraction, hit));
}

TEST(CarPack, TheExplosionClipLiftsAndTipsTheRootInOneSecond)
{
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	SPackScene scene(world, st::kCarExplodeFile);
	ASSERT_NE(scene.root, nullptr);
	ASSERT_FALSE(scene.root->getAnimators().empty());
	lumora::scene::ISceneNodeAnimator* animator = scene.root->getAnimators().front();
	lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl();
	ASSERT_NE(timeline, nullptr);
	EXPECT_EQ(timeline->getClipCount(), 1);
	EXPECT_EQ(timeline->getClipLength(0), st::kCarExplodeClipMs);
	lumora::scene::ISceneNode* root = scene.root->getSceneNodeFromUID(Car::kRootNodeName);
	ASSERT_NE(root, nullptr);
	// With the speed at zero the timeline stays where jumpTo puts it, so the timer's value passed
	// below does not move the sample.
	timeline->setSpeed(0.0f);
	// A quaternion about x holds the sine of half the angle, hence 360 rather than 180: a tilt of
	// 90 degrees would give 0.785 radians here and an X of 0.707.
	const float half = static_cast<float>(st::kCarExplodeTiltDegrees) * 3.14159265f / 360.0f;
	const struct
	{
		int ms;
		float lift;
		// A negative tilt marks a sample without an exact expected value; there the root only has
		// to be tipped by a visible amount.
		float tilt;
	} samples[] = {{0, 0.0f, 0.0f}, {st::kCarExplodeClipMs / 2, st::kCarExplodeLift / 2.0f, -1.0f},
				   {st::kCarExplodeClipMs, static_cast<float>(st::kCarExplodeLift), std::sin(half)}};
	for (const auto& s : samples)
	{
		timeline->jumpTo(s.ms);
		animator->applyAnimationValues(lumora::os::Timer::getTime());
		EXPECT_NEAR(root->getPosition().Z, s.lift, 1.0f) << s.ms;
		const lumora::core::quaternion q = root->getRotation();
		if (s.tilt >= 0.0f)
			EXPECT_NEAR(std::fabs(q.X), s.tilt, 1e-3f) << s.ms;
		else
			EXPECT_GT(std::fabs(q.X), 0.01f) << s.ms << ": tipping on the way";
		EXPECT_NEAR(q.Y, 0.0f, 1e-4f) << s.ms;
		EXPECT_NEAR(q.Z, 0.0f, 1e-4f) << s.ms;
	}
}
} // namespace carpacktest

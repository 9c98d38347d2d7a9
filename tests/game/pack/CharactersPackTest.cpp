// The pack's characters as the game reads them: the figures' containers with their models and
// skeleton, the animation databases' clips and root motion, the character records of the metatype
// table and the town, and a figure drawn on Mesa's OpenGL ES 1.1 from its container's own material.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <iterator>
#include <string>
#include <vector>

#include "Game/Animation/AnimationManager.h"
#include "Game/Animation/AnimatorTree.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "SamplePackRun.h"
#include "fixtures/CharacterRecordWriter.h"
#include "fixtures/ContainerWriterFigures.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordWriter.h"
#include "game/SamplePackFixture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/SColladaAnimation.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"
#include "resFile.h"
#include "samplepack/PackHeading.h"
#include "samplepack/SampleTown.h"

namespace characterspacktest
{
namespace st = sample_town;
using namespace lumora;

// Only joins the data folder, the pack's folder and the name with slashes; whether the file is
// there shows when a caller reads it.
std::string packPath(const char* name)
{
	std::string path = samplePackDataDir();
	path += "/";
	path += st::kPackFolder;
	path += "/";
	path += name;
	return path;
}

//! A data folder holding copies of the pack's files, and a device over the GL driver reading it.
struct FigureFolder : ::testing::Test
{
	// One side for the pbuffer and the window: the picture is square and pixel 64, 64 is its
	// middle.
	static constexpr int kSize = 128;

	void SetUp() override
	{
		// The context comes first: the GL procedure set asked for below and the device's driver
		// both work on it.
		context = std::make_unique<GLTestContext>(kSize, kSize);
		ASSERT_TRUE(context->valid()) << "no EGL pbuffer context";
		ASSERT_NE(video::CFixedGLProcSet::getSystem(), nullptr);
		// A container's Models table is read only up to its ModelCount. The textures go beside the
		// container because the device reads its files from this folder and not from the pack.
		for (const st::SFigureContainer& c : st::kFigureContainers)
		{
			copy(c.File);
			for (int m = 0; m < c.ModelCount; ++m)
				copy(c.Models[m].Texture);
		}
		for (const char* name : st::kAnimationDatabaseFiles)
			copy(name);
		copy(st::kAnimationDescriptionFile);
		copy(st::kAnimationSetFile);
		for (const char* name : {"DefaultEffects.bdae", "DefaultEffects.vsh", "DefaultEffects.fsh"})
			copy(name);
		SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kSize;
		parameters.WindowHeight = kSize;
		device = new fixedglcollada::GLColladaDevice(dir, parameters);
		// A failed ASSERT in SetUp makes gtest skip the test's body, so the tests use device and
		// driver without asking whether they exist.
		ASSERT_TRUE(device->Initialised);
		driver = device->getVideoDriver();
	}
	void TearDown() override
	{
		// TearDown runs even when SetUp stopped at an ASSERT, and then there may be no device yet.
		// It is dropped here because the members, the GL context among them, are destroyed only
		// after TearDown.
		if (device != nullptr)
			device->drop();
	}
	// The ASSERT leaves this method only, so SetUp goes on with the next file. The failure still
	// counts as fatal, and gtest then skips the test's body.
	void copy(const char* name) { ASSERT_TRUE(dir.write(name, pack_test::readFileBytes(packPath(name)))) << name; }

	TempDir dir;
	std::unique_ptr<GLTestContext> context;
	fixedglcollada::GLColladaDevice* device = nullptr;
	video::IVideoDriver* driver = nullptr;
};

TEST_F(FigureFolder, EveryContainerHoldsItsModelsAsCharNodesBesideTheSkeleton)
{
	// Opened before the first container is read, so the count at the end takes in the warnings of
	// each load in the loop.
	LogCapture log(ELL_WARNING);
	for (const st::SFigureContainer& c : st::kFigureContainers)
	{
		SCOPED_TRACE(c.File);
		collada::CColladaDatabase database(c.File, &collada::CColladaDatabase::DefaultFactory);
		ASSERT_NE(database.getRoot(), nullptr);
		int models = 0;
		// A null geometry marks the end of the list. The mark is looked for anywhere in the id,
		// not just at its start.
		for (int g = 0; database.getGeometry(g) != nullptr; ++g)
			models += std::strstr(res::File::string(database.getGeometry(g)->Id), "char_") != nullptr ? 1 : 0;
		EXPECT_EQ(models, c.ModelCount) << "only the models' geometries carry the cache's mark";
		collada::CRootSceneNode* root = database.constructScene(driver);
		ASSERT_NE(root, nullptr);
		int k = 0;
		// k moves on marked children alone, so skeleton nodes between the models do not upset the
		// match with the Models table.
		for (scene::ISceneNode* child : root->getChildren())
			if (std::strstr(child->getName(), "char_") != nullptr)
			{
				// Keeps the next line from reading past the table: with two models, a third marked
				// child stops the test at k = 2.
				ASSERT_LT(k, c.ModelCount);
				EXPECT_STREQ(child->getName(), c.Models[k].Geometry) << "the children follow the geometries";
				EXPECT_NE(database.getGeometry(c.Models[k].Geometry), nullptr);
				++k;
			}
		EXPECT_EQ(k, c.ModelCount);
		// The nodes are looked up from the root by unique id, at whatever depth they hang.
		for (const char* bone : {"root-node", "Bip01-node", "shadow-node", "Bip01_Head-node", "l_h_weapon-node",
								 "r_h_weapon-node", "Bip01_R_Toe0-node"})
			EXPECT_NE(root->getSceneNodeFromUID(bone), nullptr) << bone;
		// constructScene hands over a reference, given back here before the database it came from
		// leaves scope.
		root->drop();
	}
	EXPECT_GE(character_figures::figureTriangleCount(), 250);
	EXPECT_LE(character_figures::figureTriangleCount(), 350);
	EXPECT_EQ(log.count(ELL_WARNING), 0u) << log.text();
}

TEST_F(FigureFolder, BothDatabasesHoldTheEighteenClipsAndTheWalkMovesTheRoot)
{
	for (const char* file : st::kAnimationDatabaseFiles)
	{
		SCOPED_TRACE(file);
		collada::CColladaDatabase database(file, &collada::CColladaDatabase::DefaultFactory);
		ASSERT_NE(database.getAnimationClipLibrary(), nullptr);
		// The clips lie end to end from 0: each must start where the one before it ended. Lengths
		// of 1000 and 600 ms would give 0 to 1000 and 1000 to 1600, so a gap, an overlap or a
		// swapped pair fails at the clip where it begins.
		std::int32_t start = 0;
		for (int c = 0; c < st::kClipCount; ++c)
		{
			const collada::SAnimationClip* clip = database.getAnimationClip(c);
			ASSERT_NE(clip, nullptr) << st::kClipNames[c];
			EXPECT_STREQ(res::File::string(clip->Id), st::kClipNames[c]);
			EXPECT_EQ(clip->Start, start) << st::kClipNames[c];
			EXPECT_EQ(clip->End - clip->Start, st::kClipMotions[c].Ms) << st::kClipNames[c];
			start = clip->End;
		}
		// The index just past the table must give nothing, or the database would hold more clips
		// than the table names.
		EXPECT_EQ(database.getAnimationClip(st::kClipCount), nullptr);
	}

	// Halfway through walk and run the root has gone half their distance forward (-y).
	ASSERT_NE(AnimationManager::loadInstance(("./" + std::string(st::kAnimationDescriptionFile)).c_str(),
											 ("./" + std::string(st::kAnimationSetFile)).c_str()),
			  nullptr);
	ASSERT_NE(SceneAnimationSet::getDatabase(0, st::kAnimationDatabaseFiles[0]), nullptr);
	{
		// The set lives in this inner block so that it is gone before releaseDatabases and destroy
		// run below. Its 0 is the index the database was fetched with.
		auto set = std::make_unique<SceneAnimationSet>(0);
		collada::CRootSceneNode* root = collada::CColladaDatabase::constructScene(
			driver, st::kFigureContainers[2].File, false, &collada::CColladaDatabase::DefaultFactory);
		ASSERT_NE(root, nullptr);
		for (int clip : {st::kClipWalk, st::kClipRun})
		{
			SCOPED_TRACE(st::kClipNames[clip]);
			// A fresh tree for each clip, so the run starts with nothing left over from the walk.
			AnimatorTree tree;
			ASSERT_TRUE(tree.build(root->getSceneNodeFromUID("root-node"), set.get(), true, false));
			AnimationRequest request;
			request.clip = clip;
			request.descriptionIndex = clip;
			request.animationId = 5;
			request.loop = true;
			ASSERT_TRUE(tree.play(false, request, 0, nullptr, 0));
			// The pose at time 0 is the base of the measurement, so the test does not depend on
			// where the clip puts the root at its start. The position is copied, because the next
			// animateNode moves the same node.
			tree.animateNode(root, 0);
			const core::vector3df at0 = root->getSceneNodeFromUID("Bip01-node")->getPosition();
			// The integer division drops half a millisecond of an odd length, 1033 / 2 = 516; the
			// tolerance of one unit below leaves room for it.
			tree.animateNode(root, static_cast<std::uint32_t>(st::kClipMotions[clip].Ms / 2));
			const core::vector3df half = root->getSceneNodeFromUID("Bip01-node")->getPosition();
			// Forward is -Y, so the earlier Y minus the later one is positive: with a Travel of
			// 150 the root goes from 0 to -75 and the difference is 75.
			EXPECT_NEAR(at0.Y - half.Y, st::kClipMotions[clip].Travel / 2.0f, 1.0f);
			EXPECT_NEAR(half.Z, 95.0f, 0.01f) << "the hips keep their height";
		}
		// Dropped after the loop, when both trees that were built on its nodes are gone.
		root->drop();
	}
	SceneAnimationSet::releaseDatabases();
	AnimationManager::destroy();
}

//! Draws the pedestrian, then the player, in the rest pose from 400 units to their left, the camera
//! 100 above the ground looking at the chest: the middle is the shirt.
TEST_F(FigureFolder, TheFiguresDrawTheirShirtColourAtTheChestFromTheirOwnMaterial)
{
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	const struct
	{
		const char* File;
		st::SColour Shirt;
	} figures[] = {{st::kFigureContainers[2].File, st::kPedestrianShirt}, {st::kFigureContainers[0].File, st::kPlayerShirt}};
	for (const auto& f : figures)
	{
		SCOPED_TRACE(f.File);
		collada::CRootSceneNode* root =
			collada::CColladaDatabase::constructScene(driver, f.File, false, &collada::CColladaDatabase::DefaultFactory);
		ASSERT_NE(root, nullptr);
		manager->getRootSceneNode()->addChild(root);
		// The male container's cop stands where the pedestrian does: only the first model shows.
		int k = 0;
		// k++ == 0 holds for the first marked child alone. Children without the mark keep their
		// visibility and do not count.
		for (scene::ISceneNode* child : root->getChildren())
			if (std::strstr(child->getName(), "char_") != nullptr)
				child->setVisible(k++ == 0);
		// The camera looks along -X at the figure's axis, so the point at chest height falls on
		// the middle pixel. Z is up here, hence the up vector that follows.
		auto* camera = new scene::CCameraSceneNode(-1, {400, 0, 100}, {0, 0, static_cast<float>(st::kChestHeight)});
		camera->setUpVector({0, 0, 1});
		camera->setFOV(3.1415927f / 4);
		manager->getRootSceneNode()->addChild(camera);
		manager->setActiveCamera(camera);
		// The scene holds the camera from here on. It may be gone after remove() at the end of the
		// loop, so that must stay its last use.
		camera->drop();
		manager->update(0, false);
		driver->beginScene();
		// The pixels beside the figure are compared with this black, so a change of the clear
		// colour must be made there too.
		driver->setClearColor(video::SColor(0, 0, 0, 255));
		// Depth is cleared with the colour, or the first figure's depth could hide the second,
		// which stands in the same place.
		driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
		manager->drawAll();
		driver->endScene();
		EXPECT_TRUE(fixedglcollada::near(context->pixel(kSize / 2, kSize / 2), f.Shirt.R, f.Shirt.G, f.Shirt.B))
			<< "the chest";
		// 45 degrees over 128 pixels: 60 pixels to a side is about 150 units at the figure, past
		// its front and back.
		EXPECT_TRUE(fixedglcollada::near(context->pixel(kSize / 2 - 60, kSize / 2), 0, 0, 0)) << "beside it";
		EXPECT_TRUE(fixedglcollada::near(context->pixel(kSize / 2 + 60, kSize / 2), 0, 0, 0)) << "beside it";
		// remove() undoes addChild, so the next figure is drawn alone; drop() gives back the
		// reference from constructScene.
		root->remove();
		root->drop();
		camera->remove();
	}
	manager->drop();
}

TEST(CharacterPackRecords, TheTemplatesAndThePlacedCharactersAreCharacterRecordsTheirNamesFind)
{
	// The manager and the model tables are shared by the whole process. The test resets them at
	// both ends, so it neither takes over another test's tables nor leaves its own behind.
	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	ASSERT_TRUE(manager->loadMetatypes(packPath(st::kMetatypesFile).c_str()));
	for (const st::SCharacterTemplate& t : st::kCharacterTemplates)
		EXPECT_EQ(manager->getMetatypeType(t.Index), st::kTypeCharacter) << t.Name;
	for (const st::SCharacterTemplate& t : st::kReactTemplates)
	{
		EXPECT_EQ(manager->getMetatypeType(t.Index), st::kTypeCharacter) << t.Name;
		// A placed object bears its template's name with a number behind it, and the lookup must
		// lead from "X_01" back to the index of X.
		EXPECT_EQ(manager->findMetatypeByName((std::string(t.Name) + "_01").c_str()), t.Index) << t.Name;
	}
	for (int index : st::kPedestrianIndices)
		EXPECT_EQ(manager->getMetatypeType(index), st::kTypeCharacter) << index;
	EXPECT_EQ(manager->getMetatypeType(st::kHomeIndex), st::kTypePlacedObject);
	EXPECT_EQ(manager->findMetatypeByName(st::kPedM01.Name), st::kPedMTemplate.Index) << "the first PedM";
	EXPECT_EQ(manager->findMetatypeByName(st::kRosa01.Name), st::kRosaTemplate.Index);
	EXPECT_EQ(manager->findMetatypeByName("PedF_01"), 102);
	EXPECT_EQ(manager->findMetatypeByName("VelkoPrison_01"), 118) << "the longer name wins";
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();

	// The placed characters' records are the writer's, byte for byte, behind the props' records.
	const std::string town = pack_test::readFileBytes(packPath(st::kObjectsTownFile));
	std::vector<st::SPlacedCharacter> placed(std::begin(st::kTownCharacters), std::end(st::kTownCharacters));
	placed.insert(placed.end(), std::begin(st::kReactCharacters), std::end(st::kReactCharacters));
	for (const st::SPlacedCharacter& c : placed)
	{
		// Fields not set here keep the writer's defaults, so the test also holds the pack to
		// those. The position's Z is one of them, and the heading goes into the third rotation
		// alone.
		level_object_writer::SHead head;
		head.Type = st::kTypeCharacter;
		head.Name = c.Name;
		head.Model = c.Template->Model;
		head.Position[0] = static_cast<float>(c.Position.X);
		head.Position[1] = static_cast<float>(c.Position.Y);
		head.Rotation[2] = st::recordTurnOf(c.Heading);
		level_object_writer::SCharacter tail;
		tail.AnimationSet = c.Template->AnimationSet;
		tail.Behaviour = c.Template->Behaviour;
		tail.Faction = c.Template->Faction;
		tail.SoundRow = c.Template->SoundRow;
		// The armed thug, who can be hit.
		if (std::string(c.Name) == st::kThug01.Name)
		{
			tail.Weapon = st::kThug01Weapon;
			// Or-ed in, so the flags the head starts with stay set.
			head.Flags |= st::kFlagDamageable;
		}
		// A template without senses gives null, and the record then keeps the writer's default
		// distances.
		if (const st::SCharacterSenses* senses = st::sensesOf(c.Template->Index))
		{
			tail.ViewDistance = senses->ViewDistance;
			tail.ViewHalfAngle = senses->ViewHalfAngle;
			tail.HearingRadius = senses->NearRadius;
		}
		const std::string record = level_object_writer::character(head, tail);
		// The strings may hold zero bytes, which find compares like the others. One differing byte
		// in any field is enough for npos, and the message then tells the character but not the
		// field.
		EXPECT_NE(town.find(record), std::string::npos) << c.Name;
	}
}

} // namespace characterspacktest

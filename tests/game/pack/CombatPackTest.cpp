// The pack's fighting data as the game reads it: the fists' range target, the blood and water
// effects with their clips, the strike, fall and jump clips of the animation ids, the voices and
// melee sounds, and the heliport's terrace in the navigation mesh and the city scene.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <brix/Fs.h>

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "Utils/Res/FileManager.h"
#include "fixtures/LogCapture.h"
#include "game/SamplePackFixture.h"
#include "game/support/SceneNodeSearch.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "samplepack/SampleTown.h"
#include "samplepack/TownCityScene.h"

namespace combatpacktest
{
namespace st = sample_town;

TEST(CombatPack, TheFistsTargetStandsLikeTheRangesAndLiesBeyondThePistolFromTheFiringPlace)
{
	// The metatypes are loaded before the objects, and the object's metatype is checked as 213
	// below.
	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	ASSERT_TRUE(manager->loadMetatypes(samplePackPath(st::kMetatypesFile).c_str()));
	// The capture opens after the metatypes are read, so the search for "refused" below covers the
	// loading of the objects and not that of the metatypes.
	LogCapture log(lumora::ELL_WARNING);
	ASSERT_TRUE(manager->loadLevelObjects(samplePackPath(st::kObjectsTownFile).c_str()));
	auto* thug = dynamic_cast<Character*>(manager->findObjectByName(st::kThug03.Name));
	ASSERT_NE(thug, nullptr);
	EXPECT_EQ(thug->getMetatype(), 213);
	EXPECT_EQ(thug->health, st::kThug03Health);
	EXPECT_EQ(thug->armour, st::kThug03Armour);
	EXPECT_EQ(thug->behaviourId, st::kBehaviourStand);
	EXPECT_FLOAT_EQ(thug->getPosition().X, 61800.0f);
	EXPECT_FLOAT_EQ(thug->getPosition().Y, 15800.0f);
	for (const st::SPlacedCharacter* c : {&st::kThug02, &st::kThug03})
	{
		// A missing name and an object of another class both give null here, so one assertion
		// covers the two cases.
		auto* target = dynamic_cast<Character*>(manager->findObjectByName(c->Name));
		ASSERT_NE(target, nullptr) << c->Name;
		EXPECT_TRUE(target->isTargetable()) << c->Name << " can be struck and targeted";
	}
	EXPECT_FALSE(log.contains("refused")) << log.text();
	// The thug belongs to the world being torn down and must not be touched after this. The
	// distance checks that follow read only the layout's constants.
	GameObjectManager::destroyInstance();
	LevelObject::resetModelTables();

	// From the firing place south of the pistol the pistol takes Thug_02 and not Thug_03.
	std::int32_t pistolRange = 0;
	// The range stays 0 when no template carries the pistol's index, and the assertion after the
	// loop then stops the test before a meaningless comparison.
	for (const st::SWeaponTemplate& t : st::kWeaponTemplates)
		if (t.Index == st::kPistolMetatype)
			pistolRange = t.Range;
	ASSERT_GT(pistolRange, 0);
	const float place[2] = {61800.0f, 12600.0f};
	// Distance over the ground, with height left out. A target at (61800, 15800) is hypot(0, 3200)
	// = 3200 from the firing place.
	const auto reach = [&](const st::SPlacedCharacter& c) {
		return std::hypot(float(c.Position.X) - place[0], float(c.Position.Y) - place[1]);
	};
	EXPECT_LT(reach(st::kThug02), float(pistolRange));
	EXPECT_GT(reach(st::kThug03), float(pistolRange));
}

TEST(CombatPack, TheBloodAndWaterEffectsHoldTheirNodeAndTheirClip)
{
	skytest::SkyWorld world;
	ASSERT_TRUE(world.effectsWritten);
	for (const st::SCombatEffect& e : st::kCombatEffects)
	{
		SCOPED_TRACE(e.File);
		// The file has to be in the world's directory before constructScene is asked for it by its
		// bare name.
		ASSERT_TRUE(world.dir.write(e.File, samplePackBytes(e.File)));
		lumora::collada::CRootSceneNode* model =
			lumora::collada::CColladaDatabase::constructScene(world.device->getVideoDriver(), e.File, nullptr);
		ASSERT_NE(model, nullptr);
		lumora::scene::ISceneNode* node = testsupport::findNamedNode(model, e.Node);
		ASSERT_NE(node, nullptr);
		// front() on an empty list is undefined, so the list is checked first. The clip is looked
		// up on the first animator's timeline.
		ASSERT_FALSE(model->getAnimators().empty());
		lumora::scene::ITimelineController* timeline = model->getAnimators().front()->getTimelineCtrl();
		ASSERT_NE(timeline, nullptr);
		const int clip = timeline->getClipIndex(e.Clip);
		// A negative index means the clip was not found, and it must not reach getClipLength.
		ASSERT_GE(clip, 0);
		EXPECT_EQ(timeline->getClipLength(clip), e.ClipMs);
		// The test gives up its reference to the scene in each round, and node and timeline are
		// not used past this point.
		model->drop();
	}
}

// Gives each test freshly built singletons that read from the pack's directory. They are destroyed
// both before and after a test, so tables left by an earlier test cannot answer for the pack, and
// the pack's tables do not leak into later tests.
struct CombatPackTables : ::testing::Test
{
	CombatPackTables()
	{
		roots.SetDataDir(samplePackPath("").c_str());
		AnimationManager::destroy();
		CharacterSFXManager::destroyInstance();
		FileManager::destroyInstance();
	}
	~CombatPackTables() override
	{
		// A destructor's body runs before the members are destroyed, so the singletons go while
		// roots still exists.
		AnimationManager::destroy();
		CharacterSFXManager::destroyInstance();
		FileManager::destroyInstance();
	}
	brix::Fs roots;
};

TEST_F(CombatPackTables, StrikesReactionsFallsAndJumpsPlayTheirNearestClips)
{
	// One clip and the animation ids that must resolve to it, in the pedestrian's set as well as
	// the player's.
	struct SRow
	{
		int Clip;
		std::vector<int> Ids;
	};
	const SRow rows[] = {
		{st::kClipPunch, {13, 14, 15, 110, 111, 112, 113, 114, 115}},
		{st::kClipHit, {38, 39, 104, 105, 107, 108}},
		{st::kClipFall, {89}},
		{st::kClipLand, {26, 27, 28, 29, 30, 73, 74, 94, 95, 96}},
		{st::kClipDie, {72, 106, 109}},
		{st::kClipJump, {92, 93, 147}},
		{st::kClipSwim, {133, 134}},
	};
	const AnimationManager& manager = *AnimationManager::getInstance();
	ASSERT_EQ(manager.getSetCount(), st::kSetCount);
	// These two lines check the layout's own constants, not what the manager has loaded.
	EXPECT_EQ(st::kClipMotions[st::kClipPunch].Ms, 300);
	EXPECT_EQ(st::kClipMotions[st::kClipPunch].RightArm, st::ECA_THRUST);
	for (int own : {st::kSetPedestrian, st::kSetPlayer})
	{
		// A new, cleared table for each set, so an entry left by the first set cannot hide a gap
		// in the second. An id is then resolved in two steps: table.entries[id] picks a
		// description, and the description names the clip.
		AnimationSet table;
		table.clear();
		ASSERT_TRUE(manager.applyCharacterSets(table, own));
		for (const SRow& row : rows)
			for (int id : row.Ids)
				EXPECT_EQ(manager.getDescription(table.entries[id])->clip, row.Clip)
					<< "set " << own << ", id " << id << " wants " << st::kClipNames[row.Clip];
	}
}

TEST_F(CombatPackTables, ThePlayersAndTheThugsVoicesAndTheMeleeSoundsAreInThePack)
{
	ASSERT_NE(FileManager::createInstance(), nullptr);
	const FileManager& table = *FileManager::getInstance();
	// A sound counts as packed when its id has a name, the name is not the one standing for
	// silence, and the pack holds bytes for it. The null test comes first because a std::string
	// must not be built from a null pointer.
	const auto packed = [&](int id) {
		const char* name = table.getName(id);
		return name != nullptr && std::string(name) != st::kSilenceName && !samplePackBytes(name).empty();
	};
	for (const st::SSound& sound : st::kMeleeSounds)
	{
		EXPECT_STREQ(table.getName(sound.Id), sound.Name);
		const std::string wav = samplePackBytes(sound.Name);
		// A plain PCM WAV header takes 44 bytes, so a longer file has something after it. The
		// assertion also keeps the comparison with "RIFF" from running on an empty string.
		ASSERT_GT(wav.size(), 44u) << sound.Name;
		EXPECT_EQ(wav.compare(0, 4, "RIFF"), 0) << sound.Name;
	}
	for (int id : {209, 210, 211, 212, 213, 214, 221, 222, 223, 224, 225, 226})
		EXPECT_TRUE(packed(id)) << id;

	CharacterSFXManager& sounds = *CharacterSFXManager::getInstance();
	// The thug's row is taken through the range thug's template, so the test follows the template
	// if it is given another row.
	for (const char* row : {st::kCharacterSoundRows[st::kSoundRowPlayer], st::kCharacterSoundRows[st::kRangeThugTemplate.SoundRow]})
	{
		const int r = sounds.findCharacter(row);
		ASSERT_GE(r, 0) << row;
		for (int index : {13, 14, 15, 24, 28})
		{
			// Reset for each lookup, so that no result of an earlier voice is carried into the
			// next.
			std::int32_t remembered = -1;
			const int id = sounds.lookupSound(r, index, remembered);
			// The sign is tested first, and a negative id is therefore never looked up in the file
			// table.
			EXPECT_TRUE(id >= 0 && packed(id)) << row << " voice " << index << " plays " << id;
		}
	}
}

// Stands and walks a body over the pack's navigation mesh. The mesh is shared static state of
// PhysicAttributes, loaded in SetUp and unloaded in TearDown. standAt() places the body afresh,
// while walkTo() goes on from wherever the last call left it, so a walk needs a successful
// standAt() before it.
class CombatTerrace : public ::testing::Test
{
protected:
	void SetUp() override
	{
		const std::string bytes = samplePackBytes(st::kNavMeshFile);
		ASSERT_FALSE(bytes.empty());
		ASSERT_TRUE(PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), st::kNavMeshFile));
		// Two records are created because the tests use the one at index 1.
		walker.create(2, nullptr, false);
	}
	void TearDown() override
	{
		// The walker is destroyed before the mesh that its records were located on is unloaded.
		walker.destroy();
		PhysicAttributes::unloadNavMesh();
	}

	// The second record: the first would search the whole mesh where a walk finds no way on, so
	// only this one shows what the edges and links alone lead to.
	static constexpr int kRecord = 1;

	//! Puts the walker on the triangle under (x, y); the ground's height there, or NaN for none.
	float standAt(float x, float y)
	{
		BodyRecord& r = walker.records[kRecord];
		const float p[3] = {x, y, 0};
		// locate() has to come first, as the height is worked out from the corners of the triangle
		// it finds. A NaN result makes a following EXPECT_NEAR fail, since comparisons with NaN
		// are false, so callers need no check of their own.
		if (!PhysicAttributes::navMesh().locate(r, p))
			return std::nanf("");
		float h = 0;
		// X and Y are stored before the height is known. If planeHeight() fails, the record keeps
		// its old height at the new place.
		r.position[0] = x, r.position[1] = y;
		if (!NavMesh::planeHeight(r.corners, x, y, h))
			return std::nanf("");
		r.position[2] = h;
		return h;
	}
	//! Walks the walker to (x, y) over the mesh; the height it stands at then.
	float walkTo(float x, float y)
	{
		// The target carries the height the body has now, so the result shows what the mesh makes
		// of the step and not a height chosen by the test.
		const float p[3] = {x, y, walker.records[kRecord].position[2]};
		return walker.setPosition(p, 50.0f, kRecord, 1);
	}

	PhysicAttributes walker;
};

TEST_F(CombatTerrace, TheDeckStandsAboveTheFloorAndTheRampLeadsDownToIt)
{
	const st::SRect& d = st::kTerraceDeck;
	const st::SRect& r = st::kTerraceRamp;
	const float mx = (d.X0 + d.X1) / 2.0f;
	struct SPoint
	{
		float X, Y, Z;
	};
	// The middle of the deck at full height, the middle of the ramp at half of it, a point 100
	// before the ramp's foot at the share 100 / length of the top, and two points on the floor,
	// west of the deck and past the foot.
	const SPoint points[] = {{mx, (d.Y0 + d.Y1) / 2.0f, float(st::kTerraceTop)},
							 {mx, (r.Y0 + r.Y1) / 2.0f, st::kTerraceTop / 2.0f},
							 {mx, r.Y1 - 100.0f, st::kTerraceTop * 100.0f / float(r.Y1 - r.Y0)},
							 {d.X0 - 100.0f, (d.Y0 + d.Y1) / 2.0f, 0.0f},
							 {mx, r.Y1 + 100.0f, 0.0f}};
	for (const SPoint& p : points)
	{
		EXPECT_NEAR(standAt(p.X, p.Y), p.Z, 0.01f) << p.X << " " << p.Y;
		EXPECT_EQ(walker.records[kRecord].navGroup, st::kNavWalkwayGroup);
	}
	// Down the ramp onto the floor, and from the floor up the ramp onto the deck.
	standAt(mx, d.Y0 + 100.0f);
	// The clamp lets one formula serve the whole way: a y before the ramp gives the height at its
	// upper end, which is the deck's, and a y past its foot gives the floor's. The coordinates are
	// whole numbers, so the cast to an integer loses nothing.
	for (float y = d.Y0 + 100.0f; y <= r.Y1 + 300.0f; y += 100.0f)
		EXPECT_NEAR(walkTo(mx, y), float(st::terraceRampZ(std::clamp(std::int32_t(y), r.Y0, r.Y1))), 0.01f) << y;
	// There is no new standAt() here: the way back begins where the walk down ended, so it also
	// depends on the links taken so far.
	for (float y = r.Y1 + 300.0f; y >= d.Y0 + 100.0f; y -= 100.0f)
		EXPECT_NEAR(walkTo(mx, y), float(st::terraceRampZ(std::clamp(std::int32_t(y), r.Y0, r.Y1))), 0.01f) << y;
}

TEST_F(CombatTerrace, StepsOffTheDecksWestEdgeDropSheerToTheFloor)
{
	const st::SRect& d = st::kTerraceDeck;
	const float y = (d.Y0 + d.Y1) / 2.0f;
	// An assertion, because the step off the edge proves nothing unless the body really stands on
	// the deck.
	ASSERT_NEAR(standAt(d.X0 + 30.0f, y), float(st::kTerraceTop), 0.01f);
	EXPECT_NEAR(walkTo(d.X0 - 30.0f, y), float(st::kGroundZ), 0.01f);
	EXPECT_EQ(walker.records[kRecord].navGroup, st::kNavWalkwayGroup);
	// This is a point on the deck, 30 inside the edge, yet the floor's height is expected. Only
	// the height is checked, not where the body came to rest.
	EXPECT_NEAR(walkTo(d.X0 + 30.0f, y), float(st::kGroundZ), 0.01f) << "no way back up the drop";
	// The helipad's rim lies 400 to the west.
	EXPECT_EQ(d.X0 - (st::kHelipadCentre.X + st::kHelipadRadius), 400);
}

TEST_F(CombatTerrace, WallFacesStandRoundDeckAndRampFacingOutButNotWhereTheyJoinTheFloor)
{
	const NavMesh& mesh = PhysicAttributes::navMesh();
	const int walls = mesh.groupOfKind(NavMesh::ENK_WALL_FACES);
	ASSERT_GE(walls, 0);
	//! The outward normal of the faces standing over the ground point, summed; zero for none.
	const auto facing = [&](float x, float y, float& nx, float& ny) {
		nx = ny = 0;
		for (int t = 0; t < mesh.triangleCount(walls); ++t)
		{
			float c[9];
			mesh.corners(walls, t, c);
			const float x0 = std::min({c[0], c[3], c[6]}), x1 = std::max({c[0], c[3], c[6]});
			const float y0 = std::min({c[1], c[4], c[7]}), y1 = std::max({c[1], c[4], c[7]});
			// A sheer face seen from above shrinks to a line, so its lowest and highest x (or y)
			// are equal. The exact comparison works because the tested edges are whole numbers.
			// The point must lie strictly between the ends along the other axis, so a face that
			// merely ends there is not counted.
			if ((x0 == x && x1 == x && y > y0 && y < y1) || (y0 == y && y1 == y && x > x0 && x < x1))
			{
				float n[3];
				NavMesh::groundNormal(c, n);
				nx += n[0], ny += n[1];
			}
		}
	};
	const st::SRect& d = st::kTerraceDeck;
	const st::SRect& r = st::kTerraceRamp;
	const float mx = (d.X0 + d.X1) / 2.0f, deckY = (d.Y0 + d.Y1) / 2.0f, rampY = (r.Y0 + r.Y1) / 2.0f + 50.0f;
	struct SFace
	{
		float X, Y, Nx, Ny;
	};
	// A normal of (0, 0) marks a place that must have no wall: the edge where the deck meets the
	// ramp, and the ramp's foot.
	const SFace faces[] = {{float(d.X0), deckY, -1, 0}, {float(d.X1), deckY, 1, 0},	 {mx, float(d.Y0), 0, -1},
						   {float(r.X0), rampY, -1, 0}, {float(r.X1), rampY, 1, 0},	 {mx, float(d.Y1), 0, 0},
						   {mx, float(r.Y1), 0, 0}};
	for (const SFace& f : faces)
	{
		float nx = 0, ny = 0;
		facing(f.X, f.Y, nx, ny);
		const bool open = f.Nx == 0 && f.Ny == 0;
		if (open)
		{
			EXPECT_TRUE(nx == 0 && ny == 0) << "a wall where the walkways join, at " << f.X << " " << f.Y;
		}
		else
		{
			// The dot product with the expected direction. At the deck's west edge a sum of (-1,
			// 0) gives 1 and passes, while a face turned inwards, (1, 0), gives -1, and no face at
			// all gives 0.
			EXPECT_GT(nx * f.Nx + ny * f.Ny, 0.5f) << "no face out at " << f.X << " " << f.Y;
		}
	}
}

TEST(CombatTerraceScene, DeckAndRampAreCityNodesOverTheirFootprints)
{
	const town_scene::SNode root = town_scene::cityScene();
	int found = 0;
	// Vertices are compared as stored in the node, and the callback's float pointer is ignored, so
	// the meshes must already be in the town's coordinates.
	town_scene::forEachNode(root, [&](const town_scene::SNode& node, const float*) {
		const bool deck = node.Name == st::kTerraceDeckNode, ramp = node.Name == st::kTerraceRampNode;
		if (!deck && !ramp)
			return;
		++found;
		const st::SRect& f = deck ? st::kTerraceDeck : st::kTerraceRamp;
		// Inside the lambda a failed assertion leaves only this call, and the walk goes on to the
		// next node.
		ASSERT_FALSE(node.Mesh.empty());
		for (std::uint32_t v = 0; v < node.Mesh.vertexCount(); ++v)
		{
			const float* p = &node.Mesh.Positions[3 * v];
			EXPECT_TRUE(p[0] >= f.X0 && p[0] <= f.X1 && p[1] >= f.Y0 && p[1] <= f.Y1) << node.Name;
			EXPECT_TRUE(p[2] >= st::kGroundZ && p[2] <= st::kTerraceTop) << node.Name;
			// A ramp vertex on the ground may be the bottom of a side wall below the high end,
			// where the slope's height would not fit. So only raised vertices are held to the
			// slope.
			if (ramp && p[2] > st::kGroundZ)
			{
				EXPECT_NEAR(p[2], float(st::terraceRampZ(std::int32_t(p[1]))), 0.01f) << "on the slope";
			}
		}
	});
	// Without this count the test would pass when no node matched and nothing was compared.
	EXPECT_EQ(found, 2);
}
} // namespace combatpacktest

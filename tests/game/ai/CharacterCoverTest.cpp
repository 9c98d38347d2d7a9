/*
 * Checks how a character searches for cover, which shapes it accepts, and how it takes, tests and
 * lets go of them. Boxes carry a PhysicsBodyData record whose flag is the shared mark of a held
 * cover: takeCover sets it, leaving or releasing clears it, and the search passes over a box that
 * has it. An NPC's updateCover only finds a box and needs takeCover to enter the pose, while the
 * player's does both. Tests that loop over cases in a rebuilt world clear the characters first,
 * since their bodies live in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Game/Camera/CameraManager.h"
#include "Game/Vehicles/Car.h"
#include "game/characters/CharacterMovementRig.h"
#include "game/support/RecordedCalls.h"
#include "physics/b2Collision.h"

namespace charactercovertest
{
namespace rig = movementrig;
using lumora::core::vector3df;

//! Flag of a level object that may shelter characters.
constexpr std::uint16_t kCoverFlag = 0x2000;

//! A box owned by a level object (world units: centre and half sizes).
physics::b2Body* ownedBox(LevelObject* owner, float cx, float cy, float hx, float hy)
{
	physics::b2BodyDef def;
	// World units are divided by 100 for physics, so a box at y 200 with half size 50 spans 1.5 to
	// 2.5.
	def.position.Set(cx / 100.0f, cy / 100.0f);
	physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
	body->SetUserData(new PhysicsBodyData(owner, -100.0f, 300.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
	physics::b2PolygonDef shape;
	shape.SetAsBox(hx / 100.0f, hy / 100.0f);
	body->CreateShape(&shape);
	return body;
}

// Valid only for bodies whose user data is a PhysicsBodyData, as ownedBox sets it. In the record,
// flag is 1 while someone holds the cover and 0 when it is free.
PhysicsBodyData* recordOf(physics::b2Body* body)
{
	return static_cast<PhysicsBodyData*>(body->GetUserData());
}

class CharacterCoverTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		rig::registerCategories();
		figures = std::make_unique<rig::Rig>();
	}
	void TearDown() override
	{
		figures.reset();
		owners.clear();
		// The peeking test brings the camera singleton to life with a character as its target, so
		// it is torn down here with the rest.
		CameraManager::destroyInstance();
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	//! A character with its disc in the world.
	Character& character(const vector3df& at, int metatype = rig::kNpcMetatype)
	{
		Character& c = figures->add(at, metatype);
		c.createBody();
		EXPECT_NE(c.body, nullptr);
		return c;
	}

	//! A prop marked as cover standing at height z, with a box round (cx, cy).
	physics::b2Body* coverBox(float cx, float cy, float hx, float hy, float z = 0.0f)
	{
		owners.push_back(std::make_unique<LevelObject>());
		LevelObject& owner = *owners.back();
		owner.setFlags(kCoverFlag);
		owner.setPosition(vector3df(cx, cy, z));
		return ownedBox(&owner, cx, cy, hx, hy);
	}

	std::unique_ptr<rig::Rig> figures;
	std::vector<std::unique_ptr<LevelObject>> owners;
};

TEST_F(CharacterCoverTest, FindsTheFaceTowardsTheCharacterAndStandsOffIt)
{
	// The box's near face is at y 150: the segment to its centre enters there.
	physics::b2Body* box = coverBox(0, 200, 50, 50);
	Character& npc = character({0, 0, 0});
	npc.updateCover();

	ASSERT_EQ(npc.coverShape, box->GetShapeList());
	EXPECT_EQ(npc.coverFound, 1);
	EXPECT_GE(npc.coverEdge, 0);
	EXPECT_NEAR(npc.coverNormal.X, 0.0f, 1e-4f);
	EXPECT_NEAR(npc.coverNormal.Y, -1.0f, 1e-4f);
	EXPECT_NEAR(npc.coverPoint.X, 0.0f, 0.01f);
	// The near face is at 200 - 50 = 150, and the standing point lies 30 units out along the
	// normal: 150 - 30 = 120.
	EXPECT_NEAR(npc.coverPoint.Y, 120.0f, 0.01f);
	// The aim point lies inside the box, half the face's length in from its middle: the centre.
	EXPECT_NEAR(npc.coverAimPoint[0], 0.0f, 1e-4f);
	// Unlike coverPoint, this is in physics units: 150 + 50 = 200 world units reads as 2.0.
	EXPECT_NEAR(npc.coverAimPoint[1], 2.0f, 1e-4f);
	// Only a search: the NPC does not enter the pose.
	EXPECT_EQ(npc.coverState, 0);
	EXPECT_EQ(recordOf(box)->flag, 0);
}

TEST_F(CharacterCoverTest, UsesOnlyCoverWithinFiftyUnitsOfItsHeight)
{
	struct SCase
	{
		// Goes only into the owner's position; the vertical extents in the body record are the
		// same for every case. The limit is inclusive both ways: 50 is used, 51 is not.
		float z;
		bool used;
	};
	const SCase cases[] = {{50.0f, true}, {-50.0f, true}, {51.0f, false}, {-51.0f, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.z);
		// Characters go before the world that holds their bodies; the new world then contains just
		// this case's box.
		figures->characters.clear();
		PhysicAttributes::destroyWorld();
		PhysicAttributes::createWorld();
		physics::b2Body* box = coverBox(0, 200, 50, 50, c.z);
		Character& npc = character({0, 0, 0});
		npc.updateCover();
		EXPECT_EQ(npc.coverShape, c.used ? box->GetShapeList() : nullptr);
		EXPECT_EQ(npc.coverFound, c.used ? 1 : 0);
	}
}

TEST_F(CharacterCoverTest, OwnBodyAloneFindsNothingAndReleasesTheHeldCover)
{
	// Held cover beyond the searched square: the query meets only the character's disc.
	physics::b2Body* held = coverBox(2000, 0, 50, 50);
	// The hold is staged by hand, in the record and in the character, because a search could not
	// reach a box 2000 units away.
	recordOf(held)->flag = 1;
	Character& npc = character({0, 0, 0});
	npc.coverActive = 1;
	npc.coverShape = held->GetShapeList();
	npc.coverEdge = 2;
	npc.coverPeekCount = 0;
	npc.coverPeekSide = 1;
	npc.coverDirty = 0;

	npc.updateCover();

	EXPECT_EQ(recordOf(held)->flag, 0);
	EXPECT_EQ(npc.coverShape, nullptr);
	EXPECT_EQ(npc.coverActive, 0);
	// Letting go resets the whole cover state, not just the shape: -1 means no edge, and a set
	// coverDirty makes the next push read the cover's normal afresh.
	EXPECT_EQ(npc.coverEdge, -1);
	// The count is parked past 0 and 1, the values from which faceCover still advances it, so no
	// peek is under way.
	EXPECT_EQ(npc.coverPeekCount, 4);
	EXPECT_EQ(npc.coverPeekSide, 0);
	EXPECT_EQ(npc.coverDirty, 1);
}

TEST_F(CharacterCoverTest, EqualDistancesKeepTheQuerysFirstShape)
{
	physics::b2Body* east = coverBox(200, 0, 50, 50);
	physics::b2Body* west = coverBox(-200, 0, 50, 50);
	Character& npc = character({0, 0, 0});

	// The world's query order is not something the test can assume, so it runs a query itself, 350
	// world units to each side of the character, and takes the first shape that is not the
	// character's own disc.
	physics::b2AABB square;
	square.lowerBound.Set(-3.5f, -3.5f);
	square.upperBound.Set(3.5f, 3.5f);
	physics::b2Shape* shapes[8];
	const int count = PhysicAttributes::world()->Query(square, shapes, 8);
	physics::b2Shape* first = nullptr;
	for (int i = 0; i < count && first == nullptr; ++i)
		if (shapes[i]->GetBody() != npc.body)
			first = shapes[i];
	// Makes sure the query met one of the boxes; a null here would let the comparison below pass
	// for a search that found nothing.
	ASSERT_TRUE(first == east->GetShapeList() || first == west->GetShapeList());

	npc.updateCover();
	EXPECT_EQ(npc.coverShape, first);
}

TEST_F(CharacterCoverTest, VehiclesShelterOnlyThePlayerAndOnlyParkedAndIntact)
{
	struct SCase
	{
		const char* name;
		int metatype;
		int health;
		float speed;
		bool used;
	};
	const SCase cases[] = {
		{"npc, parked", rig::kNpcMetatype, 100, 0.0f, false},
		{"player, parked", rig::kPlayerMetatype, 100, 0.0f, true},
		{"player, at speed 1", rig::kPlayerMetatype, 100, 1.0f, true},
		{"player, moving", rig::kPlayerMetatype, 100, 1.5f, false},
		{"player, wrecked", rig::kPlayerMetatype, 0, 0.0f, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		figures->characters.clear();
		PhysicAttributes::destroyWorld();
		PhysicAttributes::createWorld();
		Car car;
		rig::setKind(car, rig::kCarMetatype);
		car.setFlags(kCoverFlag);
		car.setHealth(c.health);
		car.setMaxHealth(100);
		// The table's speed is 3.6 times the car's: 1.0 becomes about 0.28 and still counts as
		// parked, 1.5 becomes about 0.42 and does not.
		car.speed = c.speed / 3.6f;
		physics::b2Body* body = ownedBox(&car, 0, 200, 100, 50);
		Character& who = character({0, 0, 0}, c.metatype);
		who.updateCover();
		EXPECT_EQ(who.coverShape, c.used ? body->GetShapeList() : nullptr);
		// The player takes the cover it finds at once and marks it held.
		EXPECT_EQ(recordOf(body)->flag, c.used ? 1 : 0);
		EXPECT_EQ(who.isInCover(), c.used);
		// The car is local to this pass, so the character that may be holding its box goes first.
		figures->characters.clear();
	}
}

TEST_F(CharacterCoverTest, SkipsCoverHeldByAnother)
{
	physics::b2Body* box = coverBox(0, 200, 50, 50);
	// The mark alone makes the box taken; no second character is needed.
	recordOf(box)->flag = 1;
	Character& npc = character({0, 0, 0});
	npc.updateCover();
	EXPECT_EQ(npc.coverShape, nullptr);
}

TEST_F(CharacterCoverTest, LeavingWithASideSetTurnsRound)
{
	for (int side = 0; side <= 1; ++side)
	{
		SCOPED_TRACE(side);
		// The second pass is set up 1000 units further on. Its search reaches 350 units, and the
		// first box ends 750 units away, so the passes cannot meet each other's cover.
		physics::b2Body* box = coverBox(0, 200 + 1000.0f * float(side), 50, 50);
		Character& npc = character({0, 1000.0f * float(side), 0});
		npc.updateCover();
		ASSERT_EQ(npc.coverShape, box->GetShapeList());
		npc.takeCover();
		ASSERT_TRUE(npc.isInCover());
		EXPECT_EQ(recordOf(box)->flag, 1);
		const vector3df before = npc.getDirection();
		npc.coverSide = static_cast<std::uint8_t>(side);

		npc.leaveCover();

		EXPECT_FALSE(npc.isInCover());
		EXPECT_EQ(npc.coverActive, 0);
		EXPECT_EQ(recordOf(box)->flag, 0);
		// The dot product of the facing before and after is -1 for a half turn and 1 for none:
		// side 1 turns round, side 0 keeps its facing.
		EXPECT_NEAR(npc.getDirection().dotProduct(before), side == 1 ? -1.0f : 1.0f, 1e-3f);
	}
}

TEST_F(CharacterCoverTest, EdgeTestHoldsBesideTheFaceAndFailsPastItsEnd)
{
	// A face from x -150 to 150 at y 150; in cover at (100, 120) one side still has the face
	// beside it, the other (x 200) is past the box's end.
	physics::b2Body* box = coverBox(0, 250, 150, 100);
	// Already 30 units off the face at y 150, the distance at which cover is held.
	Character& npc = character({100, 120, 0});
	npc.updateCover();
	ASSERT_EQ(npc.coverShape, box->GetShapeList());
	npc.takeCover();
	ASSERT_EQ(npc.coverActive, 1);
	// Side 1 looks along the face towards its middle; side 0 looks towards x 200, which is 50
	// beyond the end at 150.
	EXPECT_TRUE(npc.coverEdgeTest(1));
	EXPECT_FALSE(npc.coverEdgeTest(0));

	// In cover, an NPC only re-checks the side it was asked for.
	npc.coverSideRequest = 2;
	npc.updateCover();
	EXPECT_EQ(npc.coverSideRequest, 0);
	npc.coverSideRequest = 1;
	npc.updateCover();
	EXPECT_EQ(npc.coverSideRequest, 1);
}

TEST_F(CharacterCoverTest, SegmentTestAnswersPolygonEdgeCircleAndMiss)
{
	physics::b2Body* box = coverBox(0, 200, 50, 50);
	physics::b2BodyDef def;
	def.position.Set(5.0f, 0.0f);
	physics::b2Body* round = PhysicAttributes::world()->CreateBody(&def);
	physics::b2CircleDef disc;
	disc.radius = 0.5f;
	round->CreateShape(&disc);
	Character& npc = character({0, 0, 0});

	// The end point is overwritten with the shape's centre, so the 9s must vanish. From (0, 0) to
	// (0, 2) the box is entered at y 1.5, a fraction of 1.5 / 2 = 0.75. The result is the index of
	// the edge that was hit.
	float toBox[4] = {0.0f, 0.0f, 9.0f, 9.0f};
	float fraction = -1.0f;
	EXPECT_GE(npc.coverSegmentTest(box->GetShapeList(), toBox, false, false, &fraction), 0);
	EXPECT_FLOAT_EQ(toBox[3], 2.0f);
	EXPECT_NEAR(fraction, 0.75f, 1e-5f);

	float toCircle[4] = {0.0f, 0.0f, 0.0f, 0.0f};
	// A circle has no edges, so a hit is told by -2, apart from the -1 of a miss. The disc's near
	// side is at 5 - 0.5 = 4.5, and 4.5 / 5 = 0.9.
	EXPECT_EQ(npc.coverSegmentTest(round->GetShapeList(), toCircle, false, false, &fraction), -2);
	EXPECT_NEAR(fraction, 0.9f, 1e-5f);

	// Mirrored: the start goes to (4, 4) beyond the box's centre, entering its far face.
	float mirrored[4] = {0.0f, 0.0f, 0.0f, 0.0f};
	float normal[2] = {0.0f, 0.0f};
	// Mirroring reflects the start through the centre, so its y becomes 2 x 2 - 0 = 4. The segment
	// then comes from behind and the normal points along +y.
	EXPECT_GE(npc.coverSegmentTest(box->GetShapeList(), mirrored, false, true, &fraction, normal), 0);
	EXPECT_FLOAT_EQ(mirrored[1], 4.0f);
	EXPECT_NEAR(normal[1], 1.0f, 1e-5f);

	// With the third argument true the given end point is kept. This segment runs along y 0 and
	// the box starts at 1.5, so it misses; a null shape gives the same -1.
	float kept[4] = {0.0f, 0.0f, 3.0f, 0.0f};
	EXPECT_EQ(npc.coverSegmentTest(box->GetShapeList(), kept, true, false), -1);
	EXPECT_EQ(npc.coverSegmentTest(nullptr, kept, true, false), -1);
}

} // namespace charactercovertest

namespace charactercovertest
{

TEST_F(CharacterCoverTest, DeactivatingLetsTheHeldCoverGo)
{
	physics::b2Body* box = coverBox(0, 200, 50, 50);
	Character& npc = character({0, 0, 0});
	npc.updateCover();
	npc.takeCover();
	ASSERT_EQ(recordOf(box)->flag, 1);
	// A mark left at 1 would make other characters' searches pass over this box.
	npc.onDeactivate();
	EXPECT_EQ(recordOf(box)->flag, 0);
	EXPECT_EQ(npc.coverShape, nullptr);
	EXPECT_FALSE(npc.isInCover());
}

TEST_F(CharacterCoverTest, PeekingSwitchesThePlayersCameraOnceAtCountOne)
{
	// The cover views are the on-foot camera's placements: 4 along the cover normal, 5 that turned
	// by 45 degrees.
	struct SCase
	{
		int metatype;
		int peekCount;
		std::uint8_t peekSide;
		bool switches;
		float eyeX, eyeY;
	};
	// Both placements are 450 units from the character. Turned by 45 degrees, each component is
	// 450 / sqrt(2), about 318.2.
	const float diagonal = 450.0f / std::sqrt(2.0f);
	const SCase cases[] = {
		{rig::kPlayerMetatype, 1, 0, true, 0.0f, -450.0f},
		{rig::kPlayerMetatype, 1, 1, true, diagonal, -diagonal},
		{rig::kPlayerMetatype, 0, 0, false, 0.0f, 0.0f},
		{rig::kNpcMetatype, 1, 0, false, 0.0f, 0.0f},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.peekCount + 10 * c.peekSide + 100 * c.metatype);
		figures->characters.clear();
		// Starts each case without a camera, so a null current camera later proves that faceCover
		// made no switch.
		CameraManager::destroyInstance();
		Character& who = character({0, 0, 0}, c.metatype);
		// Pose and normal are set by hand, so no box or search is needed.
		who.coverState = Character::kInCover;
		who.coverNormal = vector3df(0, -1, 0);
		who.coverPeekCount = c.peekCount;
		who.coverPeekSide = c.peekSide;
		who.faceCover();
		CameraManager* cameras = CameraManager::getInstance();
		if (c.switches)
		{
			EXPECT_TRUE(cameras->isCurrentMode(CameraManager::EM_ON_FOOT));
			EXPECT_EQ(cameras->getCurrentTargetObject(), &who);
			EXPECT_NEAR(cameras->getPosition().X, c.eyeX, 0.01f);
			EXPECT_NEAR(cameras->getPosition().Y, c.eyeY, 0.01f);
			EXPECT_NEAR(cameras->getPosition().Z, 250.0f, 0.01f);
		}
		else
			EXPECT_EQ(cameras->getCurrentCamera(), nullptr);
		// The count moves on for the NPC too, and from 0 without a switch; the camera changes on
		// the call that finds it at 1.
		EXPECT_EQ(who.coverPeekCount, c.peekCount + 1);
	}
	// Past the count nothing changes.
	Character& late = character({500, 0, 0}, rig::kPlayerMetatype);
	late.coverPeekCount = 2;
	late.faceCover();
	EXPECT_EQ(late.coverPeekCount, 2);
}

} // namespace charactercovertest

namespace charactercovertest
{

TEST_F(CharacterCoverTest, OwnerlessBodiesShelterByTheirMaterialKind)
{
	struct SCase
	{
		std::int32_t material;
		bool used;
	};
	// Kinds of materials 0-3: only 4 and 5 mark cover; an index outside the table does not.
	const std::int32_t kinds[] = {3, 4, 5, 0};
	const SCase cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {-1, false}};
	// The table belongs to the class, not to a character, so it is taken away again at the end for
	// the tests that follow.
	Character::setCoverMaterialKinds(kinds, 4);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.material);
		figures->characters.clear();
		PhysicAttributes::destroyWorld();
		PhysicAttributes::createWorld();
		physics::b2Body* wall = ownedBox(nullptr, 0, 200, 50, 50);
		// With no owner there is no position to give a height, so the record's bottom is put level
		// with the character in place of ownedBox's -100.
		recordOf(wall)->bottom = 0.0f;
		// Here segment holds the index into the kinds table: 1 looks up 4 and 2 looks up 5, which
		// shelter. 4 is one past the end and -1 before the start, and both are refused.
		recordOf(wall)->segment = c.material;
		Character& npc = character({0, 0, 0});
		npc.updateCover();
		EXPECT_EQ(npc.coverShape, c.used ? wall->GetShapeList() : nullptr);
	}
	Character::setCoverMaterialKinds(nullptr, 0);
}

} // namespace charactercovertest

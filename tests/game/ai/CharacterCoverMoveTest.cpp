/*
 * Checks how a character moves while in cover, against a live physics world. The fixture builds
 * boxes owned by cover props and characters with bodies; updateCover finds a box, takeCover puts
 * an NPC into the pose, and moveInCover turns a stick angle and strength into an animation. Other
 * tests look at leaving cover far from the player, the line to the target and the debug lines. The
 * world, the current player, the performance profile and the cover tweak are global, so a test
 * that changes them must see them put back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "Game/Player/Player.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "game/characters/CharacterMovementRig.h"

namespace charactercovermovetest
{
namespace rig = movementrig;
using lumora::core::vector3df;

constexpr float kPi = 3.14159265f;
constexpr std::uint16_t kCoverFlag = 0x2000;

//! Records the plays by id (with their speed) the cover operations ask for.
class CPlayLog : public Character
{
public:
	// Logs the request before passing it on, so the base class still does its own work and the
	// test sees the id and speed as they were asked for.
	bool playAnimation(int id, float speed, int loopArg, int rootMotionArg, int blendMs,
					   AnimationEndCallback callback = nullptr) override
	{
		played.emplace_back(id, speed);
		return Character::playAnimation(id, speed, loopArg, rootMotionArg, blendMs, callback);
	}
	std::vector<std::pair<int, float>> played;
};

class CharacterCoverMove : public ::testing::Test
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
		// The raw global pointer is cleared before the player it points to goes, and the
		// characters go before the world that holds their bodies.
		Player::currentPlayer = nullptr;
		player.reset();
		figures.reset();
		owners.clear();
		ResetPerformanceProfiles();
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	Character& character(const vector3df& at, int metatype = rig::kNpcMetatype)
	{
		Character& c = figures->add(at, metatype);
		c.createBody();
		return c;
	}
	//! A box owned by a prop marked as cover (world units: centre and half sizes).
	physics::b2Shape* coverBox(float cx, float cy, float hx, float hy, float top = 300.0f)
	{
		// Held by unique_ptr, so the address handed to the body record stays valid when the vector
		// grows.
		owners.push_back(std::make_unique<LevelObject>());
		LevelObject& owner = *owners.back();
		owner.setFlags(kCoverFlag);
		owner.setPosition(vector3df(cx, cy, 0.0f));
		physics::b2BodyDef def;
		// One physics unit is 100 world units: a centre at y 200 becomes 2.0, and a half size of
		// 50 becomes 0.5.
		def.position.Set(cx / 100.0f, cy / 100.0f);
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
		body->SetUserData(new PhysicsBodyData(&owner, -100.0f, top, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
		physics::b2PolygonDef shape;
		shape.SetAsBox(hx / 100.0f, hy / 100.0f);
		return body->CreateShape(&shape);
	}

	std::unique_ptr<rig::Rig> figures;
	std::unique_ptr<Player> player;
	std::vector<std::unique_ptr<LevelObject>> owners;
};

TEST_F(CharacterCoverMove, TheStickHoldsSlidesOrPushesAgainstTheCover)
{
	// The view and the cover both look along +x: a stick angle of pi pushes straight into the
	// cover, pi/2 along it.
	struct SCase
	{
		float angle;
		float magnitude;
		int side;
		int clip;
		float speed;
		bool dirty;
	};
	// Side 0 holds with clip 86 and slides with 168; side 1 uses 84 and 166. Holding sets
	// coverDirty again, sliding leaves it at 0.
	const SCase cases[] = {
		{kPi / 2.0f, 0.0f, 0, 86, 1.0f, true},         // no push: hold
		{kPi / 2.0f, 0.0f, 1, 84, 1.0f, true},
		{kPi / 2.0f, 0.5f, 0, 168, 1.4f, false},       // a slow slide
		{kPi / 2.0f, 0.6f, 1, 166, 0.9f, false},       // the fast slide's speed
		{kPi / 2.0f, 1.0f, 0, 168, 1.0f, false},       // full push along the cover
		{kPi, 1.0f, 0, 86, 1.0f, true},                // full push into it: no vault for an NPC
		{0.0f, 1.0f, 1, 84, 1.0f, true},               // pulling away
	};
	for (const SCase& test : cases)
	{
		CPlayLog c;
		rig::setKind(c, rig::kNpcMetatype);
		// A time in the past opens the aim gate; while it lies ahead, moveInCover plays nothing.
		c.nextAimTime = -1000;
		// At 0 the direction snapshots set below stand; at 1 updateCoverSide would replace the
		// cover's with coverNormal.
		c.coverDirty = 0;
		c.viewDirSnapshot = vector3df(1.0f, 0.0f, 0.0f);
		c.coverDirSnapshot = vector3df(1.0f, 0.0f, 0.0f);
		c.coverSide = static_cast<std::uint8_t>(test.side);
		c.moveInCover(test.angle, test.magnitude);
		SCOPED_TRACE(::testing::Message() << "angle " << test.angle << " magnitude " << test.magnitude);
		ASSERT_EQ(c.played.size(), 1u);
		EXPECT_EQ(c.played[0].first, test.clip);
		EXPECT_NEAR(c.played[0].second, test.speed, 1e-5f);
		EXPECT_EQ(c.coverDirty != 0, test.dirty);
	}
}

TEST_F(CharacterCoverMove, ThePlayerPushingIntoALowCoverGetsOverIt)
{
	struct SCase
	{
		// The character stands at z 0, so this is also the height above its feet: 70 and 100 fall
		// within 40 to 110, 30 and 300 outside.
		float top;
		bool over;
	};
	// Only a cover 40 to 110 units above the feet is low enough to get over.
	const SCase cases[] = {{70.0f, true}, {100.0f, true}, {30.0f, false}, {300.0f, false}};
	for (const SCase& test : cases)
	{
		SCOPED_TRACE(test.top);
		physics::b2Shape* shape = coverBox(0.0f, 200.0f, 50.0f, 50.0f, test.top);
		Character& c = character({0.0f, 0.0f, 0.0f}, rig::kPlayerMetatype);
		player = std::make_unique<Player>();
		player->setCharacter(&c);
		Player::currentPlayer = player.get();
		// For the player's character the search also enters the cover, which is why no takeCover
		// call follows.
		c.updateCover();
		ASSERT_EQ(c.coverShape, shape);
		ASSERT_TRUE(c.isInCover());
		// The next frame's search finds the edge again (taking cover forgets it).
		c.updateCover();
		ASSERT_GE(c.coverEdge, 0);
		c.faceCover();
		c.nextAimTime = -1000;
		// The view looks at the cover; a stick angle of 0 pushes straight into it.
		c.coverDirty = 0;
		// The box lies towards +y, so the normal is (0, -1) and the view (0, 1). View and cover
		// direction are opposed here, not equal as in the stick table, so the angle that pushes in
		// is 0 instead of pi.
		c.coverDirSnapshot = c.coverNormal;
		c.viewDirSnapshot = -c.coverNormal;
		c.moveInCover(0.0f, 1.0f);
		EXPECT_EQ(!c.isInCover(), test.over);
		EXPECT_EQ(c.climbing != 0 || c.bumped != 0, test.over);
		// Drops the hold and the body, so the next height is tried without this character's disc
		// on the same spot.
		c.releaseCover();
		c.destroyPhysics();
	}
}

TEST_F(CharacterCoverMove, TheStickWaitsForTheAimToSettle)
{
	CPlayLog c;
	rig::setKind(c, rig::kNpcMetatype);
	c.nextAimTime = 1 << 30;
	c.moveInCover(kPi / 2.0f, 0.5f);
	EXPECT_TRUE(c.played.empty());
	c.nextAimTime = -1000;
	// The aim gate is open now, so only the NaN magnitude can keep the log empty.
	c.moveInCover(kPi / 2.0f, std::nanf(""));
	EXPECT_TRUE(c.played.empty()) << "a stick that is not finite moves nothing";
}

TEST_F(CharacterCoverMove, TheSideFollowsTheStickAgainstTheCoverSeenAtTheFirstPush)
{
	CPlayLog c;
	rig::setKind(c, rig::kNpcMetatype);
	c.coverDirty = 0;
	c.viewDirSnapshot = vector3df(1.0f, 0.0f, 0.0f);
	c.coverDirSnapshot = vector3df(0.0f, 1.0f, 0.0f);
	c.updateCoverSide(kPi);
	EXPECT_EQ(c.coverSide, 0);
	c.updateCoverSide(0.0f);
	EXPECT_EQ(c.coverSide, 1);

	// A fresh push takes the cover's normal as it is then.
	c.coverDirty = 1;
	c.coverNormal = vector3df(0.0f, -1.0f, 0.0f);
	c.updateCoverSide(0.0f);
	EXPECT_EQ(c.coverDirty, 0);
	EXPECT_EQ(c.coverDirSnapshot, vector3df(0.0f, -1.0f, 0.0f));
}

TEST_F(CharacterCoverMove, AnNpcFarFromThePlayerLeavesItsCover)
{
	struct SCase
	{
		std::int32_t far;
		float distance;
		bool leaves;
	};
	// The far distance times 1.5: 1500 for a profile of 1000; a profile of zeros has none.
	const SCase cases[] = {{1000, 1600.0f, true}, {1000, 1400.0f, false}, {0, 100000.0f, false}};
	for (const SCase& test : cases)
	{
		gPerformanceProfile.perfFarHighRes = test.far;
		Character& body = character({test.distance, 0.0f, 0.0f}, rig::kPlayerMetatype);
		player = std::make_unique<Player>();
		player->setCharacter(&body);
		Player::currentPlayer = player.get();
		physics::b2Shape* shape = coverBox(0.0f, 200.0f, 50.0f, 50.0f);
		Character& npc = character({0.0f, 0.0f, 0.0f});
		npc.updateCover();
		ASSERT_EQ(npc.coverShape, shape);
		npc.takeCover();
		// Both values are set so that leaving can be seen to clear them; an NPC that stays must
		// keep them.
		npc.coverWanted = 1;
		npc.aiFlags = Character::kAiProperty112;

		EXPECT_EQ(npc.leaveCoverWhenFar(), test.leaves) << test.distance;
		EXPECT_EQ(npc.coverShape == nullptr, test.leaves);
		EXPECT_EQ(npc.isInCover(), !test.leaves);
		EXPECT_EQ(npc.coverWanted, test.leaves ? 0 : 1);
		EXPECT_EQ(npc.aiFlags, test.leaves ? 0u : Character::kAiProperty112);
		// Also runs for the NPC that has already left, whose coverShape is null by now.
		npc.releaseCover();
	}
}

TEST_F(CharacterCoverMove, TheCoverHidesTheTargetOnlyWhenItIsTheFirstShapeOnTheLine)
{
	physics::b2Shape* held = coverBox(0.0f, 200.0f, 50.0f, 50.0f);
	physics::b2Shape* other = coverBox(1000.0f, 200.0f, 50.0f, 50.0f);
	Character& npc = character({0.0f, 0.0f, 0.0f});
	Character& behind = character({0.0f, 600.0f, 0.0f});
	Character& open = character({-1000.0f, 0.0f, 0.0f});
	Character& elsewhere = character({1000.0f, 600.0f, 0.0f});
	// Assigned by hand: the visibility check needs the held shape and a target, not the cover
	// pose.
	npc.coverShape = held;
	struct SCase
	{
		Character* target;
		int visible;
	};
	const SCase cases[] = {{&behind, 1}, {&open, 0}, {&elsewhere, 0}};
	(void)other;
	for (const SCase& test : cases)
	{
		// Neither possible answer, so the check fails if the call writes nothing. The answer is 1
		// when the held box blocks the line and 0 otherwise.
		npc.coverVisible = 7;
		npc.target = test.target;
		npc.updateCoverVisibility();
		EXPECT_EQ(npc.coverVisible, test.visible) << test.target->getPosition().X;
	}
}

TEST_F(CharacterCoverMove, TheSearchAndTheEdgeTestDrawOnlyWithTheCoverTweak)
{
	coverBox(0.0f, 200.0f, 50.0f, 50.0f);
	Character& npc = character({0.0f, 0.0f, 0.0f});
	for (bool on : {false, true})
	{
		debugNPCCover = on;
		// Counts are compared before and after each call, so lines already in the buffer do not
		// matter.
		const std::uint32_t before = GS3DStuff::GetDebugLineVertexCount();
		npc.updateCover();
		const std::uint32_t searched = GS3DStuff::GetDebugLineVertexCount();
		npc.coverEdgeTest(1);
		const std::uint32_t tested = GS3DStuff::GetDebugLineVertexCount();
		EXPECT_EQ(searched > before, on);
		EXPECT_EQ(tested > searched, on);
	}
	// The tweak is global and TearDown does not reset it.
	debugNPCCover = false;
	GS3DStuff::DrawDebugLines();
}

} // namespace charactercovermovetest

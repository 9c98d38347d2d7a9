/*
 * Drives the player's per-frame work: stick movement, distance counting, drowning, damage, target
 * choice and respawn. Time reaches the code in two ways: the held global clock, which moves only
 * when a test sets it, and the milliseconds handed to update(). The current player, the tweak
 * values, the faction relations and the camera manager are shared between tests, so they are set
 * at the start and put back at the end. Constructing another Player makes that one current, so
 * such tests point currentPlayer back at the fixture's player.
 */
#include "game/weapons/HeldWeapon.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Camera/CameraManager.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Player/PlayerUpdateGlobals.h"
#include "Game/Vehicles/Car.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "game/characters/CharacterRequestsTestSupport.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/ISceneNode.h"

namespace playerupdatetest
{
using lumora::core::vector3df;
constexpr float kPi = 3.14159265f;

//! A player that notes the damage its own frame deals it, then takes it as any player does.
class HitPlayer : public Player
{
public:
	int applyDamage(int amount, int kind, LevelObject* source) override
	{
		// Noted before the base class decides anything, so a blow that is later ignored is listed
		// too.
		hits.emplace_back(amount, kind);
		return Player::applyDamage(amount, kind, source);
	}
	std::vector<std::pair<int, int>> hits;
};

//! The current player without a model, no camera (the view runs from the origin to the player),
//! the test animation tables, the game clock held and the tweaks at their start values.
class PlayerUpdate : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CameraManager::destroyInstance();
		// The clock is stopped before it is set, so the 1000 stays exact and the tests can check
		// edges of a single millisecond.
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(1000);
		gAutoDestinationCancelDot = 0.0f;
		gAutoDestinationCancelTimer = 500;
		player = std::make_unique<HitPlayer>();
	}
	void TearDown() override
	{
		// The player goes while the rig's tables still exist, and the shared pointer is cleared
		// only after its destructor has run.
		player.reset();
		Player::currentPlayer = nullptr;
		gAutoDestinationCancelDot = 0.0f;
		tweakedPlayerHealth = 100;
		lumora::os::Timer::startTimer();
		CameraManager::destroyInstance();
	}
	//! The player a way down -y, so the view is -y; heading for a vehicle at a destination.
	void headFor(const vector3df& destination)
	{
		// The view runs from the origin to (0, -1000), so a destination at y -3000 lies straight
		// ahead and stick angle 0 points at it.
		player->setPosition(vector3df(0.0f, -1000.0f, 0.0f));
		player->destination = destination;
		player->hasDestination = 1;
		player->aiFlags |= Character::kAiEnterVehicle;
		// Any value other than 0 would do here; it lets a test see that dropping the destination
		// resets the seat.
		player->seatSide = 2;
	}

	charrequests::Rig rig;
	std::unique_ptr<HitPlayer> player;
};

TEST_F(PlayerUpdate, AStickAwayFromTheAutoDestinationDropsItAfterTheTimer)
{
	headFor(vector3df(0.0f, -3000.0f, 0.0f));
	// Angle pi turns the stick from the view (-y) to +y: away from the destination.
	player->moveByStick(kPi, 1.0f);
	// The first stick call that points away only stamps the time. Later calls compare against it:
	// 1499 - 1000 = 499 is under the 500 limit, 1500 - 1000 = 500 reaches it.
	EXPECT_EQ(player->autoDestinationCancelStart, 1000u);
	lumora::os::Timer::setTime(1499);
	player->moveByStick(kPi, 1.0f);
	EXPECT_EQ(player->hasDestination, 1) << "499 ms keeps it";
	lumora::os::Timer::setTime(1500);
	player->moveByStick(kPi, 1.0f);
	EXPECT_EQ(player->hasDestination, 0) << "500 ms drops it";
	// The destination does not go alone: the wish to enter the vehicle, the seat side and the time
	// stamp are cleared with it.
	EXPECT_EQ(player->aiFlags & Character::kAiEnterVehicle, 0u);
	EXPECT_EQ(player->seatSide, 0);
	EXPECT_EQ(player->autoDestinationCancelStart, 0u);
}

TEST_F(PlayerUpdate, APerpendicularStickCountsAsAwayOnlyAtTheThreshold)
{
	struct SCase
	{
		float Dot;
		bool Timing;
	};
	// A stick at a right angle has a dot product of about 0 with the way to the destination. A
	// threshold of 0 counts that as away and starts the timing; at -0.5 the stick would have to
	// point further back.
	for (const SCase c : {SCase{0.0f, true}, SCase{-0.5f, false}})
	{
		gAutoDestinationCancelDot = c.Dot;
		// The first case leaves the timing running, so it is cleared before the next one or that
		// case would see the old stamp.
		player->autoDestinationCancelStart = 0;
		headFor(vector3df(0.0f, -3000.0f, 0.0f));
		player->moveByStick(kPi / 2.0f, 1.0f);
		EXPECT_EQ(player->autoDestinationCancelStart != 0, c.Timing) << c.Dot;
	}
	// Pointing at it stops the timing.
	player->autoDestinationCancelStart = 700;
	// Angle 0 gives a dot product of 1, above the threshold, so the old stamp of 700 is wiped and
	// a later turn away starts the full wait again.
	player->moveByStick(0.0f, 1.0f);
	EXPECT_EQ(player->autoDestinationCancelStart, 0u);
}

TEST_F(PlayerUpdate, AStillStickWithADestinationMovesNothing)
{
	headFor(vector3df(0.0f, -3000.0f, 0.0f));
	// The flag and facingForward are set to values that the character's own movement would change,
	// so finding them untouched shows that it was skipped. The stick angle is stored all the same.
	player->flags |= 0x1;
	player->facingForward = 0;
	EXPECT_EQ(player->moveByStick(0.3f, 0.0f), 0.0f);
	EXPECT_EQ(player->flags & 0x1u, 0x1u) << "the character's movement did not run";
	EXPECT_EQ(player->facingForward, 0);
	EXPECT_FLOAT_EQ(player->getStickAngle(), 0.3f);
	EXPECT_EQ(player->stickFull, 0);
}

TEST_F(PlayerUpdate, OnFootDistanceSkipsTeleports)
{
	struct SCase
	{
		float Step;
		int Counted;
	};
	// A step of 300 or more in one frame is taken for a teleport: 299 counts in full, 300 counts
	// nothing.
	for (const SCase c : {SCase{300.0f, 0}, SCase{299.0f, 299}, SCase{0.0f, 0}})
	{
		player->distanceCounters[0] = 0;
		player->setPosition(vector3df(0.0f, 0.0f, 0.0f));
		player->lastPosition = player->getPosition();
		player->setPosition(vector3df(c.Step, 0.0f, 0.0f));
		player->update(16);
		EXPECT_EQ(player->distanceCounters[0], c.Counted) << c.Step;
		// The last position moves on even when the step is not counted. Otherwise the next frame
		// would measure the same jump again.
		EXPECT_EQ(player->lastPosition, vector3df(c.Step, 0.0f, 0.0f));
	}
}

TEST_F(PlayerUpdate, ASunkVehicleDrownsItsDriverAtThePaceOfKindFive)
{
	Car car;
	PhysicAttributes* attributes = new PhysicAttributes();
	attributes->create(1, nullptr, false);
	// Drowning needs the special nav group under the car and a height below 200; the car stands at
	// 150.
	attributes->records[0].navGroup = static_cast<std::int16_t>(Character::specialNavGroup);
	car.setPhysicAttributes(attributes);
	car.setPosition(vector3df(0.0f, 0.0f, 150.0f));
	player->setVehicle(&car);
	player->flags |= Character::kDriverFlag;
	using Hits = std::vector<std::pair<int, int>>;
	// Ten frames of 50 ms make 500 ms, with blows falling at 200 and 400. The 100 ms left over are
	// kept, so one more frame of 100 completes the third interval.
	for (int frame = 0; frame < 10; ++frame)
		player->update(50);
	EXPECT_EQ(player->hits, (Hits{{1, 5}, {1, 5}})) << "500 ms: two blows of 200, not ten";
	player->update(100);
	EXPECT_EQ(player->hits.size(), 3u);

	car.setPosition(vector3df(0.0f, 0.0f, 250.0f));
	player->hits.clear();
	// 400 ms would be enough for two blows, so the empty list comes from the height of 250 and not
	// from too short a wait.
	player->update(400);
	EXPECT_TRUE(player->hits.empty()) << "above 200 nothing";
	// The car dies with this test body while the player lives until TearDown, so the link is cut
	// first.
	player->flags &= ~Character::kDriverFlag;
	player->setVehicle(nullptr);
}

TEST_F(PlayerUpdate, DamageFromAnAllyIsIgnoredButAnotherPlayerIsNeverFiltered)
{
	FactionsManager* factions = FactionsManager::getInstance();
	// A relation of 100 between factions 0 and 3 makes the NPC an ally. The other player has the
	// same faction 3, so only its being a player explains why its blow lands.
	factions->setRelation(0, 3, 100);
	NPC ally;
	ally.setCategory(NPC::kObjectType);
	ally.faction = 3;
	Player other;
	other.faction = 3;
	// Constructing other made it current, so the fixture's player is put back before any damage is
	// dealt.
	Player::currentPlayer = player.get();
	player->health = 100;
	EXPECT_EQ(player->applyDamage(10, 1, &ally), 0);
	EXPECT_EQ(player->health, 100);
	player->applyDamage(10, 1, &other);
	EXPECT_EQ(player->health, 90) << "a blow of another player";
	player->invulnerable = 1;
	player->applyDamage(10, 1, nullptr);
	EXPECT_EQ(player->health, 90) << "an invulnerable player takes none";
	// The relation lives in a shared manager and is set back to 0 for later tests.
	factions->setRelation(0, 3, 0);
}

TEST_F(PlayerUpdate, AMeleeWeaponWithoutATargetNeverRaisesTheAim)
{
	// An aim step always writes the out-of-range flag (0 or 1); raising the weapon stamps the
	// attack time.
	constexpr std::uint8_t kNoAimStep = 2;
	player->lastAttackTime = 500;
	player->facingForward = 0;
	player->aimOutOfRange = kNoAimStep;
	// The new player holds the fists. With nothing to hit, the update only turns him to face
	// forward and leaves the aim and the attack time alone.
	player->updateAutoTarget();
	EXPECT_EQ(player->facingForward, 1);
	EXPECT_EQ(player->lastAttackTime, 500) << "the weapon is not raised";
	EXPECT_EQ(player->aimOutOfRange, kNoAimStep) << "no aim step";

	// A firearm without a target aims.
	auto* gun = new Weapon();
	gun->setType(5);
	holdWeapon(*player->getInventory(), gun);
	// Putting the gun into the inventory does not select it; this call makes it the weapon in
	// hand.
	player->giveWeaponByIndex(5);
	player->facingForward = 0;
	player->updateAutoTarget();
	EXPECT_NE(player->aimOutOfRange, kNoAimStep) << "one aim step";
	EXPECT_EQ(player->facingForward, 0);
}

TEST_F(PlayerUpdate, TargetScores)
{
	NPC candidate;
	candidate.faction = 2;
	// Set so that the fixed score of 2 is seen to win over a state that could otherwise change it.
	candidate.dying = 1;
	EXPECT_FLOAT_EQ(player->scoreTarget(&candidate), 2.0f) << "faction 2 whatever else holds";
	candidate.faction = 1;
	candidate.dying = 0;
	EXPECT_FLOAT_EQ(player->scoreTarget(&candidate), 0.0f) << "faction 1 adds nothing";
	candidate.faction = 4;
	candidate.target = player.get();
	// 1.0 x 1.5 (it targets the player) x 0.25 (no clip) x 1.5.
	EXPECT_FLOAT_EQ(player->scoreTarget(&candidate), 1.5f * 0.25f * 1.5f);
}

TEST_F(PlayerUpdate, TheRespawnTakesTheNearestNamedHospitalOfTheInactiveList)
{
	GameObjectManager* manager = GameObjectManager::createInstance();
	auto add = [&](const char* name, int metatype, const vector3df& at) {
		auto* object = new LevelObject();
		if (name != nullptr)
			object->setName(name);
		object->setMetatype(metatype);
		object->setPosition(at);
		manager->getList(GameObjectManager::kInactive).Add(object);
		return object;
	};
	player->setPosition(vector3df(0.0f, 0.0f, 0.0f));
	player->respawn();
	EXPECT_EQ(player->getPosition(), vector3df(0.0f, 0.0f, 0.0f)) << "no hospital: he stays";

	// The unnamed hospital at 10 and the shop at 20 are both nearer than any valid choice, so
	// picking either would show a missing check. Near and Tie are both 900 away, and the one added
	// first wins.
	add(nullptr, 183, vector3df(10.0f, 0.0f, 0.0f));
	add("Far", 183, vector3df(5000.0f, 0.0f, 0.0f));
	add("Shop", 54, vector3df(20.0f, 0.0f, 0.0f));
	LevelObject* near = add("Near", 183, vector3df(0.0f, 900.0f, 0.0f));
	add("Tie", 183, vector3df(0.0f, -900.0f, 0.0f));
	EXPECT_EQ(player->findRespawnPoint(), near) << "the unnamed one is skipped, the search goes on";
	// Low health and a set script flag make the respawn's resets visible: health goes from 5 to
	// 300 and the flag to 0.
	player->health = 5;
	player->scriptFlag = 1;
	player->respawn();
	EXPECT_EQ(player->getPosition(), vector3df(0.0f, 900.0f, 0.0f));
	EXPECT_EQ(player->health, 300);
	EXPECT_EQ(player->scriptFlag, 0);
	GameObjectManager::destroyInstance();
}

TEST_F(PlayerUpdate, StickSteeringTurnsTowardWhereTheStickPoints)
{
	// The view runs -y (no camera: from the origin to the character); the model faces -y.
	Character& walker = rig.add().character;
	walker.getSceneNode()->setPosition(vector3df(0.0f, -1000.0f, 0.0f));
	walker.getSceneNode()->updateAbsolutePosition(false);
	lumora::core::quaternion q;
	// computeStickRotation only works out the rotation; the model turns when setModelRotation
	// applies it.
	walker.computeStickRotation(q, 0.0f);
	walker.setModelRotation(q);
	EXPECT_NEAR(walker.getDirection().Y, -1.0f, 1e-5f) << "aligned: no turn";

	walker.computeStickRotation(q, kPi / 2.0f);
	walker.setModelRotation(q);
	// The view turned by -pi/2: (-1, 0), a quarter turn.
	EXPECT_NEAR(walker.getDirection().X, -1.0f, 1e-4f);
	EXPECT_NEAR(walker.getDirection().Y, 0.0f, 1e-4f);
	walker.computeStickRotation(q, kPi / 2.0f);
	// A quaternion and its negative describe the same rotation, so the absolute dot product is
	// compared with 1.
	EXPECT_NEAR(std::fabs(q.dotProduct(walker.getRotation())), 1.0f, 1e-5f) << "walking there already: no turn";
}

TEST_F(PlayerUpdate, TheCurrentPlayerFindsInViewCandidatesHostileByItsWeapon)
{
	// A camera above the origin looking down -y at a character 1000 units away.
	auto* eye = new lumora::scene::CCameraSceneNode(-1, vector3df(0.0f, 0.0f, 200.0f), vector3df(0.0f, -1000.0f, 100.0f));
	eye->setUpVector(vector3df(0.0f, 0.0f, 1.0f));
	eye->updateAbsolutePosition(false);
	// The matrices are rebuilt after the position and up vector are set, so the view test works
	// with the camera as placed here.
	eye->recalculateMatrices();
	CameraManager::getInstance()->camera = eye;
	Character& candidate = rig.add().character;
	candidate.getSceneNode()->setPosition(vector3df(0.0f, -1000.0f, 0.0f));
	candidate.getSceneNode()->updateAbsolutePosition(true);
	// The figure's root stands for its mesh: its box is what the view test sees.
	candidate.animation.meshNode = candidate.getSceneNode();
	// The test stops here if the candidate is out of view, because the later refusals would then
	// pass for the wrong reason.
	ASSERT_TRUE(candidate.isInViewFrustum());
	Player::currentPlayer = player.get();
	// Without templates the fists are bare; the pack's give them their reach.
	WeaponManager::getWeapon(WeaponInventory::kFistIndex, player->getInventory())->setRange(5000);

	EXPECT_TRUE(player->isHostileTo(&candidate)) << "bare hands need no touch";
	auto* gun = new Weapon();
	gun->setType(5);
	gun->setRange(5000);
	holdWeapon(*player->getInventory(), gun);
	player->giveWeaponByIndex(5);
	EXPECT_FALSE(player->isHostileTo(&candidate)) << "a gun needs a touch or an attacker";
	Weapon knife;
	knife.setType(2);
	candidate.weapon = &knife;
	// The weapon, a fire time and the player as target together make the candidate an armed
	// attacker, which the gun accepts in place of a touch.
	candidate.lastFireTime = 10;
	candidate.target = player.get();
	EXPECT_TRUE(player->isHostileTo(&candidate)) << "an armed attacker of the player";
	// Only the range changes: the candidate stands 1000 away, beyond 900, and being an attacker
	// does not make up for that.
	gun->setRange(900);
	EXPECT_FALSE(player->isHostileTo(&candidate)) << "out of the weapon's range";
	// The knife is on this test's stack while the candidate belongs to the rig and outlives it, so
	// the pointer is cleared first.
	candidate.weapon = nullptr;
	candidate.animation.meshNode = nullptr;
	// The camera manager lets go of the camera before the drop gives up the reference held since
	// its creation; otherwise it could keep a pointer to a deleted node.
	CameraManager::getInstance()->camera = nullptr;
	eye->drop();
}
} // namespace playerupdatetest

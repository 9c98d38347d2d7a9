/*
 * Flies grenades, rockets and molotovs through the flat test world and checks their arcs, bounces,
 * fuses, contacts and blasts. A test makes a projectile, sets its distance, starts a grenade's
 * fuse, then throws or launches it and advances it with fly(), one 20 ms frame at a time. Outcomes
 * are read from the projectile, from the explosion rows in WeaponEvents, from the recorded sounds
 * and from probes that keep the damage they take. Contacts are reported by calling onContact
 * directly, so their shape and normal are known exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <physics/Box2D.h>

#include "Game/Weapon/Explosion.h"
#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Molotov.h"
#include "Game/Weapon/Rocket.h"
#include "Game/Weapon/WeaponEvents.h"
#include "ProjectileWorld.h"
#include "RecordingWeaponSounds.h"
#include "fixtures/LogCapture.h"

namespace
{
using lumora::core::vector3df;

class ProjectileFlight : public ProjectileWorld
{
protected:
	//! Frames until the falling projectile meets the ground: its vertical speed turns from falling
	//! to rising or resting.
	int framesToLand(ThrownProjectile& projectile, int limit = 400)
	{
		// Remembers that the fall has begun. Without it the climb after a throw, whose speed is
		// also not negative, would count as a landing on the first frame.
		bool falling = projectile.getVerticalSpeed() < 0.0f;
		for (int frame = 1; frame <= limit; ++frame)
		{
			fly(projectile, 1);
			if (projectile.isExploded() || (falling && projectile.getVerticalSpeed() >= 0.0f))
				return frame;
			falling = falling || projectile.getVerticalSpeed() < 0.0f;
		}
		// Tells a projectile that did not land within the limit from one that did, as a landing
		// counts from 1.
		return -1;
	}
};

// The requested 5000 is cut to the weapon's range of 1200 by the time the throw is done. Speed 6
// covers 6 units in 10 ms, so 1200 units take 2000 ms: half of it climbing, half falling.
TEST_F(ProjectileFlight, AGrenadeThrownPastItsWeaponsRangeFliesTheRangesArc)
{
	Grenade& grenade = make<Grenade>(vector3df(0, -500, 0));
	grenade.startFuse();
	// Keeps the fuse from ending the flight, even if framesToLand used up its 400 frames, which
	// are 8000 ms.
	weapon.setProjectileLifetime(100000);
	grenade.setThrowDistance(5000);
	grenade.throwAt(vector3df(1, 0, 0), vector3df(0, -500, 0), false);

	EXPECT_EQ(grenade.getThrowDistance(), 1200u);
	// 1200 / (2 x 6) x 10 = 1000 ms to the top, over the gravity of 300.
	EXPECT_NEAR(grenade.getVerticalSpeed(), 1000.0f / 300.0f, 1e-4f);
	EXPECT_FLOAT_EQ(grenade.getHeight(), 0.0f);
	fly(grenade, 50);
	// The frame steps overshoot the smooth arc's 1667 by a frame's share.
	EXPECT_NEAR(grenade.getPosition().Z, 1000.0f / 300.0f * 1000.0f / 2.0f, 40.0f) << "the top after 1000 ms";
	// The 50 frames already flown are added, so the total should be about 100 frames of 20 ms.
	const int frames = 50 + framesToLand(grenade);
	EXPECT_NEAR(frames * kFrameMs, 2000, 2 * kFrameMs);
	EXPECT_NEAR(grenade.getPosition().X, 1200.0f, 30.0f);
	EXPECT_NEAR(grenade.getPosition().Y, -500.0f, 1.0f);
	EXPECT_FALSE(grenade.isExploded());
}

// Both throws roll at 6 and keep 6 x 0.54 = 3.24 of it on landing, but only the fast one leaves
// the ground again. The two distances separate the horizontal loss from the vertical rebound.
TEST_F(ProjectileFlight, ABounceKeepsTheGroundsShareOfTheRollAndOnlyAWholeFallRebounds)
{
	struct SCase
	{
		std::uint32_t distance;
		const char* what;
	};
	// 1200: lands at about 3.33 units per ms, rebounds at 3 x 0.54; 120: lands at 0.33, rests.
	for (const SCase c : {SCase{1200, "a fast fall"}, SCase{120, "a slow fall"}})
	{
		Grenade& grenade = make<Grenade>(vector3df(0, -500, 0));
		grenade.startFuse();
		weapon.setProjectileLifetime(100000);
		grenade.setThrowDistance(c.distance);
		grenade.throwAt(vector3df(1, 0, 0), vector3df(0, -500, 0), false);
		ASSERT_GT(framesToLand(grenade), 0) << c.what;
		// The frame before the landing is replayed from the kept values to know the fall's speed.
		const float fall = grenade.getVerticalSpeed();
		const physics::b2Vec2 roll = grenade.getPhysicsBody()->GetLinearVelocity();
		// The object is placed 1 unit above the ground, although its arc height may be lower.
		EXPECT_FLOAT_EQ(grenade.getPosition().Z, 1.0f) << c.what;
		EXPECT_GE(fall, 0.0f) << c.what;
		// The landing speed loses its fraction before the bounce: 1200 / 12 x 10 / 300 = 3.33
		// becomes 3 and rebounds at 1.62, while 120 gives 0.33, which becomes 0 and does not
		// rebound.
		const float whole = std::trunc(c.distance / 12.0f * 10.0f / 300.0f);
		EXPECT_NEAR(fall, whole * 0.54f, 1e-4f) << c.what;
		EXPECT_NEAR(roll.x, 6.0f * 0.54f, 1e-3f) << c.what;
		// The arc's height stays where the frame took it, under the ground: the next frame climbs by
		// the rebound's speed or, resting, stays on the ground losing the share of its roll again.
		const float landedHeight = grenade.getHeight();
		fly(grenade, 1);
		// An exact comparison works, since a whole part of 0 times 0.54 is exactly 0.
		if (fall == 0.0f)
		{
			EXPECT_NEAR(grenade.getPhysicsBody()->GetLinearVelocity().x, 6.0f * 0.54f * 0.54f, 1e-3f) << c.what;
			EXPECT_FLOAT_EQ(grenade.getPosition().Z, 1.0f) << c.what;
		}
		else
			EXPECT_NEAR(grenade.getHeight(), landedHeight + fall * kFrameMs, 1e-3f) << c.what << ": rebounds";
	}
}

// The last argument of throwAt says that the pin was held too long. The grenade then explodes
// within the call, at its starting point and without any roll.
TEST_F(ProjectileFlight, APinHeldTooLongExplodesInTheHandOnce)
{
	RecordingWeaponSounds sounds;
	// 100 units away, well inside the blast radius of 400.
	BlastProbe& near = probe(vector3df(100, -500, 0));
	Grenade& grenade = make<Grenade>(vector3df(0, -500, 50));
	grenade.startFuse();
	grenade.setThrowDistance(800);
	grenade.throwAt(vector3df(1, 0, 0), vector3df(0, -500, 50), true);

	EXPECT_TRUE(grenade.isExploded());
	EXPECT_EQ(grenade.getPosition(), vector3df(0, -500, 50));
	EXPECT_EQ(grenade.getPhysicsBody()->GetLinearVelocity().x, 0.0f);
	// Taking the rows also empties the list, so the check at the end sees only what came later.
	EXPECT_EQ(WeaponEvents::takeExplosions().size(), 1u);
	EXPECT_EQ(sounds.played(), std::vector<int>{231});
	ASSERT_EQ(near.hits.size(), 1u);
	EXPECT_EQ(near.hits[0].kind, 3);
	// The fuse runs out and it lies on the ground afterwards: nothing goes off again.
	fly(grenade, 200);
	EXPECT_TRUE(grenade.isFinished());
	EXPECT_EQ(near.hits.size(), 1u);
	EXPECT_TRUE(WeaponEvents::takeExplosions().empty());
}

TEST_F(ProjectileFlight, AGrenadeExplodesWithItsEffectWhenTheFuseRunsOut)
{
	Grenade& grenade = make<Grenade>(vector3df(0, -500, 0));
	grenade.startFuse();
	grenade.setThrowDistance(1200);
	grenade.throwAt(vector3df(1, 0, 0), vector3df(0, -500, 0), false);
	// 150 frames are exactly 3000 ms and the fuse still holds; the explosion comes on the next
	// frame, at 3020 ms. The lifetime has to be exceeded, not just reached.
	fly(grenade, 150);
	EXPECT_FALSE(grenade.isExploded()) << "3000 ms have not passed";
	fly(grenade, 1);
	EXPECT_TRUE(grenade.isExploded());
	EXPECT_TRUE(grenade.isFinished()) << "an explosion in the update raises the mark in it";
	const auto rows = WeaponEvents::takeExplosions();
	ASSERT_EQ(rows.size(), 1u);
	EXPECT_EQ(rows[0].kind, 0);
}

// A rocket that times out blasts and sounds but records no explosion row, unlike one that meets
// the ground.
TEST_F(ProjectileFlight, ARocketThatHitsNothingExplodesUnseenAfterItsLifetimeWithSoundAndOneBlast)
{
	RecordingWeaponSounds sounds;
	weapon.setProjectileLifetime(500);
	// Stands 200 units to the side of the flight line: out of the rocket's way, but within the
	// blast radius of 400.
	BlastProbe& aside = probe(vector3df(300, -300, 0));
	Rocket& rocket = make<Rocket>(vector3df(0, -500, 100));
	rocket.launch(vector3df(1, 0, 0));
	// 25 frames are exactly the 500 ms lifetime, at 12 units a frame, so the rocket is near x =
	// 300.
	fly(rocket, 25);
	EXPECT_FALSE(rocket.isExploded());
	EXPECT_FLOAT_EQ(rocket.getPosition().Z, 100.0f) << "a level launch along x keeps its height";
	EXPECT_NEAR(rocket.getPosition().X, 300.0f, 15.0f);
	fly(rocket, 1);
	EXPECT_TRUE(rocket.isExploded());
	EXPECT_TRUE(WeaponEvents::takeExplosions().empty()) << "no effect";
	EXPECT_EQ(sounds.played(), std::vector<int>{249});
	ASSERT_EQ(aside.hits.size(), 1u);
	EXPECT_GT(aside.hits[0].amount, 0);
	EXPECT_EQ(aside.hits[0].kind, 3);
	fly(rocket, 100);
	EXPECT_TRUE(rocket.isFinished());
	EXPECT_EQ(aside.hits.size(), 1u) << "a rocket never blasts twice";
	EXPECT_EQ(sounds.played(), std::vector<int>{249});
}

// The direction drops half a unit for each unit along y, so a start at height 100 reaches the
// ground 200 units on, at y = -800.
TEST_F(ProjectileFlight, ARocketFollowsItsLaunchLineIntoTheGround)
{
	Rocket& rocket = make<Rocket>(vector3df(0, -1000, 100));
	vector3df down(0, 1, -0.5f);
	down.normalize();
	rocket.launch(down);
	fly(rocket, 10);
	const vector3df at = rocket.getPosition();
	EXPECT_NEAR(at.Z, 100.0f - (at.Y + 1000.0f) * 0.5f, 1e-2f);
	int frames = 0;
	// The loop ends after 110 frames in all, or 2200 ms. That is short of the 3000 ms lifetime, so
	// an explosion here has to come from the ground.
	while (!rocket.isExploded() && frames < 100)
	{
		fly(rocket, 1);
		++frames;
	}
	ASSERT_TRUE(rocket.isExploded());
	EXPECT_NEAR(rocket.getPosition().Y, -800.0f, 15.0f) << "200 units along it meets the ground";
	EXPECT_EQ(WeaponEvents::takeExplosions().size(), 1u) << "with its effect";
}

// throwAt settles whether the target is kept: 600 units away is within a throw distance of 1000,
// while 1500 is beyond 300.
TEST_F(ProjectileFlight, AMolotovBurstsNearItsTargetOrOnTheGround)
{
	RecordingWeaponSounds sounds;
	struct SCase
	{
		vector3df target;
		std::uint32_t distance;
		bool keepsTarget;
	};
	// A target 600 away within the throw distance; one past it (dropped: the plain arc).
	for (const SCase c : {SCase{vector3df(600, -500, 0), 1000, true}, SCase{vector3df(1500, -500, 0), 300, false}})
	{
		Molotov& bottle = make<Molotov>(vector3df(0, -500, 0));
		bottle.setTargetPosition(c.target);
		bottle.setThrowDistance(c.distance);
		bottle.throwAt(vector3df(1, 0, 0), vector3df(0, -500, 0), false);
		EXPECT_EQ(bottle.hasTargetPosition(), c.keepsTarget);
		int frames = 0;
		while (!bottle.isExploded() && frames < 300)
		{
			fly(bottle, 1);
			++frames;
		}
		ASSERT_TRUE(bottle.isExploded());
		const vector3df at = bottle.getPosition();
		const float dx = at.X - c.target.X;
		// A bottle may burst close to its target or at ground level. The second bottle comes down
		// about 1200 units short of its target, so only the height can satisfy this.
		EXPECT_TRUE(std::fabs(dx) < 30.0f || at.Z <= 0.0f) << at.X << " " << at.Z;
		if (!c.keepsTarget)
		{
			EXPECT_NEAR(at.X, 300.0f, 30.0f) << "the plain arc of its throw distance, to two frames";
		}
	}
	// One sound for each bottle, so neither burst twice.
	EXPECT_EQ(sounds.played(), (std::vector<int>{247, 247}));
}

// The two bodies stand far from the flight lines and serve only as shapes to pass to onContact.
TEST_F(ProjectileFlight, ContactsExplodeRocketsAndMolotovsAndTurnGrenadesAside)
{
	RecordingWeaponSounds sounds;
	BlastProbe wall;
	physics::b2Shape* wallShape = bodyFor(wall, vector3df(0, 2000, 0));
	BlastProbe ghost;
	physics::b2Shape* sensorShape = bodyFor(ghost, vector3df(0, 2400, 0), false, true);

	Rocket& rocket = make<Rocket>(vector3df(0, -500, 100));
	rocket.launch(vector3df(1, 0, 0));
	Molotov& bottle = make<Molotov>(vector3df(0, -700, 100));
	bottle.setThrowDistance(800);
	bottle.throwAt(vector3df(1, 0, 0), vector3df(0, -700, 100), false);
	Grenade& grenade = make<Grenade>(vector3df(0, -900, 100));
	grenade.startFuse();
	grenade.setThrowDistance(800);
	grenade.throwAt(vector3df(1, 0, 0), vector3df(0, -900, 100), false);

	// The casts give the braced list a single element type, which the loop needs.
	for (Projectile* p : {static_cast<Projectile*>(&rocket), static_cast<Projectile*>(&bottle),
						  static_cast<Projectile*>(&grenade)})
	{
		p->onContact(sensorShape, vector3df(1, 0, 0));
		p->onContact(nullptr, vector3df(1, 0, 0));
		EXPECT_FALSE(p->isExploded()) << "a sensor shape is passed through";
	}
	rocket.onContact(wallShape, vector3df(1, 0, 0));
	bottle.onContact(wallShape, vector3df(1, 0, 0));
	EXPECT_TRUE(rocket.isExploded());
	EXPECT_TRUE(bottle.isExploded());
	// A contact explodes the rocket at once, but the finished mark waits for its next update. An
	// explosion inside an update, such as a fuse running out, raises the mark in that same update.
	EXPECT_FALSE(rocket.isFinished());
	fly(rocket, 1);
	EXPECT_TRUE(rocket.isFinished()) << "the mark rises on the update after the contact";
	rocket.onContact(wallShape, vector3df(1, 0, 0));
	const std::vector<int> played = sounds.played();
	// Counted rather than compared as a whole list, because the bottle has exploded too.
	EXPECT_EQ(std::count(played.begin(), played.end(), 249), 1) << "a second contact does nothing";

	// (v - n|v|) x 0.54: heading +x into a wall whose normal is +x stops it dead; (3, 4) against
	// a normal of +y goes on along x and turns back along y.
	grenade.onContact(wallShape, vector3df(1, 0, 0));
	EXPECT_NEAR(grenade.getPhysicsBody()->GetLinearVelocity().x, 0.0f, 1e-4f);
	// The first contact left no speed, so a known one is set. Its length is 5, which gives 3 x
	// 0.54 = 1.62 along x and (4 - 5) x 0.54 = -0.54 along y.
	grenade.getPhysicsBody()->SetLinearVelocity(physics::b2Vec2(3.0f, 4.0f));
	grenade.onContact(wallShape, vector3df(0, 1, 0));
	EXPECT_NEAR(grenade.getPhysicsBody()->GetLinearVelocity().x, 3.0f * 0.54f, 1e-4f);
	EXPECT_NEAR(grenade.getPhysicsBody()->GetLinearVelocity().y, (4.0f - 5.0f) * 0.54f, 1e-4f);
	EXPECT_FALSE(grenade.isExploded());
}

TEST_F(ProjectileFlight, AMolotovsSensorPassesThroughACharacterWhoseContactExplodesIt)
{
	BlastProbe walker;
	// A dynamic body, because a static one would stand still even if the bottle did push it.
	physics::b2Shape* walkerShape = bodyFor(walker, vector3df(200, -500, 0), true);
	Molotov& bottle = make<Molotov>(vector3df(0, -500, 100));
	bottle.setThrowDistance(1200);
	bottle.throwAt(vector3df(1, 0, 0), vector3df(0, -500, 100), false);
	ASSERT_NE(bottle.getPhysicsBody(), nullptr);
	EXPECT_TRUE(bottle.getPhysicsBody()->GetShapeList()->IsSensor());
	for (int frame = 0; frame < 30; ++frame)
	{
		// Only the world is stepped, without updating the bottle, to look at the physics alone. 30
		// steps of 0.02 s at speed 6 cover about 3.6 m, past the walker at 2 m.
		PhysicAttributes::world()->Step(0.02f, 10);
		const physics::b2Vec2 pushed = walkerShape->GetBody()->GetLinearVelocity();
		ASSERT_EQ(pushed.x, 0.0f) << "frame " << frame;
		ASSERT_EQ(pushed.y, 0.0f) << "frame " << frame;
	}
	EXPECT_GT(bottle.getPhysicsBody()->GetPosition().x, 2.5f) << "it flew through";
	// Passing through as a sensor does not stop a reported contact from exploding the bottle, and
	// the walker takes the damage.
	bottle.onContact(walkerShape, vector3df(1, 0, 0));
	EXPECT_TRUE(bottle.isExploded());
	ASSERT_FALSE(walker.hits.empty());
	EXPECT_EQ(walker.hits[0].kind, 4);
}

// The arc's climb is the throw distance divided by twice the speed, so a speed of 0 has to be
// caught first. The grenade gets no body and no vertical speed, and remains where it was made.
TEST_F(ProjectileFlight, ARecordThatCannotFlyIsKeptWithALogLineAndStaysPut)
{
	SProjectileRecord still = grenadeRecord();
	still.speed = 0;
	Grenade& grenade = make<Grenade>(vector3df(0, -500, 0), still);
	grenade.startFuse();
	grenade.setThrowDistance(1200);
	grenade.throwAt(vector3df(1, 0, 0), vector3df(0, -500, 0), false);
	EXPECT_EQ(grenade.getPhysicsBody(), nullptr);
	EXPECT_EQ(grenade.getVerticalSpeed(), 0.0f) << "no division by a speed of 0";
	// 151 frames are 3020 ms, one frame past the fuse.
	fly(grenade, 151);
	EXPECT_EQ(grenade.getPosition().X, 0.0f);
	EXPECT_TRUE(grenade.isExploded()) << "its fuse still runs";
}
} // namespace

namespace
{
// Direction and start point each carry a NaN. The throw replaces both, using the grenade's current
// position and its side vector, so no NaN reaches the position.
TEST_F(ProjectileFlight, ANonFiniteThrowIsLoggedAndLeavesFromWhereItIsSideways)
{
	const float nan = std::nanf("");
	// Must exist before the throw to catch its message.
	LogCapture log(lumora::ELL_ERROR);
	Grenade& grenade = make<Grenade>(vector3df(0, -500, 0));
	grenade.startFuse();
	grenade.setThrowDistance(600);
	grenade.throwAt(vector3df(nan, 0, 0), vector3df(0, nan, 0), false);
	EXPECT_TRUE(log.contains("not finite")) << log.text();
	// 10 frames at 12 units each carry it about 120 units, well past the 50 asked for below.
	fly(grenade, 10);
	const vector3df at = grenade.getPosition();
	EXPECT_TRUE(std::isfinite(at.X) && std::isfinite(at.Y) && std::isfinite(at.Z));
	EXPECT_LT(at.X, -50.0f) << "along the side vector of a model-less object, -x";
	EXPECT_FLOAT_EQ(at.Y, -500.0f);
}
} // namespace

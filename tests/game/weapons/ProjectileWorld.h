#ifndef TESTS_GAME_WEAPONS_PROJECTILEWORLD_H
#define TESTS_GAME_WEAPONS_PROJECTILEWORLD_H

#include <memory>
#include <vector>

#include "Game/Weapon/Projectile.h"
#include "Game/Weapon/ProjectileRecord.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/LevelObject.h"
#include "game/support/RecordedCalls.h"
#include "game/weapons/DamageRecorder.h"
#include "game/world/PhysicsWorldFixture.h"
#include "lumora/core/vector3d.h"

namespace physics
{
class b2Body;
class b2Shape;
} // namespace physics

//! An object that keeps the damage it takes.
class BlastProbe : public DamageRecorder<LevelObject, 0>
{
};

//! A flat walkway 8000 units square at height 0 under a Box2D world, the injected clock at
//! 10000 ms, a weapon to hold the projectiles (range 1200, lifetime 3000 ms), the stand-ins' calls
//! and the explosion rows recorded.
class ProjectileWorld : public PhysicsWorldTest
{
protected:
	static constexpr std::uint32_t kStart = 10000;
	static constexpr int kFrameMs = 20;

	void SetUp() override;
	void TearDown() override;

	//! The grenade's record: blast 100, radius 400, collision radius 10, speed 6.
	static SProjectileRecord grenadeRecord();
	//! A projectile of that class from the record at the point, held by the weapon, on the walkway.
	template <class T> T& make(const lumora::core::vector3df& at, const SProjectileRecord& record = grenadeRecord())
	{
		T* made = new T();
		start(*made, at, record);
		projectiles.emplace_back(made);
		return *made;
	}
	//! A static box body (20 units square) owned by the object at the point; the object is placed there.
	physics::b2Shape* bodyFor(LevelObject& owner, const lumora::core::vector3df& at, bool dynamic = false,
							  bool sensor = false);
	//! The last body made goes, with its record.
	void dropLastBody();
	BlastProbe& probe(const lumora::core::vector3df& at, int category = 14);
	//! Frames of kFrameMs: the clock and the world advance, then the projectile updates.
	void fly(Projectile& projectile, int frames);
	std::uint32_t now() const { return clock; }

	Weapon weapon;
	RecordedCalls calls;
	std::uint32_t clock = kStart;
	std::vector<std::unique_ptr<Projectile>> projectiles;
	std::vector<std::unique_ptr<BlastProbe>> probes;
	std::vector<physics::b2Body*> bodies;

private:
	void start(Projectile& projectile, const lumora::core::vector3df& at, const SProjectileRecord& record);
};

#endif

/*
 * Sets up and runs the small world in which the projectile tests fly: one flat walkway, a physics
 * world, a clock moved by hand and a weapon. Projectiles, probes and bodies are kept in lists that
 * TearDown empties in a fixed order. Positions are in game units, 100 to a physics metre.
 */
#include "ProjectileWorld.h"

#include <physics/Box2D.h>

#include "Game/Weapon/Explosion.h"
#include "Game/Weapon/WeaponEvents.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicsBodyData.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/os/Timer.h"

void ProjectileWorld::SetUp()
{
	NavMeshWriter writer;
	nav_fixtures::setTownKinds(writer);
	const std::int32_t a[3] = {-4000, -4000, 0}, b[3] = {4000, -4000, 0}, c[3] = {4000, 4000, 0},
					   d[3] = {-4000, 4000, 0};
	writer.addQuad(nav_fixtures::kWalkway, a, b, c, d);
	loadLevel(writer);
	lumora::os::Timer::setTime(clock);
	Explosion::clearPool();
	WeaponEvents::setRecording(true);
	// The recorded rows are shared between tests, so leftovers are taken and thrown away.
	WeaponEvents::takeExplosions();
	WeaponEvents::takeShots();
	weapon.setRange(1200);
	weapon.setProjectileLifetime(3000);
}

void ProjectileWorld::TearDown()
{
	// Projectiles go while the physics world still exists, and the base class is torn down last
	// because DestroyBody needs that world. Probes outlive the bodies whose data points to them.
	projectiles.clear();
	physics::b2World* world = PhysicAttributes::world();
	for (physics::b2Body* body : bodies)
	{
		delete static_cast<PhysicsBodyData*>(body->GetUserData());
		body->SetUserData(nullptr);
		world->DestroyBody(body);
	}
	bodies.clear();
	probes.clear();
	WeaponEvents::setRecording(false);
	Explosion::clearPool();
	PhysicsWorldTest::TearDown();
}

SProjectileRecord ProjectileWorld::grenadeRecord()
{
	SProjectileRecord record;
	record.blastDamage = 100;
	record.blastRadius = 400;
	record.collisionRadius = 10;
	record.speed = 6;
	return record;
}

void ProjectileWorld::start(Projectile& projectile, const lumora::core::vector3df& at, const SProjectileRecord& record)
{
	SLevelObjectRecord head;
	head.name = "thrown";
	head.x = at.X;
	head.y = at.Y;
	head.z = at.Z;
	projectile.initFromRecord(head, record);
	projectile.setWeapon(&weapon);
	// The ground point below the projectile, whatever its starting height. Triangle 0 is used
	// throughout, so a start needs x above y, as (0, -500) has.
	const float point[3] = {at.X, at.Y, 0.0f};
	// The walkway's first triangle holds the points with x above y.
	projectile.getPhysicAttributes()->setNavTriangle(nav_fixtures::kWalkway, 0, point);
}

physics::b2Shape* ProjectileWorld::bodyFor(LevelObject& owner, const lumora::core::vector3df& at, bool dynamic,
										   bool sensor)
{
	owner.setPosition(at);
	physics::b2BodyDef definition;
	definition.position.Set(at.X / 100.0f, at.Y / 100.0f);
	physics::b2Body* body = PhysicAttributes::world()->CreateBody(&definition);
	body->SetUserData(new PhysicsBodyData(&owner, -999999.0f, 999999.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
	physics::b2PolygonDef box;
	// SetAsBox takes half sizes: 0.1 m each way makes a box 20 units wide.
	box.SetAsBox(0.1f, 0.1f);
	box.density = 1.0f;
	box.isSensor = sensor;
	physics::b2Shape* shape = body->CreateShape(&box);
	// A body without mass is static in Box2D. The mass comes from the shape's density, so the
	// shape has to exist first.
	if (dynamic)
		body->SetMassFromShapes();
	bodies.push_back(body);
	return shape;
}

void ProjectileWorld::dropLastBody()
{
	// Needs at least one body. It leaves the list as well, so TearDown does not destroy it again.
	physics::b2Body* body = bodies.back();
	bodies.pop_back();
	delete static_cast<PhysicsBodyData*>(body->GetUserData());
	body->SetUserData(nullptr);
	PhysicAttributes::world()->DestroyBody(body);
}

BlastProbe& ProjectileWorld::probe(const lumora::core::vector3df& at, int category)
{
	// Held by pointer, so the returned reference stays valid when the list grows.
	probes.emplace_back(new BlastProbe());
	BlastProbe& made = *probes.back();
	made.setCategory(category);
	bodyFor(made, at);
	return made;
}

void ProjectileWorld::fly(Projectile& projectile, int frames)
{
	for (int i = 0; i < frames; ++i)
	{
		// Clock, world, then projectile: the update sees the new time and the position after the
		// step. The clock carries on between calls, so 150 frames and then 1 make 3020 ms. The
		// step moves all bodies, but only the given projectile is updated.
		clock += kFrameMs;
		lumora::os::Timer::setTime(clock);
		PhysicAttributes::world()->Step(static_cast<float>(kFrameMs) / 1000.0f, 10);
		projectile.updateFrame(kFrameMs);
	}
}

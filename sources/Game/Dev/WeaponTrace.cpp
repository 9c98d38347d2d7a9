/*
 * Samples the player's weapon and lock, the projectiles in the object lists and the camera shake
 * on each trace update, and takes the shots and explosions gathered since the previous one. State
 * goes through report, which writes a row only when a value changes; events go through write, so
 * two identical shots leave two rows. addTo registers the source, its first run switches recording
 * on, and forget switches it off when the trace closes.
 */
#include "Game/Dev/WeaponTrace.h"

#include <string>

#include "Game/Camera/CameraManager.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Weapon/Lock.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Projectile.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponEvents.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"

namespace weapontrace
{
std::string point(const lumora::core::vector3df& at)
{
	return WorldTrace::coordinate(at.X) + " " + WorldTrace::coordinate(at.Y) + " " + WorldTrace::coordinate(at.Z);
}

void tracePlayer(WorldTrace& trace)
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return;
	if (const WeaponInventory* inventory = player->getAmmoStore())
	{
		const Weapon* weapon = WeaponManager::getCurrentWeapon(inventory);
		// With no current weapon the type falls back to the inventory's own index, while rounds
		// and ammo both become "-".
		const int type = weapon != nullptr ? weapon->getType() : inventory->currentIndex;
		trace.report("player", "weapon", std::to_string(type));
		trace.report("player", "rounds", weapon != nullptr ? std::to_string(weapon->getRoundsInClip()) : "-");
		const int ammoType = weapon != nullptr ? weapon->getAmmoType() : -1;
		// The range test keeps the index inside the ammo array: the -1 of a missing weapon, or a
		// type at or past kAmmoCount, gives "-".
		trace.report("player", "ammo",
					 ammoType >= 0 && ammoType < WeaponInventory::kAmmoCount ? std::to_string(inventory->ammo[ammoType]) : "-");
	}
	const Lock* lock = Lock::peekInstance();
	const LevelObject* target = lock != nullptr ? lock->getTarget() : nullptr;
	trace.report("player", "lock", target == nullptr ? "-" : trace.subjectOf(*target));
}

//! The object types of the rocket, the grenade and the molotov, which their category keeps.
constexpr int kFirstProjectileType = 18;
constexpr int kLastProjectileType = 20;

void traceProjectiles(WorldTrace& trace)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	for (int list = 0; list < GameObjectManager::kListCount; ++list)
		for (LevelObject* object = objects->getFirstObject(list); object != nullptr; object = GameObjectManager::getNext(object))
		{
			const int type = object->getCategory();
			// The static_cast rests on the category alone, so an object type numbered 18 to 20
			// must be a Projectile.
			auto* projectile =
				type >= kFirstProjectileType && type <= kLastProjectileType ? static_cast<Projectile*>(object) : nullptr;
			// Held ones have no body yet: only what flies or has flown is traced.
			if (projectile == nullptr || (projectile->getPhysicsBody() == nullptr && !projectile->isExploded()))
				continue;
			const std::string subject = trace.subjectOf(*projectile);
			const lumora::core::vector3df at = projectile->getPosition();
			trace.report(subject, "type", std::to_string(type));
			trace.report(subject, "x", WorldTrace::coordinate(at.X));
			trace.report(subject, "y", WorldTrace::coordinate(at.Y));
			trace.report(subject, "z", WorldTrace::coordinate(at.Z));
			// The filter above lets an exploded projectile through even without a body, so the
			// change from 0 to 1 still reaches the trace.
			trace.report(subject, "exploded", projectile->isExploded() ? "1" : "0");
		}
}

void traceShake(WorldTrace& trace)
{
	if (const CameraManager* cameras = CameraManager::peekInstance())
		trace.report("camera", "shake", point(cameras->getLastShake()));
}

void traceEvents(WorldTrace& trace)
{
	for (const WeaponEvents::SShot& shot : WeaponEvents::takeShots())
		trace.write("shot", std::to_string(shot.weaponType), point(shot.from) + " " + point(shot.to) + " " + shot.hit);
	for (const WeaponEvents::SExplosion& explosion : WeaponEvents::takeExplosions())
		trace.write("explosion", "at", std::to_string(explosion.kind) + " " + point(explosion.position));
}
} // namespace weapontrace

void WeaponTrace::traceWeapons(WorldTrace& trace)
{
	// The source runs only while a trace file is open: from its first row on, shots are kept.
	if (!WeaponEvents::isRecording())
		WeaponEvents::setRecording(true);
	weapontrace::tracePlayer(trace);
	weapontrace::traceProjectiles(trace);
	weapontrace::traceEvents(trace);
	weapontrace::traceShake(trace);
}

void WeaponTrace::addTo(WorldTrace& trace)
{
	trace.addSource(&WeaponTrace::traceWeapons);
}

void WeaponTrace::forget()
{
	// WorldTrace::open closes first, so a new trace starts with recording off and its first update
	// turns it on again.
	WeaponEvents::setRecording(false);
}

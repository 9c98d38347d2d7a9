#ifndef TESTS_GAME_WEAPONS_WEAPONTESTWORLD_H
#define TESTS_GAME_WEAPONS_WEAPONTESTWORLD_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Camera/CameraManager.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponEvents.h"
#include "Game/Weapon/WeaponRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/WeaponTemplateWriter.h"
#include "game/weapons/DamageRecorder.h"
#include "game/weapons/RecordingWeaponSounds.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace weapontest
{
using lumora::core::vector3df;

//! A type-7 record: the level-object head, then the weapon's twenty fields in stream order.
inline std::string weaponRecordBytes(const level_object_writer::SHead& head, const SWeaponRecord& w)
{
	weapon_template_writer::SWeapon out;
	out.AmmoType = w.ammoType;
	out.AttackAngle = w.attackAngle;
	out.ClipSize = w.clipSize;
	out.SpreadAngle = w.spreadAngle;
	out.CoverAnimSet = w.coverAnimSet;
	out.Damage = w.damage;
	out.Value7 = w.recordValue7;
	out.ProjectileLifetime = w.projectileLifetime;
	out.StanceAnimSet = w.stanceAnimSet;
	out.MuzzleFlash = w.muzzleFlashModel;
	out.FixedRate = w.fixedRate;
	out.Dual = w.dual;
	out.Reserved = w.reserved;
	out.TwoHanded = w.twoHanded;
	out.StandardAnimSet = w.standardAnimSet;
	out.Pellets = w.pellets;
	out.Range = w.range;
	out.FireRate = w.fireRate;
	out.ThrowInterval = w.throwInterval;
	out.Type = w.type;
	return weapon_template_writer::weapon(head, out);
}

//! A pistol-like record of the type: exact shots (no spread), range 1000, 4 a second.
inline SWeaponRecord gun(int type)
{
	SWeaponRecord w;
	w.type = type;
	w.ammoType = 1;
	w.clipSize = 12;
	w.damage = 25;
	w.pellets = 1;
	w.range = 1000;
	w.fireRate = 4;
	w.attackAngle = 30;
	return w;
}

//! An object that writes down the damage it takes.
class Target : public DamageRecorder<LevelObject, 1>
{
};

//! A character that writes down the damage it takes.
class TargetCharacter : public DamageRecorder<Character, 1>
{
};

//! A physics world, the clock at 10000 ms, a camera manager over a camera at the origin looking
//! along +X, the weapons' sounds and shots recorded, and a holder at the origin facing +X.
class WeaponWorld : public ::testing::Test
{
protected:
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		LevelObject::resetModelTables();
		lumora::os::Timer::setTime(10000);
		camera = new lumora::scene::CCameraSceneNode(-1, vector3df(0, 0, 0), vector3df(1, 0, 0));
		CameraManager::getInstance()->camera = camera;
		WeaponEvents::setRecording(true);
		WeaponEvents::takeShots();
		holder.setCategory(8);
		holder.setPosition(vector3df(0, 0, 0));
		Weapon::setSkipNextVehicleGunFlash(false);
	}
	void TearDown() override
	{
		holder.weapon = nullptr;
		for (Weapon* w : made)
			delete w;
		WeaponEvents::setRecording(false);
		CameraManager::destroyInstance();
		camera->drop();
		FactionsManager::destroyInstance();
		Player::currentPlayer = nullptr;
		for (physics::b2Body* body : bodies)
		{
			delete static_cast<PhysicsBodyData*>(body->GetUserData());
			PhysicAttributes::world()->DestroyBody(body);
		}
		PhysicAttributes::destroyWorld();
		LevelObject::resetModelTables();
	}

	//! A weapon of the record without a model, owned by the test.
	Weapon* weaponOf(const SWeaponRecord& record)
	{
		SLevelObjectRecord head;
		head.type = 7;
		head.flags = LevelObject::kFlagEnabled | LevelObject::kFlagShown;
		auto* w = new Weapon();
		w->initFromRecord(head, record);
		made.push_back(w);
		return w;
	}
	//! The weapon in the holder's hands.
	Weapon* held(const SWeaponRecord& record)
	{
		holder.weapon = weaponOf(record);
		return holder.weapon;
	}

	//! A static box in world units (centre, half sizes) between two heights, owned by the object.
	physics::b2Body* box(const vector3df& centre, float half, LevelObject* owner, float bottom = -1000.0f,
						 float top = 1000.0f)
	{
		physics::b2BodyDef def;
		def.position.Set(centre.X / 100.0f, centre.Y / 100.0f);
		physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
		body->SetUserData(new PhysicsBodyData(owner, bottom, top, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
		physics::b2PolygonDef shape;
		shape.SetAsBox(half / 100.0f, half / 100.0f);
		body->CreateShape(&shape);
		bodies.push_back(body);
		if (owner != nullptr)
			owner->setPosition(centre);
		return body;
	}

	std::vector<WeaponEvents::SShot> shots() { return WeaponEvents::takeShots(); }

	RecordingWeaponSounds sounds;
	lumora::scene::CCameraSceneNode* camera = nullptr;
	Character holder;
	std::vector<Weapon*> made;
	std::vector<physics::b2Body*> bodies;
};

} // namespace weapontest

#endif

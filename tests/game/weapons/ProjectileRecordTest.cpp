/*
 * Builds projectiles from metatype templates, as written by the record writer, and checks what the
 * object manager's factory makes of them. Each test first registers its records under metatype
 * numbers, then calls createFromMetatype and inspects the object or the log. A record that is too
 * short gives no object, while a complete one with unusable values gives an object and a log line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Molotov.h"
#include "Game/Weapon/Rocket.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/ProjectileRecordWriter.h"
#include "game/world/GameObjectManagerFixture.h"

namespace
{
namespace prw = projectile_record_writer;
using gameobjects::head;

class ProjectileRecords : public gameobjects::ObjectsFixture
{
};

TEST_F(ProjectileRecords, TheFactoryBuildsTheThreeKindsFromTheirTemplates)
{
	prw::SProjectile rocket;
	rocket.BlastDamage = 250;
	rocket.BlastRadius = 500;
	rocket.CollisionRadius = 12;
	rocket.Speed = 15;
	// Fields left unset keep the writer's defaults, so the bottle is still expected to have radius
	// 400 and collision radius 10. The grenade below is written from defaults alone.
	prw::SProjectile bottle;
	bottle.RecordValue2 = 7;
	bottle.BlastDamage = 60;
	bottle.Speed = 5;
	ASSERT_TRUE(metatypes({{185, prw::projectile(head(18, "Rocket"), rocket)},
						   {123, prw::projectile(head(19, "Grenade"), prw::SProjectile())},
						   {158, prw::projectile(head(20, "Molotov"), bottle)}}));
	const struct
	{
		int metatype;
		// A lambda without captures converts to a plain function pointer, which lets each row
		// carry its own class check.
		bool (*isClass)(LevelObject*);
		int damage, radius, collision, speed;
	} cases[] = {
		{185, [](LevelObject* o) { return dynamic_cast<Rocket*>(o) != nullptr; }, 250, 500, 12, 15},
		{123, [](LevelObject* o) { return dynamic_cast<Grenade*>(o) != nullptr; }, 100, 400, 10, 6},
		{158, [](LevelObject* o) { return dynamic_cast<Molotov*>(o) != nullptr; }, 60, 400, 10, 5},
	};
	for (const auto& c : cases)
	{
		// The caller owns the created object.
		std::unique_ptr<LevelObject> made(manager->createFromMetatype(c.metatype));
		ASSERT_NE(made, nullptr) << c.metatype;
		EXPECT_TRUE(c.isClass(made.get())) << c.metatype;
		auto* projectile = static_cast<Projectile*>(made.get());
		EXPECT_EQ(projectile->getName(), nullptr) << "a projectile keeps no name";
		EXPECT_EQ(projectile->getBlastDamage(), c.damage) << c.metatype;
		EXPECT_EQ(projectile->getBlastRadius(), c.radius) << c.metatype;
		EXPECT_EQ(projectile->getCollisionRadius(), c.collision) << c.metatype;
		EXPECT_EQ(projectile->getFlightSpeed(), c.speed) << c.metatype;
		ASSERT_NE(projectile->getPhysicAttributes(), nullptr);
		EXPECT_EQ(projectile->getPhysicAttributes()->recordCount, 1);
		EXPECT_EQ(projectile->getPhysicsBody(), nullptr) << "no body until fired";
		EXPECT_FALSE(projectile->isExploded());
	}
}

TEST_F(ProjectileRecords, ShortRecordsAreRefusedAndRecordsThatCannotFlyAreKeptWithALogLine)
{
	const std::string whole = prw::projectile(head(19, "Grenade"), prw::SProjectile());
	prw::SProjectile still;
	still.Speed = 0;
	prw::SProjectile tiny;
	tiny.CollisionRadius = -3;
	// The first record lacks its last two bytes. The other two are complete, but one has a speed
	// of 0 and the other a negative collision radius.
	ASSERT_TRUE(metatypes({{123, whole.substr(0, whole.size() - 2)},
						   {185, prw::projectile(head(18, "Rocket"), still)},
						   {158, prw::projectile(head(20, "Molotov"), tiny)}}));
	// Starts after the templates are registered, so only messages from creating objects are
	// captured.
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_EQ(manager->createFromMetatype(123), nullptr);
	EXPECT_FALSE(log.text().empty());
	for (int metatype : {185, 158})
	{
		// Cleared for each kind, so a line logged for the one before cannot satisfy the check.
		log.clear();
		std::unique_ptr<LevelObject> kept(manager->createFromMetatype(metatype));
		ASSERT_NE(kept, nullptr) << metatype;
		EXPECT_TRUE(log.contains("projectile metatype " + std::to_string(metatype))) << log.text();
	}
}
} // namespace

#ifndef GAME_WEAPON_PROJECTILE_H
#define GAME_WEAPON_PROJECTILE_H

#include <cstdint>

#include "Game/World/LevelObject.h"
#include "lumora/core/vector3d.h"

class Character;
class Weapon;
struct SLevelObjectRecord;
struct SProjectileRecord;

namespace physics
{
class b2Shape;
} // namespace physics

//! What the rocket, the grenade and the molotov share: held by the weapon that made it until it
//! fires, then carried over the ground by a circular body while its height is computed apart,
//! ending in one explosion with its sound, effect and blast.
class Projectile : public LevelObject
{
public:
	//! The finished mark, raised on the frame after the explosion.
	static constexpr std::uint16_t kFlagFinished = 0x10;

	~Projectile() override;

	//! Takes the head's name; a non-positive speed or radius is kept with a log line and flies nowhere.
	void initFromRecord(SLevelObjectRecord& head, const SProjectileRecord& record);
	void setWeapon(Weapon* value) { weapon = value; }
	Weapon* getWeapon() const { return weapon; }
	//! The thrower: its first body record is copied, so the projectile starts with its navigation data.
	void setOwner(Character* character);
	Character* getOwner() const { return owner; }
	//! True from its explosion on (the per-frame `exploded` byte is cleared when the finished mark rises).
	bool isExploded() const { return wentOff != 0; }
	//! Fired into the world and not yet removed.
	bool isInFlight() const { return inFlight != 0; }
	bool isFinished() const { return (flags & kFlagFinished) != 0; }
	//! Sound, effect (when shown) and blast, once: a projectile that has exploded does nothing more.
	virtual void explode(bool showEffect) = 0;
	//! What the contact listener calls for a contact with another object's non-sensor shape;
	//! the normal points away from the projectile.
	virtual void onContact(physics::b2Shape* shape, const lumora::core::vector3df& normal) = 0;

	std::int32_t getBlastDamage() const { return blastDamage; }
	std::int32_t getBlastRadius() const { return blastRadius; }
	//! Physics units per second across the ground.
	std::int32_t getFlightSpeed() const { return speed; }
	std::int32_t getCollisionRadius() const { return collisionRadius; }
	physics::b2Body* getPhysicsBody() override { return body; }
	void debugDraw() override {}

protected:
	Projectile();

	//! Out of the hand into the world: the node moves to the scene root keeping where it is, turns
	//! along the direction, and the body is made, listed and set moving (none for a bad record).
	void releaseIntoWorld(float restitution, bool sensor);
	//! The explosion shared by the three: false, doing nothing, when it already went off.
	bool detonate(int sound, bool showEffect, bool fire);
	//! The ground under the point, or the no-floor sentinel when the projectile knows no triangle.
	float groundHeight(const lumora::core::vector3df& at);
	//! Steps 6 and 7 of a frame: the finished mark the frame after the explosion, then the reset.
	void endFrame();
	//! The contact a projectile reacts to: a non-sensor shape of something other than its owner.
	bool isReactiveContact(physics::b2Shape* shape) const;
	//! The body's position in world units, or the object's own without a body.
	lumora::core::vector3df flatPosition() const;
	std::uint32_t lifetime() const;
	//! Speed and radius make a body that can fly.
	bool canFly() const { return speed > 0 && collisionRadius > 0; }

	physics::b2Body* body = nullptr;
	Weapon* weapon = nullptr;
	Character* owner = nullptr;
	std::int32_t blastDamage = 0;
	std::int32_t blastRadius = 0;
	std::int32_t speed = 0;
	std::int32_t collisionRadius = 0;
	std::int32_t effectScale = 0;
	std::int32_t graceTime = 0;
	std::int32_t recordValue2 = 0;
	std::uint8_t exploded = 0;
	//! Set by the one explosion and never cleared, so nothing blasts twice.
	std::uint8_t wentOff = 0;
	std::uint8_t inFlight = 0;
	lumora::core::vector3df direction;
	lumora::core::vector3df launchPosition;
};

#endif

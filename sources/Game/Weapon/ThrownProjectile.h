#ifndef GAME_WEAPON_THROWNPROJECTILE_H
#define GAME_WEAPON_THROWNPROJECTILE_H

#include <cstdint>

#include "Game/Weapon/Projectile.h"

//! The grenade and the molotov: thrown on a ballistic arc whose height is computed beside the body.
class ThrownProjectile : public Projectile
{
public:
	//! ms squared per world unit.
	static constexpr float kGravity = 300.0f;

	//! explodeNow: the pin was held too long, it goes off in the hand.
	virtual void throwAt(const lumora::core::vector3df& throwDirection, const lumora::core::vector3df& start,
						 bool explodeNow) = 0;
	void setThrowDistance(std::uint32_t value) { throwDistance = value; }
	std::uint32_t getThrowDistance() const { return throwDistance; }
	void setTargetPosition(const lumora::core::vector3df& position);
	bool hasTargetPosition() const { return hasTarget != 0; }
	float getHeight() const { return height; }
	float getVerticalSpeed() const { return verticalSpeed; }

protected:
	ThrownProjectile();

	//! The start a throw takes: the given one, or the object's own (with a log line) when it is not finite.
	lumora::core::vector3df startOf(const lumora::core::vector3df& start) const;
	//! Steps 7 and 8 of a throw, after the release: the arc's vertical speed and the start height.
	void computeArc(const lumora::core::vector3df& start, float modelScale);
	//! The arc's step: height and vertical speed advanced by dt; answers the ground (or no floor).
	float advanceArc(int frameMs, lumora::core::vector3df& at);

	std::uint32_t throwDistance = 0;
	std::uint8_t hasTarget = 0;
	lumora::core::vector3df targetPosition;
	//! World units per ms.
	float verticalSpeed = 0.0f;
	float height = 0.0f;
	float gravity = kGravity;
};

#endif

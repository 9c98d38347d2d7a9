#ifndef GAME_WEAPON_MOLOTOV_H
#define GAME_WEAPON_MOLOTOV_H

#include "Game/Weapon/ThrownProjectile.h"

//! The fire bottle (object type 20): a sensor that bursts into a fire blast on contact, on the
//! ground or near its target.
class Molotov : public ThrownProjectile
{
public:
	static constexpr int kExplosionSound = 247;

	Molotov();
	~Molotov() override;

	void throwAt(const lumora::core::vector3df& throwDirection, const lumora::core::vector3df& start,
				 bool explodeNow) override;
	void explode(bool showEffect) override;
	void onContact(physics::b2Shape* shape, const lumora::core::vector3df& normal) override;
	void updateFrame(int frameMs) override;
};

#endif

#ifndef GAME_WEAPON_GRENADE_H
#define GAME_WEAPON_GRENADE_H

#include <cstdint>

#include "Game/Weapon/ThrownProjectile.h"

//! The hand grenade (object type 19): bounces off what it meets and explodes when its fuse runs out.
class Grenade : public ThrownProjectile
{
public:
	static constexpr int kExplosionSound = 231;
	static constexpr float kRestitution = 0.54f;

	Grenade();
	~Grenade() override;

	void throwAt(const lumora::core::vector3df& throwDirection, const lumora::core::vector3df& start,
				 bool explodeNow) override;
	//! The pin is pulled: the fuse runs from now.
	void startFuse();
	std::uint32_t getFuseStart() const { return fuseStart; }
	void explode(bool showEffect) override;
	void onContact(physics::b2Shape* shape, const lumora::core::vector3df& normal) override;
	void updateFrame(int frameMs) override;

private:
	std::uint32_t fuseStart = 0;
};

#endif

#ifndef GAME_WEAPON_ROCKET_H
#define GAME_WEAPON_ROCKET_H

#include <cstdint>

#include "Game/Weapon/Projectile.h"

//! The launcher's rocket (object type 18): flies its launch line and explodes on contact, on the
//! ground, or silently of effect when its weapon's lifetime has passed.
class Rocket : public Projectile
{
public:
	static constexpr int kExplosionSound = 249;

	Rocket();
	~Rocket() override;

	void launch(const lumora::core::vector3df& launchDirection);
	void explode(bool showEffect) override;
	void onContact(physics::b2Shape* shape, const lumora::core::vector3df& normal) override;
	void updateFrame(int frameMs) override;

private:
	std::uint32_t launchTime = 0;
};

#endif

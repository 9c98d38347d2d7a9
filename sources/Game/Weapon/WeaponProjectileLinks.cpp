// Weak bodies of the projectile calls the weapon makes, so the weapon links before the projectiles'
// own bodies arrive; any real definition replaces them at link time.
#include "Game/Kestrane/Character.h"
#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Rocket.h"
#include "Game/Weapon/ThrownProjectile.h"

__attribute__((weak)) void Rocket::launch(const lumora::core::vector3df&) {}

__attribute__((weak)) void Grenade::startFuse() {}

__attribute__((weak)) void Projectile::setOwner(Character* character)
{
	owner = character;
}

__attribute__((weak)) void ThrownProjectile::setTargetPosition(const lumora::core::vector3df& position)
{
	targetPosition = position;
	hasTarget = 1;
}

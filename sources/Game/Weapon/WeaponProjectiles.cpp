/*
 * Creates the projectiles a weapon holds ready and moves ammunition between the inventory's
 * counters and the clip. The three attach methods share one template, which differs only in
 * metatype, expected category, dummy node and whether the gun is shown. The finished projectile is
 * kept in the weapon's matching held pointer, which makes a repeated attach harmless and gives
 * releaseThrownObject its grenade. Reloading reads a counter through WeaponManager and writes the
 * remainder back the same way.
 */
#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Molotov.h"
#include "Game/Weapon/Rocket.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

namespace weaponprojectiles
{
constexpr int kRocketMetatype = 185;
constexpr int kGrenadeMetatype = 123;
constexpr int kMolotovMetatype = 158;
constexpr float kHeldScale = 0.01f;

//! The projectile of the metatype, or null (logged) when the template makes none of that kind.
template <typename T>
T* create(int metatype, int objectType, const char* what)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	LevelObject* made = objects != nullptr ? objects->createFromMetatype(metatype) : nullptr;
	// The category is checked before the static_cast, because the template decides at run time
	// which class is built; an object of another category is deleted instead of returned.
	if (made != nullptr && made->getCategory() == objectType)
		return static_cast<T*>(made);
	lumora::os::Printer::logf(lumora::ELL_WARNING, "metatype %d makes no %s: the weapon holds none", metatype, what);
	delete made;
	return nullptr;
}
} // namespace weaponprojectiles

// `held` is a reference to the weapon's own pointer, so setting it at the end records the
// projectile in the weapon. Failed attempts leave it null and can be retried.
template <typename T>
T* Weapon::attachProjectile(T*& held, WeaponInventory* inventory, int metatype, int objectType, const char* what,
							const char* dummy, bool showGun)
{
	if (held != nullptr)
		return held;
	// An empty clip blocks the attach only for an inventory with finite ammunition; a null
	// inventory is not limited.
	if (roundsInClip < 1 && inventory != nullptr && !WeaponManager::hasInfiniteAmmo(inventory))
		return nullptr;
	if (showGun)
	{
		// Done before the projectile is created, so the gun is shown even if creation then fails.
		flags |= kFlagShown;
		showModel();
	}
	T* projectile = weaponprojectiles::create<T>(metatype, objectType, what);
	if (projectile == nullptr)
		return nullptr;
	lumora::scene::ISceneNode* node = projectile->getSceneNode();
	// When the dummy node is not found the projectile is still held by the weapon, just not
	// parented to its model.
	lumora::scene::ISceneNode* hand = sceneNode != nullptr ? findModelNode(sceneNode, dummy) : nullptr;
	if (node != nullptr && hand != nullptr)
		hand->addChild(node);
	if (node != nullptr && showGun)
	{
		node->setVisible(true);
		node->setScale(lumora::core::vector3df(weaponprojectiles::kHeldScale, weaponprojectiles::kHeldScale,
											   weaponprojectiles::kHeldScale));
	}
	projectile->setWeapon(this);
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		objects->incrementTypeCount(projectile->getCategory());
	held = projectile;
	return projectile;
}

Rocket* Weapon::attachRocket(WeaponInventory* inventory)
{
	return attachProjectile(heldRocket, inventory, weaponprojectiles::kRocketMetatype, EOT_ROCKET, "rocket",
							"rocket_dummy_gun-node", false);
}

Grenade* Weapon::attachGrenade(WeaponInventory* inventory)
{
	return attachProjectile(heldGrenade, inventory, weaponprojectiles::kGrenadeMetatype, EOT_GRENADE, "grenade",
							"flash_dummy_gun-node", true);
}

Molotov* Weapon::attachMolotov(WeaponInventory* inventory)
{
	return attachProjectile(heldMolotov, inventory, weaponprojectiles::kMolotovMetatype, EOT_MOLOTOV, "molotov",
							"flash_dummy_gun-node", true);
}

bool Weapon::hasAmmoFor(const WeaponInventory* inventory) const
{
	// No inventory counts as unlimited ammunition, matching reload, which then simply fills the
	// clip.
	if (inventory == nullptr || WeaponManager::hasInfiniteAmmo(inventory))
		return true;
	return WeaponManager::getAmmo(ammoType, inventory) > 0;
}

void Weapon::reload(WeaponInventory* inventory)
{
	if (inventory == nullptr)
	{
		roundsInClip = clipSize;
		return;
	}
	const bool infinite = WeaponManager::hasInfiniteAmmo(inventory);
	int available = WeaponManager::getAmmo(ammoType, inventory);
	if (!isThrown())
	{
		if (infinite)
			roundsInClip = clipSize;
		else
		{
			// With a clip of 12, 5 rounds loaded and 4 available, room is 7, so 4 move: the clip
			// holds 9 and the counter falls to 0. Negative rounds count as 0, and an overfull clip
			// moves nothing.
			const int room = clipSize - (roundsInClip < 0 ? 0 : roundsInClip);
			int moved = available < room ? available : room;
			moved = moved < 0 ? 0 : moved;
			roundsInClip = (roundsInClip < 0 ? 0 : roundsInClip) + moved;
			available -= moved;
		}
	}
	else if (available >= 1 || infinite)
	{
		// Thrown weapons load a single round, and only into an empty clip: a counter of 3 becomes
		// 2, while a loaded clip costs nothing.
		if (roundsInClip < 1)
		{
			roundsInClip = 1;
			--available;
		}
	}
	// The counter goes back to the inventory that gave it; infinite ammunition is never spent.
	if (!infinite && ammoType >= 0 && ammoType < WeaponInventory::kAmmoCount)
		WeaponManager::setAmmo(ammoType, available, inventory);
}

void Weapon::releaseThrownObject()
{
	// Only type 12 has a fuse to start here; the held pointer is left set.
	if (type == 12 && heldGrenade != nullptr)
		heldGrenade->startFuse();
}

/*
 * Gathers shots and explosions in two static lists while recording is on, for a reader that drains
 * them with takeShots and takeExplosions. Turning recording off empties both lists.
 */
#include "Game/Weapon/WeaponEvents.h"

#include "Game/World/LevelObject.h"

bool WeaponEvents::recording = false;
std::vector<WeaponEvents::SShot> WeaponEvents::shots;
std::vector<WeaponEvents::SExplosion> WeaponEvents::explosions;

void WeaponEvents::setRecording(bool value)
{
	recording = value;
	if (!value)
	{
		shots.clear();
		explosions.clear();
	}
}

void WeaponEvents::shot(int weaponType, const lumora::core::vector3df& from, const lumora::core::vector3df& to,
						const LevelObject* hit)
{
	// Once kMaxKept rows are waiting, further ones are dropped until a take empties the list, so
	// an undrained list stays bounded.
	if (!recording || shots.size() >= kMaxKept)
		return;
	SShot row;
	row.weaponType = weaponType;
	row.from = from;
	row.to = to;
	if (hit == nullptr)
		row.hit = "-";
	else
		row.hit = hit->getName() != nullptr ? hit->getName() : "#";
	shots.push_back(row);
}

void WeaponEvents::explosion(int kind, const lumora::core::vector3df& position)
{
	if (!recording || explosions.size() >= kMaxKept)
		return;
	explosions.push_back({kind, position});
}

std::vector<WeaponEvents::SShot> WeaponEvents::takeShots()
{
	std::vector<SShot> taken;
	// Swapping with an empty vector hands the rows over without copying them and leaves the list
	// ready for new ones.
	taken.swap(shots);
	return taken;
}

std::vector<WeaponEvents::SExplosion> WeaponEvents::takeExplosions()
{
	std::vector<SExplosion> taken;
	taken.swap(explosions);
	return taken;
}

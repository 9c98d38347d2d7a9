/*
 * Carries out script commands that arm the current player, set his locked target and put a
 * character on a spot. Giving and locking go through the static current player and stop with a
 * warning when there is none. Placing works on whichever character it is handed: it looks for the
 * ground on the navigation mesh, moves and turns the character, and last brings the camera round
 * if that character is the player being followed.
 */
#include "Game/Dev/DevWeaponCommands.h"

#include <cmath>
#include <string>

#include "Game/Camera/CameraManager.h"
#include "Game/Camera/OnFootCamera.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/lumoraMath.h"
#include "lumora/core/quaternion.h"
#include "lumora/os/Printer.h"

namespace devweaponcommands
{
void warn(const std::string& line)
{
	lumora::os::Printer::log(("dev script: " + line).c_str(), lumora::ELL_WARNING);
}

//! The model's rotation that faces the compass heading (its forward axis south at 0). The scene
//! node turns the other way about z than the rotation's own angle: the turn is taken to the mirror
//! of the facing, as the character trace reads it back.
lumora::core::quaternion headingRotation(float degrees)
{
	const float radians = degrees * lumora::core::DEGTORAD;
	const lumora::core::vector3df forward(0.0f, -1.0f, 0.0f);
	// Heading 0 gives (0, -1, 0), the forward axis itself, so no turn; heading 90 gives (-1, 0,
	// 0).
	const lumora::core::vector3df to(-std::sin(radians), -std::cos(radians), 0.0f);
	lumora::core::quaternion q;
	// Near heading 180 the two directions are opposite and fix no single turning axis, so the half
	// turn about z is set directly.
	if (forward.dotProduct(to) <= -0.9999f)
		q.set(0.0f, 0.0f, 1.0f, lumora::core::HALF_TURN_COS_f32);
	else
		lumora::core::quaternion::setFromTwoDirections(q, forward, to);
	return q.normalize();
}
} // namespace devweaponcommands

void DevWeaponCommands::give(const DevScript::SCommand& command)
{
	Player* player = Player::currentPlayer;
	WeaponInventory* inventory = player != nullptr ? player->getAmmoStore() : nullptr;
	if (inventory == nullptr)
	{
		devweaponcommands::warn("give " + std::to_string(command.amount) + ": no player with an inventory");
		return;
	}
	WeaponManager::giveWeapon(command.amount, inventory, true);
	// A negative count means the line named none; 0 goes on and empties the counter.
	if (command.ammo < 0)
		return;
	const Weapon* weapon = WeaponManager::getWeapon(command.amount, inventory);
	if (weapon == nullptr || weapon->getAmmoType() < 0)
	{
		// giveWeapon has already run by now; only the counter is left alone.
		devweaponcommands::warn("give " + std::to_string(command.amount) + ": the weapon takes no ammunition");
		return;
	}
	WeaponManager::setAmmo(weapon->getAmmoType(), command.ammo, inventory);
}

void DevWeaponCommands::lock(const DevScript::SCommand& command, LevelObject* object)
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
	{
		devweaponcommands::warn("lock: no player");
		return;
	}
	// A null object is a release only when the command carries no name; with a name it means the
	// lookup found nothing, and the present lock stays.
	if (object == nullptr && !command.name.empty())
	{
		devweaponcommands::warn("lock " + command.name + ": no such object");
		return;
	}
	player->setLockedTarget(object);
}

void DevWeaponCommands::placeCharacter(const DevScript::SCommand& command, Character& character)
{
	// The current height is both the starting point for the mesh search and the fallback when no
	// triangle is found.
	float point[3] = {command.at[0], command.at[1], character.getPosition().Z};
	PhysicAttributes* attributes = character.getPhysicAttributes();
	bool onMesh = false;
	if (attributes != nullptr && attributes->recordCount > 0)
	{
		BodyRecord& record = attributes->records[0];
		float height = 0.0f;
		// planeHeight reads the record's corners, so it runs only once locate has succeeded.
		onMesh = PhysicAttributes::navMesh().locate(record, point) &&
				 NavMesh::planeHeight(record.corners, point[0], point[1], height);
		if (onMesh)
		{
			// Set before the triangle is stored, so the attributes and the character's position
			// get the same point.
			point[2] = height;
			attributes->setNavTriangle(record.navGroup, record.navTriangle, point);
		}
	}
	// Also reached when the character has no attributes or no records; it is still moved and
	// turned below.
	if (!onMesh)
		devweaponcommands::warn("place " + command.name + ": no navigation triangle under the point");
	character.setPosition(lumora::core::vector3df(point[0], point[1], point[2]));
	character.setModelRotation(devweaponcommands::headingRotation(command.heading));
	// The player's camera comes round behind him, so the stick walks him the way he now faces.
	CameraManager* cameras = CameraManager::peekInstance();
	auto* onFoot = cameras != nullptr ? dynamic_cast<OnFootCamera*>(cameras->getCurrentCamera()) : nullptr;
	if (onFoot != nullptr && &character == Player::currentPlayer && cameras->getCurrentTargetObject() == &character)
		onFoot->place(&character, Camera::EP_BEHIND);
}

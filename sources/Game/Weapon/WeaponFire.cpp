/*
 * Turns a trigger pull into its effects. Weapon::fire checks the rate gate and the clip, shows the
 * flash and picks origin and direction by weapon type; shoot then spends a round, aims each pellet
 * and passes it to the cone, the held rocket, the thrown projectile or a ray. The gate measures
 * its interval from lastShotTime, which shoot stamps at its end and fire stamps when a player's
 * clip is empty. Types 12 and 13 wait for a second delay, kept in lastThrowTime.
 */
#include <cmath>
#include <cstdlib>
#include <string>

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/ScopeFlash.h"
#include "Game/Weapon/BulletTraceManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Weapon/Grenade.h"
#include "Game/Weapon/Molotov.h"
#include "Game/Weapon/Rocket.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponEvents.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/IDevice.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"

using lumora::core::vector3df;

namespace weaponfire
{
constexpr int kMountedGunVehicle = 62;
constexpr float kVehicleGunHeight = 100.0f;
// Brings a random whole number from -100 to 100 down to the range -1 to 1.
constexpr float kSpreadStep = 0.01f;

std::uint32_t now()
{
	return lumora::os::Timer::getTime();
}

vector3df normalised(vector3df v)
{
	v.normalize();
	return v;
}

lumora::scene::ICameraSceneNode* camera()
{
	CameraManager* cameras = CameraManager::peekInstance();
	return cameras != nullptr ? cameras->getCamera() : nullptr;
}

LevelObject* ownerOf(physics::b2Shape* shape)
{
	if (shape == nullptr || shape->GetBody() == nullptr)
		return nullptr;
	// The cast is unchecked, so a body's user data must be a PhysicsBodyData or null.
	const auto* data = static_cast<const PhysicsBodyData*>(shape->GetBody()->GetUserData());
	return data != nullptr ? data->owner : nullptr;
}

//! Where a pellet aims at the holder's target: a character's vehicle, its root bone (its head in
//! cover), or any other object's position.
vector3df aimPoint(LevelObject* target)
{
	auto* character = LevelObject::isCharacterCategory(target->getCategory()) ? dynamic_cast<Character*>(target) : nullptr;
	if (character == nullptr)
		return target->getPosition();
	if (character->isSeatedInVehicle())
		return character->getVehicle()->getPosition();
	lumora::scene::ISceneNode* node =
		character->isInCover() ? character->animation.headNode : character->animation.rootBone;
	return node != nullptr ? node->getAbsolutePosition() : character->getPosition();
}

//! The end of the ray through the screen centre, or false without a scene to ask.
bool screenCentreRayEnd(vector3df& out)
{
	Application* app = Application::GetInstance();
	lumora::IDevice* d = LevelObject::device();
	auto* scenes = d != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(d->getSceneManager()) : nullptr;
	lumora::scene::CSceneCollisionManager* collisions = scenes != nullptr ? scenes->getSceneCollisionManager() : nullptr;
	lumora::scene::ICameraSceneNode* view = camera();
	if (app == nullptr || collisions == nullptr || view == nullptr)
		return false;
	int x = 0;
	int y = 0;
	app->GetScreenCenter(x, y);
	out = collisions->getRayFromScreenCoordinates(lumora::core::position2d<std::int32_t>(x, y), view).end;
	return true;
}
} // namespace weaponfire

// A firearm with fixedRate set ignores the holder's factor, and without a holder the factor is 1.
// The result is therefore finite and above 0, as gateOpen needs for its division.
float Weapon::fireFactor(const Character* holder) const
{
	if (holder == nullptr || (isFirearm() && fixedRate != 0))
		return 1.0f;
	const float factor = holder->fireRateFactor;
	// A factor of 0 (or a broken one) would make the interval infinite: the weapon's own rate holds.
	return std::isfinite(factor) && factor > 0.0f ? factor : 1.0f;
}

// The interval between shots is 1000 / (fireRate * factor) in timer units: rate 4 with factor 2
// gives 125. The usable test must come first, because initFromRecord sets it to 1 only when
// fireRate is above 0, which keeps the division sound.
bool Weapon::gateOpen(float factor, std::uint32_t at) const
{
	if (usable == 0)
		return false;
	// A thrown weapon with no projectile in hand has nothing to launch, so the gate stays shut
	// until one is attached.
	if (isThrown() && heldRocket == nullptr && heldGrenade == nullptr && heldMolotov == nullptr)
		return false;
	const float interval = 1000.0f / (static_cast<float>(fireRate) * factor);
	// The unsigned subtraction gives the right elapsed time even when the timer wraps: 5 minus
	// 4294967290 is 11.
	return static_cast<float>(at - lastShotTime) >= interval;
}

// Puts a caller's factor through the same fallbacks as fireFactor, so both judge the gate alike.
// Only the gate is asked: an empty clip does not make the answer false.
bool Weapon::canFire(float factor) const
{
	if (!std::isfinite(factor) || factor <= 0.0f || (isFirearm() && fixedRate != 0))
		factor = 1.0f;
	return gateOpen(factor, weaponfire::now());
}

// dryFirePending lets the sound play once: it is cleared here, so repeated refusals stay silent
// until it is set again.
void Weapon::refuseDry(Character* holder)
{
	if (dryFirePending == 0)
		return;
	playDryFireSound(holder);
	dryFirePending = 0;
}

bool Weapon::fire(Character* holder, int throwArgument)
{
	const float factor = fireFactor(holder);
	const std::uint32_t at = weaponfire::now();
	if (!gateOpen(factor, at))
		return false;
	// Only a holder of the player category is stopped by an empty clip; others go on to shoot.
	// Stamping lastShotTime makes the next dry attempt wait a whole firing interval too.
	if (roundsInClip < 1 && holder != nullptr && holder->isPlayerCategory())
	{
		lastShotTime = at;
		refuseDry(holder);
		return false;
	}
	const bool viaCamera = holder != nullptr && holder->isBusyExternally();
	switch (type)
	{
	case 11:
		showMuzzleFlash(flashNode, flashTimeline);
		shoot(holder, getPosition(), getDirection(), throwArgument);
		break;
	// Both guns fire on one pull, each through its own call of shoot, so a full clip loses two
	// rounds.
	case 8:
		showMuzzleFlash(flashNode, flashTimeline);
		shoot(holder, getPosition(), getDirection(), throwArgument);
		showMuzzleFlash(leftFlashNode, leftFlashTimeline);
		shoot(holder, getLeftGunPosition(), getLeftGunDirection(), throwArgument);
		break;
	case 12:
	case 13: {
		// This delay comes on top of the gate: more than throwInterval must have passed since the
		// last throw. A refusal leaves lastShotTime alone, so the next try is not held back any
		// further.
		if (at - lastThrowTime <= throwInterval)
		{
			refuseDry(holder);
			return false;
		}
		showMuzzleFlash(flashNode, flashTimeline);
		vector3df direction = holder != nullptr ? holder->getDirection() : getDirection();
		vector3df end;
		// The current player throws towards what lies at the screen centre, along the line from
		// the holder to the far end of that ray. Other holders, or a player without a scene or
		// camera, throw the way they face.
		if (isCurrentPlayer(holder) && weaponfire::screenCentreRayEnd(end))
			direction = weaponfire::normalised(end - holder->getPosition());
		shoot(holder, getPosition(), direction, throwArgument);
		lastThrowTime = at;
		return true;
	}
	// Takes a picture instead of shooting. It returns without reaching shoot, so nothing here
	// spends a round or restarts the firing interval.
	case 15:
		if (CHudManager* hud = CHudManager::getInstance())
			if (ScopeFlash* shutter = hud->getScopeOverlay())
				shutter->startFlash();
		takeSnapshot(holder);
		return true;
	default:
		// Type 5 alternates its guns through kFlagLeftNext: a right shot sets the flag and a left
		// shot clears it. Other types that reach the right-hand path set it as well, but this test
		// ignores it for them.
		if (type == 5 && (weaponFlags & kFlagLeftNext) != 0)
		{
			showMuzzleFlash(leftFlashNode, leftFlashTimeline);
			weaponFlags &= ~kFlagLeftNext;
			shoot(holder, getLeftGunPosition(), getLeftGunDirection(), throwArgument);
			break;
		}
		if (!viaCamera)
			showMuzzleFlash(flashNode, flashTimeline);
		weaponFlags |= kFlagLeftNext;
		shoot(holder, getPosition(), getDirection(), throwArgument);
		break;
	}
	return true;
}

// Fires one shot of all its pellets and spends one round for it, however many pellets there are.
// Origin and direction come by value because a vehicle or the camera may replace them on the way.
void Weapon::shoot(Character* holder, vector3df origin, vector3df direction, int throwArgument)
{
	if (holder != nullptr && holder->isSeatedInVehicle())
	{
		LevelObject* vehicle = holder->getVehicle();
		const int category = vehicle->getCategory();
		// In a vehicle of any category but 4 and 5 the shot leaves the vehicle instead of the gun.
		// Metatype 62 with both dummies fires along the line from barrel dummy to muzzle dummy;
		// otherwise the shot starts 100 units above the vehicle's position and follows its
		// direction.
		if (category != 4 && category != 5)
		{
			lumora::scene::ISceneNode* node = vehicle->getSceneNode();
			lumora::scene::ISceneNode* muzzle = node != nullptr ? findModelNode(node, "flash_dummy_gun-node") : nullptr;
			lumora::scene::ISceneNode* barrel =
				node != nullptr ? findModelNode(node, "end_barrel_gun_dummy-node") : nullptr;
			if (vehicle->getMetatypeByte() == weaponfire::kMountedGunVehicle && muzzle != nullptr && barrel != nullptr)
			{
				origin = muzzle->getAbsolutePosition();
				direction = weaponfire::normalised(origin - barrel->getAbsolutePosition());
			}
			else
			{
				origin = vehicle->getPosition() + vector3df(0.0f, 0.0f, weaponfire::kVehicleGunHeight);
				direction = vehicle->getDirection();
			}
		}
	}
	// Types 4 and 15 spend nothing. The count can step from 0 to -1 for a holder that fire lets
	// through with an empty clip, and it stays there.
	if (type != 4 && type != 15 && roundsInClip >= 0)
		--roundsInClip;

	const bool viaCamera = holder != nullptr && holder->isBusyExternally();
	lumora::scene::ICameraSceneNode* view = viaCamera ? weaponfire::camera() : nullptr;
	for (int pellet = 0; pellet < pellets; ++pellet)
	{
		vector3df aim = direction;
		if (view == nullptr)
		{
			// The holder's target takes precedence over the direction passed in, and the line is
			// drawn anew from the possibly replaced origin.
			if (holder != nullptr && holder->target != nullptr)
				aim = weaponfire::normalised(weaponfire::aimPoint(holder->target) - origin);
			const float accuracy =
				holder == nullptr ? 1.0f : holder->isInCover() ? holder->rangeFactorFar : holder->rangeFactorNear;
			// Each axis is shifted by at most spreadSine * accuracy: with 0.1 and 1, a roll of 50
			// adds 0.05. The shifted vector no longer has unit length, which is why it is
			// normalised again before shootRay multiplies it by the range.
			const float scale = weaponfire::kSpreadStep * spreadSine * accuracy;
			const int rx = std::rand() % 201 - 100;
			const int ry = std::rand() % 201 - 100;
			const int rz = std::rand() % 201 - 100;
			aim += vector3df(static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(rz)) * scale;
		}
		else
		{
			// Through the camera each pellet runs from the eye to the view's target without
			// spread. The aim keeps the length of that distance until it is normalised for the
			// ray.
			origin = view->getAbsolutePosition();
			aim = view->getTarget() - origin;
		}

		if (type == 10)
		{
			// Range, angle and damage come from the weapon the holder has in hand, with this one
			// as the fallback. The cone follows the holder's direction, so neither the target nor
			// the spread computed above affects it.
			Weapon* held = holder != nullptr && holder->getWeapon() != nullptr ? holder->getWeapon() : this;
			if (holder != nullptr)
				coneAttack(holder, holder->getPosition(), holder->getDirection(), static_cast<float>(held->range),
						   static_cast<float>(held->attackAngle), held->damagePerPellet);
		}
		else if (type == 11)
		{
			// There is a single rocket to launch, so later pellets do nothing. The pointer is
			// cleared before the launch, so the weapon no longer refers to a rocket in flight and
			// gateOpen can tell that its hand is empty.
			if (pellet == 0 && heldRocket != nullptr)
			{
				Rocket* rocket = heldRocket;
				heldRocket = nullptr;
				rocket->setOwner(holder);
				rocket->launch(aim);
			}
		}
		else if (type == 12 || type == 13)
		{
			if (pellet == 0)
				throwHeld(holder, aim, throwArgument);
		}
		else
			shootRay(holder, origin, weaponfire::normalised(aim));
	}
	lastShotTime = weaponfire::now();
	playFireSound(holder);
}

void Weapon::shootRay(Character* holder, const vector3df& origin, const vector3df& direction)
{
	vector3df hit;
	vector3df normal;
	physics::b2Shape* shape = nullptr;
	LevelObject* caster = holder != nullptr ? static_cast<LevelObject*>(holder) : this;
	// A castRay result of 0 is taken as a hit, and only then are the hit point and shape used. A
	// miss still draws a trace, kMissTraceLength long, and is recorded without an object.
	const bool struck = caster->castRay(origin, direction * static_cast<float>(range), true, true, false, &hit, &normal,
										&shape, nullptr) == 0;
	LevelObject* object = struck ? weaponfire::ownerOf(shape) : nullptr;
	const vector3df end = struck ? hit : origin + direction * kMissTraceLength;
	if (BulletTraceManager* traces = GS3DStuff::GetBulletTraceManager())
		traces->addTrace(origin, end, struck, normal);
	WeaponEvents::shot(type, origin, end, object);
	if (object == nullptr)
		return;
	// Blood needs both a character and damage that took effect, shown by a nonzero result from
	// applyDamage.
	if (object->applyDamage(damagePerPellet, 0, holder) == 0 || !LevelObject::isCharacterCategory(object->getCategory()))
		return;
	if (auto* character = dynamic_cast<Character*>(object))
		character->spawnBloodSpray(hit);
}

// Releases the held grenade for type 12 and the molotov otherwise, and does nothing with an empty
// hand. The weapon's pointer is cleared before the throw, so it cannot launch the same projectile
// twice.
void Weapon::throwHeld(Character* holder, const vector3df& direction, int throwArgument)
{
	ThrownProjectile* thrown = type == 12 ? static_cast<ThrownProjectile*>(heldGrenade)
										  : static_cast<ThrownProjectile*>(heldMolotov);
	if (thrown == nullptr)
		return;
	if (type == 12)
		heldGrenade = nullptr;
	else
		heldMolotov = nullptr;
	thrown->setThrowDistance(static_cast<std::uint32_t>(throwDistance));
	if (holder != nullptr && holder->target != nullptr)
		thrown->setTargetPosition(holder->target->getPosition());
	thrown->setOwner(holder);
	thrown->throwAt(direction, getPosition(), throwArgument != 0);
	// The current player's hand must look empty after the throw. kFlagShown is cleared along with
	// hiding the model so that flag and model agree.
	if (isCurrentPlayer(holder) && hasVisibleModel(type))
	{
		hideModel();
		flags &= static_cast<std::uint16_t>(~kFlagShown);
	}
}

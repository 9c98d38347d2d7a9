/*
 * Carries out weapon and animation commands on a character: it picks a weapon, refills it, raises
 * or lowers it, and restores the animations that fit a seat, cover or standing. Shared helpers
 * decide whether an upper-body clip really plays and whether a weapon is empty.
 */
#include "Game/Characters/Character.h"

#include "Game/Weapon/Weapon.h"

namespace charscriptactions
{
constexpr int kAimPose = 1;
constexpr int kReload = 121;
constexpr int kGrenade = 12;
constexpr int kMolotov = 13;

bool upperPlays(const CharacterAnimation& animation, int id)
{
	// A released upper slot counts as not playing, whatever id is asked for.
	return animation.upper.clip != AnimationRequest::kReleased && animation.isPlayingUpper(id);
}

//! A thrown weapon is empty once nothing is in the hand; a firearm once its clip is.
bool isEmpty(const Weapon& held)
{
	if (held.getType() == kGrenade)
		return held.getHeldGrenade() == nullptr;
	if (held.getType() == kMolotov)
		return held.getHeldMolotov() == nullptr;
	return held.isFirearm() && held.getRoundsInClip() < 1;
}
} // namespace charscriptactions

void Character::selectWeapon(int id)
{
	selectedWeapon = id;
	if (isPlayerCategory())
	{
		// The player's own selection: it takes the weapon out of its inventory.
		giveWeaponByIndex(id);
		return;
	}
	weaponIndex = id;
	// A weapon of the wanted type already in hand is not equipped again.
	if (weapon == nullptr || weaponType() != id)
		equipWeapon(id);
}

void Character::reloadOrHolster()
{
	using namespace charscriptactions;
	Weapon* held = getWeapon();
	if (held == nullptr)
		return;
	// The weapon is raised only after an attack, and not while an aim or reload clip plays.
	if (held->isFirearm() && lastAttackTime != 0 && !upperPlays(animation, kAimPose) && !upperPlays(animation, kReload))
		raiseWeapon();
	if (isEmpty(*held) && held->hasAmmoFor(getAmmoStore()))
		reload();
}

void Character::releaseTrigger()
{
	stopFiringLoop();
}

void Character::startAiming()
{
	scriptAiming = 1;
	raiseWeapon();
}

void Character::stopAiming()
{
	scriptAiming = 0;
	stopAttack(true);
}

void Character::refreshAnimationState()
{
	using namespace charscriptactions;
	// A reload playing on either layer is left undisturbed.
	if (animation.isPlaying(kReload) || upperPlays(animation, kReload))
		return;
	if (isSeatedInVehicle())
	{
		bindVehicleAnimations();
		return;
	}
	applyCoverWeaponSets();
	if (!isInCover())
		playStopAnimation();
}

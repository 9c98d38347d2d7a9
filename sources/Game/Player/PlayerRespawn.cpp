// The player's damage filter, death, the crimes of its kills and the respawn after a failure.

#include "Game/Vehicles/Vehicle.h"
#include "Game/Player/PlayerControls.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/Weapon/Explosion.h"
#include "Game/Zones/EnvZoneManager.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Player/Player.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "lumora/scene/ISceneNode.h"

namespace playerrespawn
{
constexpr int kIdleAnimation = 83;
constexpr int kUpperIdleAnimation = 91;
constexpr int kLostWeaponSlot = 4;
constexpr int kCrimeCivilianKilled = 8;
constexpr int kCrimePoliceKilled = 9;
constexpr int kCrimeVehicleHit = 1;
constexpr int kCrimePoliceVehicleHit = 2;
constexpr std::uint16_t kFlagCountsCrime = 0x80;

// Serves characters and vehicles alike: reportKill() passes the metatype of either.
bool isPoliceMetatype(int metatype)
{
	return (metatype >= 59 && metatype <= 61) || (metatype >= 90 && metatype <= 92) ||
		   (metatype >= 168 && metatype <= 171) || metatype == 190 || metatype == 191 || metatype == 196;
}

constexpr float kScopeHitShakeMs = 500.0f;

// Reads the category at once, so the source must not be null; applyDamage() checks that first.
bool isCharacterSource(const LevelObject* source)
{
	const int category = source->getCategory();
	return category == EOT_PERSON || category == EOT_NPC || category == EOT_PLAYER || category == EOT_PERSON_OTHER;
}
} // namespace playerrespawn

// The order of the tests matters. A hit from an ally ends at once, with no shake and no blink. An
// invulnerable player takes no damage either, but only after the scope has reacted, so such a hit
// can still shake it or end the aiming.
int Player::applyDamage(int amount, int kind, LevelObject* source)
{
	// A source of the player's own category skips the ally test, so its hits go on to the steps
	// below.
	if (source != nullptr && playerrespawn::isCharacterSource(source) && source->getCategory() != kPlayerCategory)
	{
		const FactionsManager* factions = FactionsManager::getInstance();
		const auto* attacker = dynamic_cast<const Character*>(source);
		if (factions != nullptr && attacker != nullptr && factions->areAllies(faction, attacker->faction))
			return 0;
	}
	CHudManager* hud = CHudManager::getInstance();
	if (currentPlayer == this && hud != nullptr && hud->isTargetingLayoutCurrent())
	{
		// A bullet shakes the scope; anything else takes the player out of it.
		if (kind == 0)
			Explosion::setShakeAmount(playerrespawn::kScopeHitShakeMs);
		else
		{
			const ScriptManager* scripts = ScriptManager::getInstance();
			// The first argument is false only while a cinematic runs; without a script manager it
			// is true.
			playercontrols::switchToOnFoot(scripts == nullptr || !scripts->isInCinematic(), false);
		}
	}
	if (invulnerable != 0)
		return 0;
	if (hud != nullptr)
		hud->blinkHealth(false);
	return Character::applyDamage(amount, kind, source);
}

// The current player loses the weapon of slot 4 first, and only then are the held weapon and its
// index read again, so that neither refers to the one just removed. The targeting layout is left
// before the base class handles the death, and the HUD is hidden last.
void Player::die(bool animated, bool dropLoot)
{
	if (currentPlayer == this)
		WeaponManager::removeWeapon(playerrespawn::kLostWeaponSlot, inventory);
	// Losing the held mounted gun leaves the fists in the hand.
	weapon = WeaponManager::getCurrentWeapon(inventory);
	// Without an inventory there is no index to read, so the old one stays.
	weaponIndex = inventory != nullptr ? inventory->currentIndex : weaponIndex;
	onEvent(0);
	stopAttackAndResetFireTime();
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr && (hud->isTargetingLayoutCurrent() || hud->isCameraTargetingLayoutCurrent()))
		playercontrols::switchToOnFoot(true, false);
	Character::die(animated, dropLoot);
	if (currentPlayer == this && hud != nullptr)
		hud->hideAll();
}

// Maps the victim to one crime number and hands it to the wanted level. An NPC gives 9 for police
// and 8 for others, a vehicle 2 for police and 1 for others.
void Player::reportKill(LevelObject* victim)
{
	// Only ambient victims count: a named one belongs to a mission, which decides for itself.
	if (victim == nullptr || (victim->getFlags() & playerrespawn::kFlagCountsCrime) == 0 || victim->getName() != nullptr)
		return;
	// -1 stands for no crime. It survives for NPCs of metatype 4 or 118 and for victims that are
	// neither an NPC nor a vehicle.
	int crime = -1;
	if (victim->getCategory() == EOT_NPC)
	{
		if (playerrespawn::isPoliceMetatype(victim->getMetatype()))
			crime = playerrespawn::kCrimePoliceKilled;
		else if (victim->getMetatype() != 4 && victim->getMetatype() != 118)
			crime = playerrespawn::kCrimeCivilianKilled;
	}
	else if (victim->isVehicle())
		crime = playerrespawn::isPoliceMetatype(victim->getMetatype()) ? playerrespawn::kCrimePoliceVehicleHit : playerrespawn::kCrimeVehicleHit;
	if (crime == -1)
		return;
	if (WantedLevelManager* wanted = WantedLevelManager::getInstance())
		wanted->addCrime(crime);
}

// Returns the nearest match, or null when there is no manager or no named respawn object in the
// inactive list. Comparing squared distances gives the same order as real ones without a square
// root; at equal distance the earlier object in the list wins.
LevelObject* Player::findRespawnPoint() const
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return nullptr;
	const lumora::core::vector3df at = getPosition();
	LevelObject* best = nullptr;
	float bestDistance = 0.0f;
	// Every named object of the list counts: an unnamed one is skipped, not the end of the search.
	for (LevelObject* object = objects->getFirstObject(GameObjectManager::kInactive); object != nullptr;
		 object = object->next)
	{
		if (object->getName() == nullptr || object->getMetatype() != kRespawnMetatype)
			continue;
		const float distance = object->getPosition().getDistanceFromSQ(at);
		// The null test lets the first match in, since no distance could be below the starting 0.
		if (best == nullptr || distance < bestDistance)
		{
			best = object;
			bestDistance = distance;
		}
	}
	return best;
}

// Resets behaviour, wanted level and health first, then takes the player out of any vehicle, and
// only after that moves him to the respawn point. The control layout is settled at the very end.
void Player::respawn()
{
	Character::onActivate();
	if (stateMachine != nullptr)
		stateMachine->SetRootState(BehaviorManager::getNamedBehavior(ENB_PLAYER));
	playAnimation(playerrespawn::kIdleAnimation, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
	playAnimation(playerrespawn::kUpperIdleAnimation, 1.0f, 0, 0, 0);
	queuedReactionId = -1;

	flags = 0;
	scriptFlag = 0;
	// Also tells an NPC this player was aiming at that the aim is gone, and takes the lock marker
	// off if this is the current player.
	releaseTarget();
	canReact = 0;

	if (WantedLevelManager* wanted = WantedLevelManager::peekInstance())
		wanted->setLevel(0);
	// Assigned directly: addHealth() would blink the health display too.
	health = maxHealth;
	resetModelPose();

	CHudManager* hud = CHudManager::getInstance();
	if (LevelObject* ride = getVehicle())
	{
		playercontrols::switchToPlayer(true);
		if (hud != nullptr)
			if (MiniMap* map = hud->getMiniMap())
				map->setReferenceObject(this);
		// A passenger must not clear the seat of somebody else, so the driver is removed only if
		// it is this player. `ride` was read beforehand and still names the vehicle here.
		if (auto* driven = dynamic_cast<Vehicle*>(ride); driven != nullptr && driven->getDriver() == this)
			driven->setDriver(nullptr);
		setVehicle(nullptr);
		currentVehicle = nullptr;
		playerVehicle = nullptr;
		forward = lumora::core::vector3df(0.0f, 1.0f, 0.0f);
		playAnimation(playerrespawn::kIdleAnimation, 1.0f, 0, 0, AnimationRequest::kDefaultBlendMs);
		restoreCollisionFilter();
		if (EnvZoneManager* zones = EnvZoneManager::getInstance())
			zones->restartAmbientSound();
	}
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->stopRadio();

	// With no respawn point found, the player comes back where he fell.
	if (LevelObject* point = findRespawnPoint())
		placeAtObject(point);

	if (Weapon* held = getWeapon())
		held->showModel();
	playercontrols::unlockInput();
	missionSnapshot[1] = missionSnapshot[0];
	coverWanted = 1;
	if (fireEffectNode != nullptr)
		fireEffectNode->setVisible(false);
	if (hud != nullptr)
		hud->enableTouchZone();
	playercontrols::setCameraRoll(0.0f);

	if (hud != nullptr)
	{
		// The layout is asked for now, after the vehicle branch may have switched the controls.
		// Here the switch from a car or helicopter layout isn't animated, unlike the one above.
		if (hud->isCarLayoutCurrent() || hud->isHelicopterLayoutCurrent())
			playercontrols::switchToPlayer(false);
		else if (hud->isTargetingLayoutCurrent() || hud->isCameraTargetingLayoutCurrent())
			playercontrols::switchToOnFoot(false, true);
	}
}

// What an NPC does when it is hurt, aimed at or killed, and whose turn it is to attack the player.

#include <utility>

#include "Game/AI/WantedLevelManager.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Events/GameEvent.h"
#include "Game/Weapon/Lock.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/Collectible.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"

NPC* NPC::attackerToken = nullptr;
std::int32_t NPC::attackerTokenTime = 0;

namespace
{
constexpr int kNpcCollapseAnimation = 72;

std::int32_t npcNow()
{
	return static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

bool npcIsPlayersCharacter(const LevelObject* object)
{
	return object != nullptr && object == Character::playerCharacter();
}

//! Weapon types 1 and 2 strike.
bool npcIsMeleeType(int type)
{
	return type == 1 || type == 2;
}

bool npcAllied(int a, int b)
{
	FactionsManager* factions = FactionsManager::getInstance();
	return factions != nullptr && factions->areAllies(a, b);
}
} // namespace

void NPC::reportCrime(int kind)
{
	WantedLevelManager::getInstance()->addCrime(kind);
}

int NPC::applyDamage(int amount, int kind, LevelObject* source)
{
	const auto* attacker = dynamic_cast<const Character*>(source);
	if (attacker != nullptr && npcAllied(faction, attacker->faction))
		return 0;
	const int result = Character::applyDamage(amount, kind, source);
	// Named NPCs belong to missions: hurting them is no crime.
	if (getName() == nullptr && npcIsPlayersCharacter(source))
	{
		const bool police = isPoliceFast(this);
		if (health <= 0)
		{
			if (police)
				reportCrime(kCrimeKillPolice);
			else if (!isObjectInSetD(this))
				reportCrime(kCrimeKillCivilian);
		}
		else if (police)
			reportCrime(kCrimeHurtPolice);
	}
	if (source != nullptr)
	{
		target = source;
		if (!isObjectInSetD(this))
			EventDispatcher::getInstance()->sendEvent(AlertEvent(this));
	}
	return result;
}

void NPC::onAimedAt(bool aimed, Character* aimer)
{
	if (!aimed)
	{
		aimedBy = nullptr;
		return;
	}
	if (aimer == nullptr || npcIsMeleeType(aimer->weaponType()))
		return;
	if (npcIsPlayersCharacter(aimer) && isPoliceFast(this))
		reportCrime(kCrimeAimAtPolice);
	if (aimedBy == nullptr)
		playSoundEffect(kVoiceAimedAt);
	aimedBy = aimer;
}

bool NPC::takeAttackerToken(bool refresh)
{
	const std::int32_t now = npcNow();
	if (attackerToken == this)
	{
		if (refresh)
		{
			attackerTokenTime = now;
			return true;
		}
		if (now < attackerTokenTime + kTokenHoldMs)
			return true;
		attackerToken = nullptr;
		return false;
	}
	const LevelObject* player = playerCharacter();
	const NPC* holder = attackerToken;
	bool take = holder == nullptr;
	if (!take)
	{
		take = holder->downTime != 0 || holder->dying != 0 || (holder->getFlags() & kFlagShown) == 0 ||
			   const_cast<NPC*>(holder)->isDead() || holder->target != player;
	}
	if (!take && player != nullptr)
		take = holder->squaredDistanceTo(player) > squaredDistanceTo(player);
	if (!take)
		return false;
	attackerToken = this;
	attackerTokenTime = now;
	return true;
}

bool NPC::mayAttack()
{
	if (target == nullptr || target != playerCharacter())
		return true;
	return takeAttackerToken(comboActive != 0);
}

bool NPC::isTargetable()
{
	if (isDead())
		return false;
	if (!isObjectInSetD(this) && animation.isPlaying(kNpcCollapseAnimation))
		return false;
	return (getFlags() & kFlagDamageable) != 0;
}

void NPC::setMissionMarker(bool on)
{
	MiniMap* map = CHudManager::currentMiniMap();
	if (on)
	{
		npcFlags |= kMissionMarker;
		LevelObject::flags |= kFlagDamageable;
		if (map != nullptr)
			map->addBlip(this);
		setHighlight(0);
		return;
	}
	npcFlags &= ~kMissionMarker;
	if (map != nullptr)
		map->removeBlip(this);
	setHighlight(-1);
}

void NPC::equipCarriedWeapon()
{
	discardWeapon(weapon);
	weapon = WeaponManager::createWeapon(weaponIndex);
	lumora::scene::ISceneNode* rightGun = nullptr;
	lumora::scene::ISceneNode* leftGun = nullptr;
	if (weapon != nullptr && weapon->getType() != 1)
	{
		rightGun = weapon->getSceneNode();
		leftGun = weapon->isDualWield() ? weapon->getLeftGunNode() : nullptr;
	}
	const std::pair<lumora::scene::ISceneNode*, lumora::scene::ISceneNode*> hands[] = {{rightHandWeaponNode, rightGun},
																					   {leftHandWeaponNode, leftGun}};
	for (const auto& [hand, gun] : hands)
	{
		if (hand == nullptr)
			continue;
		// The gun may hang there already: kept across the emptying.
		if (gun != nullptr)
			gun->grab();
		hand->removeAll();
		if (gun == nullptr)
			continue;
		hand->addChild(gun);
		hand->setVisible(true);
		gun->setVisible(true);
		gun->drop();
	}
	applyCoverWeaponSets();
}

int NPC::moneyPickupMetatype()
{
	// The story's own characters keep their money.
	if (moneyCarried < 1 || StoryManager::getInstance()->isRegisteredObject(this))
		return -1;
	return isUnderLastHitVehicle() ? kMoneyPickupUnderVehicle : kMoneyPickup;
}

void NPC::dropCarriedWeapon()
{
	// The story's own characters keep their weapon.
	if (weapon == nullptr || (weapon->getFlags() & kFlagDropsAsPickup) == 0 ||
		StoryManager::getInstance()->isRegisteredObject(this))
		return;
	Collectible::dropPickup(weapon->getMetatype(), getPosition(), 0, true);
	discardWeapon(weapon);
	weapon = nullptr;
}

void NPC::die(bool animated, bool dropLoot)
{
	Character::die(animated, dropLoot);
	if ((npcFlags & kMissionMarker) != 0)
	{
		setMissionMarker(false);
		ScriptManager::getInstance()->decrementCounter64();
	}
	if (!isObjectInSetD(this))
		equipCarriedWeapon();
	if (!dropLoot)
		return;
	dropCarriedWeapon();
	const int money = moneyPickupMetatype();
	if (money >= 0)
		Collectible::dropPickup(money, getPosition(), moneyCarried, true);
}

void NPC::clearTargetsOnMe(bool players)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	Lock* lock = Lock::getInstance();
	for (LevelObject* object = objects->getFirstObject(GameObjectManager::kActive); object != nullptr;
		 object = object->next)
	{
		// Plain objects may carry a character's category until their classes exist.
		auto* character = dynamic_cast<Character*>(object);
		if (character == nullptr)
			continue;
		const int category = object->getCategory();
		if (category == kObjectType && character->target == this)
			character->target = nullptr;
		else if (players && category == kPlayerCategory && character->target == this)
		{
			character->target = nullptr;
			// Only a lock on this NPC goes: the player keeps a lock on anyone else.
			if (lock != nullptr && lock->getTarget() == this)
				lock->clearTarget();
		}
	}
}

void NPC::clearPlayerTargetOnMe()
{
	Player* player = Player::currentPlayer;
	if (player == nullptr || player->getTarget() != this)
		return;
	player->setTarget(nullptr);
	Lock* lock = Lock::getInstance();
	if (lock != nullptr && lock->getTarget() == this)
		lock->clearTarget();
}

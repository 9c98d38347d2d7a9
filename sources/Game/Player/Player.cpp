/*
 * Creates, dresses and switches player characters, and replaces the character operations that work
 * differently for a player. A loaded player passes through the constructor, readRecord, which only
 * fills recordValues, and initFromData, which applies them; setUp then makes it current and main.
 * The static currentPlayer is the shared state: makeCurrent moves it and turns the previous player
 * into an AI character, while spawning, despawning and the HUD's weapon display depend on it.
 * Weapons belong to the player's inventory, and the weapon pointer only refers to the one in hand.
 */
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"

#include <cmath>
#include <string>

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Weapon/Lock.h"
#include "Game/AI/NPC.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Player/PlayerControls.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Game/World/ServicePoint.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "IO/Audio/SoundManager.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"
#include <physics/Box2D.h>

Player* Player::currentPlayer = nullptr;
Player* Player::mainPlayer = nullptr;

namespace playerobject
{
constexpr std::uint16_t kPlayerObjectFlags = 3;
constexpr std::uint32_t kPlayerStateLowByte = 1;
constexpr int kIdleBlendMs = 125;
constexpr int kAnimationIdle = 83;
constexpr int kAnimationUpper = 91;
constexpr const char* kPlayerSoundRow = "PlayerVelko";

//! A value outside [low, high) becomes the default, with a line naming the record.
std::int32_t checkedPlayerValue(const ObjectRecordReader& reader, const char* what, std::int32_t value,
								std::int32_t low, std::int32_t high, std::int32_t fallback)
{
	// The upper bound is exclusive, so a table of 0 entries sends every value to the fallback. The
	// fallback itself is not checked, which lets callers pass -1 for none.
	if (value >= low && value < high)
		return value;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: entry %d: player %s %d is outside its table of %d; %d is used",
							  reader.getFile(), reader.getEntry(), what, value, high, fallback);
	return fallback;
}

//! A mission runs: the outfit change leaves the story scripts alone.
bool missionRunning()
{
	StoryManager* story = StoryManager::peekInstance();
	return story != nullptr && story->getMissionManager().getState() == EMS_RUNNING;
}

void setRoot(HierarchicalStateMachine* machine, E_NAMED_BEHAVIOR which)
{
	if (machine != nullptr)
		machine->SetRootState(BehaviorManager::getNamedBehavior(which));
}

//! The minimap follows the player in control.
void followOnMinimap(LevelObject* player)
{
	if (CHudManager* hud = CHudManager::getInstance())
		if (MiniMap* map = hud->getMiniMap())
			map->setReferenceObject(player);
}
} // namespace playerobject

Player::Player()
{
	inventory = WeaponManager::createInventory();
	// Each construction claims the global, so the last player built is current. Unlike
	// makeCurrent, this does not turn an earlier player into an AI character.
	currentPlayer = this;
	// The first player takes control without being made current.
	playerobject::followOnMinimap(this);
	// Only the low byte is replaced: flags of 0x12345678 would become 0x12345601.
	flags = (flags & ~0xFFu) | playerobject::kPlayerStateLowByte;
	setCategory(kPlayerCategory);
	auto* attributes = new PhysicAttributes();
	attributes->create(1, nullptr, true);
	setPhysicAttributes(attributes);
	target = nullptr;
	targetLocked = 0;
	// The lock is shared through getInstance(), so a target left in it from before would otherwise
	// carry over to the new player.
	if (Lock* lock = Lock::getInstance())
		if (lock->getTarget() != nullptr)
			lock->clearTarget();
	ensureBody();
	lastUpdateTime = lumora::os::Timer::getRealTime();
	maxHealth = kStartHealth;
	health = kStartHealth;
	setFlags(playerobject::kPlayerObjectFlags);
	setMetatype(kPlayerMetatype);
	LevelObject::setCategoryOf(kPlayerMetatype, static_cast<std::uint8_t>(kPlayerCategory));
	coverWanted = 1;
	playerobject::setRoot(stateMachine, ENB_PLAYER);
	faction = 0;
	weaponIndex = WeaponInventory::kFistIndex;
	weapon = WeaponManager::getCurrentWeapon(inventory);
	sfxRow = CharacterSFXManager::getInstance()->findCharacter(playerobject::kPlayerSoundRow);
}

// Does nothing once a disc exists or while there is no physics world. The constructor,
// initFromData and makeCurrent can therefore each call it, and the first call that finds a world
// makes the disc.
void Player::ensureBody()
{
	if (body != nullptr || PhysicAttributes::world() == nullptr)
		return;
	createBody();
	if (body == nullptr)
		return;
	// The mass data carries mass, centre and inertia together, so the last two are copied from the
	// body and only the mass is changed.
	physics::b2MassData mass;
	mass.mass = kBodyMass;
	mass.center = body->GetLocalCenter();
	mass.I = body->GetInertia();
	body->SetMass(&mass);
}

Player::~Player()
{
	if (currentPlayer == this)
		currentPlayer = nullptr;
	if (mainPlayer == this)
		mainPlayer = nullptr;
	// The inventory owns the weapon in hand, so this pointer is dropped before the inventory is
	// destroyed.
	weapon = nullptr;
	WeaponManager::destroy(inventory);
	inventory = nullptr;
	// Only a spare outfit's node is released here. The worn one is also sceneNode, and both tests
	// keep it out of this loop, even when the two outfits share one node.
	for (int index = 0; index < kOutfitCount; ++index)
		if (index != outfitIndex && outfitNodes[index] != nullptr && outfitNodes[index] != sceneNode)
		{
			outfitNodes[index]->remove();
			outfitNodes[index]->drop();
			outfitNodes[index] = nullptr;
		}
	// The character keeps the player's disc across deaths: it goes with the player.
	if (body != nullptr && PhysicAttributes::world() != nullptr)
	{
		// DestroyBody does not free user data, so the record is deleted first, while the body can
		// still be asked for it.
		delete static_cast<PhysicsBodyData*>(body->GetUserData());
		body->SetUserData(nullptr);
		PhysicAttributes::world()->DestroyBody(body);
	}
	body = nullptr;
	setPhysicAttributes(nullptr);
}

bool Player::readRecord(ObjectRecordReader& reader)
{
	std::int32_t values[8] = {};
	// Values 1, 3 and 6 are kept; the other five are read so that the fields after them start at
	// the right place.
	for (std::int32_t& value : values)
		reader.readInt32(value);
	float rangeFar = 1.0f;
	float rangeNear = 1.0f;
	std::int32_t stanceValue = 0;
	std::int32_t soundRow = -1;
	reader.readFloat(rangeFar);
	reader.readInt32(stanceValue);
	reader.readFloat(rangeNear);
	reader.readInt32(soundRow);
	// One test covers all the reads above. On failure recordValues keeps its former contents, as
	// it is assigned only at the end.
	if (reader.failed())
		return false;

	SRecordValues read;
	const int sets = AnimationManager::getInstance()->getSetCount();
	read.animationSet = playerobject::checkedPlayerValue(reader, "animation set", values[1], 0, sets, 0);
	const BehaviorManager* behaviours = BehaviorManager::getInstance();
	const int behaviourCount = behaviours != nullptr ? behaviours->getCount() : 0;
	read.behaviour = values[3];
	// Without a BehaviorManager the upper bound is unknown, so any number from 0 up is accepted.
	// With a manager of 10 behaviours, 9 passes and 10 becomes -1 with a log line.
	if (read.behaviour < 0 || (behaviours != nullptr && read.behaviour >= behaviourCount))
		read.behaviour = playerobject::checkedPlayerValue(reader, "behaviour", read.behaviour, 0, behaviourCount, -1);
	read.spawnValue = values[6];
	// An infinite or NaN factor becomes 1 without a log line.
	read.rangeFar = std::isfinite(rangeFar) ? rangeFar : 1.0f;
	read.rangeNear = std::isfinite(rangeNear) ? rangeNear : 1.0f;
	read.stance = stanceValue;
	const int soundCount = CharacterSFXManager::getInstance()->getCharacterCount();
	// -1 is a valid entry meaning no sound row, so it skips the check and its warning.
	read.soundRow = soundRow == -1 ? -1 : playerobject::checkedPlayerValue(reader, "sound row", soundRow, 0, soundCount, -1);
	recordValues = read;
	return true;
}

void Player::initFromData(SLevelObjectRecord& record)
{
	// These two are in place before the base initialisation runs; the category, animation set and
	// range factors follow it, so they hold over whatever it leaves there.
	behaviourId = recordValues.behaviour;
	stance = recordValues.stance;
	Character::initFromData(record);
	setCategory(kPlayerCategory);
	animation.setIndex = recordValues.animationSet;
	rangeFactorNear = recordValues.rangeNear;
	rangeFactorFar = recordValues.rangeFar;
	// outfitIndex starts at -1, so for a new player this is a real switch and records sceneNode as
	// outfit 0's node.
	setOutfit(0, false);
	if (sceneNode != nullptr)
	{
		// setOutfit binds the animation set only when it swaps nodes, which a first dressing does
		// not do.
		bindAnimationSet(animation, sceneNode, true);
		AnimationManager::getInstance()->applyCharacterSets(animation.table, animation.setIndex);
	}
	sfxRow = recordValues.soundRow;
	onActivate();
	// A player read before the physics world was made gets its disc now.
	ensureBody();
	spawnValue = recordValues.spawnValue;
	// Holds until makeCurrent, which gives the current player limited ammunition.
	WeaponManager::setInfiniteAmmo(inventory, true);
}

void Player::setUp()
{
	// The last player built is current already; the loader's step still wants the whole switch.
	if (currentPlayer == this)
		currentPlayer = nullptr;
	// With the global cleared, makeCurrent sees no previous player and does not demote this one.
	makeCurrent();
	mainPlayer = this;
}

// Control passes in two halves: the previous player is stopped, listed as active, taken out of its
// vehicle and given an AI behaviour; then this one takes the global, is dressed and bound to the
// controls. A player already current only gets its root state set again.
void Player::makeCurrent()
{
	if (currentPlayer == this)
	{
		playerobject::setRoot(stateMachine, ENB_PLAYER);
		return;
	}
	if (Player* previous = currentPlayer)
	{
		// Must come before the vehicle exit, because onEvent passes the code on to the vehicle
		// only while the player is seated.
		previous->onEvent(0);
		if (GameObjectManager* objects = GameObjectManager::getInstance())
			objects->addObject(previous, GameObjectManager::kActive);
		if (LevelObject* ride = previous->getVehicle())
		{
			// Read before the exit and applied after it, so the player ends at the vehicle's
			// position wherever the exit put it.
			const lumora::core::vector3df at = ride->getPosition();
			previous->finishExitVehicle(true);
			previous->setPosition(at);
		}
		previous->coverWanted = 0;
		previous->aiFlags &= ~kAiAttackAssigned;
		previous->provoked = 0;
		previous->canReact = 0;
		previous->queuedReactionId = -1;
		playerobject::setRoot(previous->stateMachine, ENB_AGGRESSIVE_NO_PATH);
		WeaponManager::setInfiniteAmmo(previous->inventory, true);
	}
	currentPlayer = this;
	onActivate();
	ensureBody();
	playerobject::setRoot(stateMachine, ENB_PLAYER);
	// setOutfit ignores the index already worn. Setting -1 forces the full switch, so a player
	// last seen in outfit 1 also comes back in outfit 0, with no old scripts to stop.
	outfitIndex = -1;
	setOutfit(0, false);
	// A seated player keeps its pose and vehicle controls.
	if (getVehicle() == nullptr)
	{
		resetModelPose();
		playercontrols::switchToPlayer(false);
		playIdlePair(playerobject::kIdleBlendMs);
	}
	coverWanted = 1;
	// The reverse of what the previous player got above: the current player is kept out of the
	// object manager's lists.
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		objects->takeOutOfLists(this);
	playercontrols::bindPlayer(this);
	playerobject::followOnMinimap(this);
	WeaponManager::setInfiniteAmmo(inventory, false);
}

void Player::deleteCurrentPlayer()
{
	// Both globals are cleared before the delete, so code run by the destructor cannot reach the
	// dying player through them.
	Player* player = currentPlayer;
	currentPlayer = nullptr;
	mainPlayer = nullptr;
	delete player;
}

void Player::setOutfit(int index, bool saveAfter)
{
	if (index < 0 || index >= kOutfitCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "player: outfit %d is outside 0-1; outfit %d stays", index,
								  outfitIndex);
		return;
	}
	if (index == outfitIndex)
		return;
	const int previous = outfitIndex;
	// The outfit owns the story scripts that run for the player: the old one's stop, the new one's
	// go on (from none as well, so a player made current resumes outfit 0's). A running mission
	// keeps its scripts as they are.
	ScriptManager* scripts = ScriptManager::getInstance();
	if (scripts != nullptr && !playerobject::missionRunning())
	{
		if (previous != -1)
			scripts->stopScriptsOfOwner(nullptr, previous, -1);
		// Set before the scripts resume, so that a script asking for the outfit gets the new one.
		// The assignment after this block covers the case where it is skipped.
		outfitIndex = index;
		scripts->resumeWaitingScripts();
	}
	outfitIndex = index;

	lumora::core::vector3df at;
	lumora::core::quaternion rotation;
	if (sceneNode != nullptr)
	{
		// Taken from the old node before any swap, so the new model appears in the same place and
		// facing the same way.
		at = sceneNode->getPosition();
		rotation = sceneNode->getRotation();
	}
	if (WantedLevelManager* wanted = WantedLevelManager::peekInstance())
		wanted->clear();
	// An outfit worn for the first time without a node of its own adopts the one in use, and the
	// two outfits may then share it.
	if (outfitNodes[index] == nullptr)
		outfitNodes[index] = sceneNode;
	else if (outfitNodes[index] != sceneNode)
	{
		if (sceneNode != nullptr)
			sceneNode->setVisible(false);
		sceneNode = outfitNodes[index];
		if (sceneNode != nullptr)
			bindAnimationSet(animation, sceneNode, true);
	}
	if (sceneNode != nullptr)
	{
		sceneNode->setRotation(rotation);
		sceneNode->setPosition(at);
		// A hidden player stays hidden through a change of outfit.
		sceneNode->setVisible((flags & kFlagHidden) == 0);
	}
	// The body's record is made fresh for this character, whichever model it now wears; it is
	// rewritten in place, as contacts may still point at it.
	if (body != nullptr)
	{
		const PhysicsBodyData fresh(this, 0.0f, 0.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f);
		if (auto* record = static_cast<PhysicsBodyData*>(body->GetUserData()))
			*record = fresh;
		else
			body->SetUserData(new PhysicsBodyData(fresh));
	}
	playAnimation(playerobject::kAnimationIdle, 1.0f, 0, 0, playerobject::kIdleBlendMs);
	restoreCollisionFilter();
	Map::getInstance()->setMapImage(index == 1 ? Map::kPrisonMap : Map::kCityMap);
	// Coming from -1 is a player being set up rather than changing clothes, so nothing is saved
	// even when saveAfter is true.
	if (saveAfter && previous != -1)
		Persistence().save();
}

// ---- character operations ----

void Player::spawn()
{
	// The current player is left out of spawning, and of despawning below.
	if (currentPlayer == this)
		return;
	restoreCollisionFilter();
	Character::spawn();
	show(true);
}

void Player::despawn()
{
	if (!isEnabled() || currentPlayer == this)
		return;
	// Leaves the vehicle before hiding, so that a despawned player is not left sitting in it.
	if (getVehicle() != nullptr)
		finishExitVehicle(false);
	hide();
	Character::despawn();
	giveWeaponByIndex(WeaponInventory::kFistIndex);
}

bool Player::isBusyExternally()
{
	const CHudManager* hud = CHudManager::getInstance();
	return hud != nullptr && (hud->isTargetingLayoutCurrent() || hud->isCameraTargetingLayoutCurrent());
}

void Player::stopAttackAndResetFireTime()
{
	releaseTarget();
	Character::stopAttackAndResetFireTime();
}

void Player::onEvent(int code)
{
	stickFull = 0;
	attackRequested = 0;
	firePending = 0;
	throwPending = 0;
	coverShotPending = 0;
	fireHeld = 0;
	// Cover skips only the character's own handling; the input flags above are cleared and the
	// disc below is stopped either way.
	if (!isInCover())
		Character::onEvent(code);
	if (isSeated())
		getVehicle()->onEvent(code);
	if (body != nullptr)
	{
		body->SetLinearVelocity(physics::b2Vec2(0.0f, 0.0f));
		body->SetAngularVelocity(0.0f);
	}
}

LevelObject* Player::getVehicle() const
{
	return Character::getVehicle();
}

void Player::show(bool /*now*/)
{
	flags &= ~kFlagHidden;
	setModelVisible(true);
}

void Player::hide()
{
	flags |= kFlagHidden;
	setModelVisible(false);
}

Weapon* Player::getWeapon()
{
	return WeaponManager::getCurrentWeapon(inventory);
}

WeaponInventory* Player::getAmmoStore()
{
	return inventory;
}

int Player::absorbByArmour(int amount)
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->blinkArmour(false);
	return Character::absorbByArmour(amount);
}

void Player::debugDraw()
{
	Character::debugDraw();
	if (!debugTestRay)
		return;
	const lumora::core::vector3df from = getPosition() + lumora::core::vector3df(0.0f, 0.0f, 50.0f);
	lumora::core::vector3df facing = forward;
	// The ray is kept level. A facing straight up or down has no length left after this and draws
	// nothing; facing (0, 1, 0) at the origin draws from (0, 0, 50) to (0, 2000, 50).
	facing.Z = 0.0f;
	if (facing.getLengthSQ() <= 0.0f)
		return;
	facing.normalize();
	const lumora::core::vector3df to = from + facing * 2000.0f;
	GS3DStuff::DebugDrawLine(from, to, 0xFFFFFF00u);
}

void Player::equipPickupClassWeapon()
{
	giveWeaponByIndex(WeaponManager::getMeleeWeaponIndex(getInventory()));
}

void Player::equipBestWeapon()
{
	giveWeaponByIndex(WeaponManager::getBestWeaponIndex(getInventory()));
}

void Player::giveWeaponByIndex(int inventoryIndex)
{
	Weapon* chosen = WeaponManager::getWeapon(inventoryIndex, inventory);
	// A missing or locked weapon changes nothing: the one in hand stays.
	if (chosen == nullptr || chosen->isLocked())
		return;
	WeaponManager::selectWeapon(this, inventoryIndex, inventory);
	weapon = chosen;
	weaponIndex = inventoryIndex;
	if (currentPlayer == this)
		if (CHudManager* hud = CHudManager::getInstance())
			hud->setSelectedWeapon(weapon);
	// The character's own version would hand the held weapon back to the object manager: the
	// inventory owns it, so only its reload from the inventory is taken over, and the table is
	// rebound for the weapon now in the hands, as equipping does.
	weapon->reload(inventory);
	applyCoverWeaponSets();
}

bool Player::hasFirearm()
{
	return WeaponManager::hasFirearm(inventory);
}

lumora::core::vector3df Player::getControlledPosition() const
{
	const LevelObject* ride = getVehicle();
	if (ride != nullptr)
		return ride->getPosition();
	// On foot, the character that setCharacter chose gives the position, which is this player
	// unless another was set.
	return character != this && character != nullptr ? character->getPosition() : getPosition();
}

bool Player::hasInfiniteAmmo() const
{
	return WeaponManager::hasInfiniteAmmo(inventory);
}

void Player::setInfiniteAmmo(bool value)
{
	WeaponManager::setInfiniteAmmo(inventory, value);
}

bool Player::canUseCurrentWeapon()
{
	const Weapon* held = WeaponManager::getCurrentWeapon(inventory);
	// On foot any held weapon will do; in a vehicle the weapon manager decides.
	if (isSeated())
		return WeaponManager::canUseInVehicle(this, held);
	return held != nullptr;
}

void Player::selectNextWeapon(int direction, bool withSound)
{
	const Weapon* before = WeaponManager::getCurrentWeapon(inventory);
	// Read before the selection moves currentIndex. The sound test below compares this type with
	// an inventory index, so it relies on the two sharing one numbering.
	const int beforeType = before != nullptr ? before->getType() : inventory->currentIndex;
	WeaponManager::selectNextWeapon(this, inventory, direction);
	const int index = inventory->currentIndex;
	if (withSound && index != beforeType)
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->play(95);
	// Brings weapon, weaponIndex and the HUD in line with the inventory's new index.
	giveWeaponByIndex(index);
	if (Weapon* now = WeaponManager::getCurrentWeapon(inventory))
		if (lumora::scene::ISceneNode* flash = now->getFlashNode())
			flash->setVisible(false);
	// With no target the cast gives null and nothing is marked.
	if (auto* npc = dynamic_cast<NPC*>(target))
		npc->aimedBy = this;
}

Player* Player::ofCharacter(const LevelObject* object)
{
	if (object == nullptr)
		return nullptr;
	// Compares the controlled character, not the player object. Only the current and main players
	// are looked at, so another player in the level gives null.
	if (currentPlayer != nullptr && currentPlayer->getCharacter() == object)
		return currentPlayer;
	if (mainPlayer != nullptr && mainPlayer->getCharacter() == object)
		return mainPlayer;
	return nullptr;
}

bool Player::isSeated() const
{
	// Both parts are needed: callers such as onEvent use getVehicle() without a further null test
	// once this is true.
	return (flags & (kDriverFlag | kPassengerFlag)) != 0 && getVehicle() != nullptr;
}

bool Player::canEnter(const LevelObject* vehicleObject) const
{
	// A vehicle decides who may get in; other objects keep the stand-in's answer.
	if (auto* vehicle = dynamic_cast<Vehicle*>(const_cast<LevelObject*>(vehicleObject)))
		return vehicle->canBeEnteredBy(getCharacter());
	// A null object also ends here, since a dynamic_cast of null gives null.
	return mayEnter;
}

void Player::setNearbyServicePoint(ServicePoint* point)
{
	// Without this, offering the same point again would switch it off and on.
	if (point == nearbyServicePoint)
		return;
	ServicePoint* previous = nearbyServicePoint;
	// Stored before either call, so code reached from setActive already sees the new point. The
	// old point goes off before the new one comes on.
	nearbyServicePoint = point;
	if (previous != nullptr)
		previous->setActive(false);
	if (point != nullptr)
		point->setActive(true);
}

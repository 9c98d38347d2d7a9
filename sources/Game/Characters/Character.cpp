/*
 * Holds the plain state access and default answers of a character, which subclasses can override,
 * along with small helpers. Links to other objects are bare pointers that are stored and handed
 * back; the removal listener passes events on to forgetObject so that they can be dropped. The
 * behaviour machine reaches the character through its owner part, which reads the same links and
 * properties.
 */
#include "Game/Characters/Character.h"

#include <cmath>
#include <string>

#include "Game/Events/GameEvent.h"
#include "Game/Player/Player.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "lumora/scene/ISceneNode.h"

bool Character::fireEffectsEnabled = true;
bool Character::bloodEffectsEnabled = true;

namespace
{
Character* gCharacterScripted = nullptr;

//! The reduced variants a profile with model substitution shows instead.
struct SCharacterModelVariant
{
	int from;
	int to;
};
// Looked up once per call and not chained. Several models may share a substitute, as 73 and 128
// share 241, so the mapping cannot be reversed.
constexpr SCharacterModelVariant kCharacterModelVariants[] = {{62, 129}, {184, 58}, {61, 60},   {191, 92}, {75, 66},
											{63, 141}, {97, 132}, {73, 241},  {128, 241}, {142, 132},
											{172, 173}, {248, 167}, {247, 140}, {253, 58}};
} // namespace

Character::Character()
{
	homeMarker.setMetatype(kHomeMarkerMetatype);
	// The owner part is a member and so already built when the machine gets its address.
	stateMachine = new HierarchicalStateMachine(&behaviorOwnerPart);
	// The array has no initialiser of its own, so its first values come from here.
	resetSfxVariants();
}

IBehaviorOwner* Character::SBehaviorOwner::getLinkedObject(int which)
{
	LevelObject* linked = nullptr;
	switch (which)
	{
	case 1:
		linked = character->getGoalObject();
		break;
	case 2:
		linked = character->getDestinationObject();
		break;
	case 3:
		linked = character->getAssignedTarget();
		break;
	case 4:
		linked = character->getVehicleTarget();
		break;
	default:
		return nullptr;
	}
	// From here on this local hides the member of the same name. A linked object that is not a
	// character has no behaviour owner to offer.
	auto* character = dynamic_cast<Character*>(linked);
	return character != nullptr ? character->behaviorOwner() : nullptr;
}

std::int32_t Character::SBehaviorOwner::queryProperty(int id)
{
	// Conditions compare health, registers and distances: they need the whole value.
	return character->propertyValue(id);
}

// ---- the simple virtual operations ----

void Character::setGoalObject(LevelObject* object)
{
	goalObject = object;
}

LevelObject* Character::getGoalObject()
{
	return goalObject;
}

LevelObject* Character::getDestinationObject()
{
	return destinationObject;
}

void Character::setAssignedTarget(LevelObject* object)
{
	assignedTarget = object;
}

LevelObject* Character::getAssignedTarget()
{
	return assignedTarget;
}

void Character::setVehicleTarget(LevelObject* object)
{
	// A character stands for the vehicle it sits in: none while it is on foot.
	if (auto* character = dynamic_cast<Character*>(object))
		object = character->getVehicle();
	// Other objects, and null to clear the target, are stored as they are.
	vehicleTarget = object;
}

LevelObject* Character::getVehicleTarget()
{
	return vehicleTarget;
}

int Character::getHealthScale()
{
	return 100;
}

void Character::setCountedCategory(int category)
{
	countedCategory = category;
}

int Character::getCountedCategory()
{
	return countedCategory;
}

physics::b2Body* Character::getPhysicsBody()
{
	return body;
}

int Character::getMaxHealth()
{
	return maxHealth;
}

int Character::getHealth()
{
	return health;
}

bool Character::isDead()
{
	// Either bit is enough; health is not looked at.
	return (flags & kDeadFlags) != 0;
}

lumora::scene::ISceneNode* Character::getBoundingNode()
{
	return animation.meshNode;
}

const lumora::core::aabbox3df* Character::getBoundingBox()
{
	// The box belongs to the mesh node, so the pointer must not outlive that node.
	return animation.meshNode != nullptr ? &animation.meshNode->getTransformedBoundingBox() : nullptr;
}

int Character::playSoundEffect(int event)
{
	// Recorded before the manager is asked, so it names the event even when no sound starts.
	lastSoundEffect = event;
	return CharacterSFXManager::getInstance()->playForCharacter(this, event);
}

void Character::addAIFlags(std::uint32_t bits)
{
	aiFlags |= bits;
}

bool Character::mayAttack()
{
	return true;
}

bool Character::testStateBit12()
{
	return true;
}

void Character::reservedOperationA(int) {}

void Character::reservedOperationB(int) {}

LevelObject* Character::getVehicle() const
{
	return vehicle;
}

bool Character::isInCover()
{
	// Other cover states do not count as being in cover.
	return coverState == kInCover;
}

void Character::reservedOperationC(int) {}

int Character::reservedQueryC()
{
	return 0;
}

Weapon* Character::getWeapon()
{
	return weapon;
}

WeaponInventory* Character::getAmmoStore()
{
	// A plain character has no ammunition store, so callers must expect null.
	return nullptr;
}

void Character::prepareVehicleExit() {}

// Answers the damage the armour could not take: armour 30 against 50 leaves armour 0 and answers
// 20, while against 10 it leaves 20 and answers 0.
int Character::absorbByArmour(int amount)
{
	const int left = armour - amount;
	if (left >= 0)
	{
		armour = left;
		return 0;
	}
	armour = 0;
	return -left;
}

HierarchicalStateMachine* Character::getStateMachine()
{
	return stateMachine;
}

bool Character::hasFirearm()
{
	// Index 3 is the first that counts as a firearm.
	return weaponIndex > 2;
}

bool Character::isBusyExternally()
{
	return false;
}

void Character::queueReaction(int animationId)
{
	// A hidden character drops the request; otherwise a newer reaction replaces one still waiting.
	if ((flags & kFlagHidden) == 0)
		queuedReactionId = animationId;
}

bool Character::isTargetable()
{
	// Reads the level object's flag word through getFlags, not the character's own flags field,
	// whose bits mean other things.
	return (getFlags() & kFlagDamageable) != 0;
}

// ---- the removal listener ----

bool Character::handleEvent(const GameEvent& event, EventDispatcher&)
{
	onObjectRemoved(event);
	return true;
}

void Character::onObjectRemoved(const GameEvent& event)
{
	// Virtual, so a subclass can drop references of its own as well.
	forgetObject(event);
}

// ---- helpers and class-wide state ----

int Character::mapModelVariant(int metatype)
{
	// Without substitution in the active profile, the metatype passes through unchanged, as does
	// one the table lacks.
	if (!gPerformanceProfile.reducedModelVariants)
		return metatype;
	for (const SCharacterModelVariant& variant : kCharacterModelVariants)
	{
		if (variant.from == metatype)
			return variant.to;
	}
	return metatype;
}

void Character::setScriptedCharacter(Character* character)
{
	gCharacterScripted = character;
}

Character* Character::getScriptedCharacter()
{
	return gCharacterScripted;
}

bool Character::isPlayer() const
{
	// Until the player's character is the player itself, the loader's character object counts too.
	const Player* player = Player::currentPlayer;
	return player != nullptr && (static_cast<const Character*>(player) == this || player->getCharacter() == this);
}

// Takes the rotation about Z out of the quaternion, in the range -180 to 180: W = Z = 0.7071 gives
// atan2(1, 0), which is 90 degrees.
float Character::getHeadingDegrees() const
{
	if (sceneNode == nullptr)
		return 0.0f;
	const lumora::core::quaternion q = sceneNode->getRotation();
	constexpr float kDegreesPerRadian = 57.29577951f;
	return std::atan2(2.0f * (q.W * q.Z + q.X * q.Y), 1.0f - 2.0f * (q.Y * q.Y + q.Z * q.Z)) * kDegreesPerRadian;
}

void Character::resetSfxVariants()
{
	// -1 stands for no variant picked yet.
	for (std::int32_t& remembered : sfxVariantState)
		remembered = -1;
}

void Character::postLoad()
{
	// Copies the values, so the marker stays put when the character walks away.
	homeMarker.setPosition(getPosition());
	homeMarker.setRotation(getRotation());
}

LevelObject* Character::seatedVehicleOf(const LevelObject* object)
{
	const auto* character = dynamic_cast<const Character*>(object);
	// Null, an object that is not a character and a character on foot all give null; the virtual
	// getVehicle lets a subclass answer with its own vehicle.
	return character != nullptr ? character->getVehicle() : nullptr;
}

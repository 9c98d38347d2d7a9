// The non-player character's record, model, life cycle and frame.

#include "Game/AI/NPC.h"
#include "Game/Vehicles/Vehicle.h"

#include <string>

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

namespace
{
constexpr int kNpcReactionRootMotion = 7;
constexpr float kNpcLoopSoundFadeMs = 2000.0f;
constexpr const char* kNpcLeftHand = "l_h_weapon-node";
constexpr const char* kNpcRightHand = "r_h_weapon-node";

//! A value outside [low, high) becomes the default, with a line naming the record.
std::int32_t checkedNpcValue(const ObjectRecordReader& reader, const char* what, std::int32_t value, std::int32_t low,
							 std::int32_t high, std::int32_t fallback)
{
	if (value >= low && value < high)
		return value;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: entry %d: character %s %d is outside its table of %d; %d is used",
							  reader.getFile(), reader.getEntry(), what, value, high, fallback);
	return fallback;
}
} // namespace

NPC::NPC() = default;

NPC::~NPC()
{
	// The weapon object in the hands was made for this NPC (equipWeapon, giveWeaponByIndex).
	discardWeapon(weapon);
	weapon = nullptr;
	if (attackerToken == this)
		attackerToken = nullptr;
	if (alertListening)
	{
		// The dispatcher keeps raw pointers: never leave it one to a gone character.
		EventDispatcher* dispatcher = EventDispatcher::getInstance();
		dispatcher->removeListener(EVENT_ALERT, this);
		dispatcher->flushPending();
	}
}

bool NPC::readRecord(ObjectRecordReader& reader)
{
	std::int32_t unused = 0;
	std::int32_t setId = 0;
	std::string discarded;
	reader.readInt32(unused);
	reader.readInt32(setId);
	reader.readInt32(behaviourId);
	reader.readInt32(burstLength);
	reader.readInt32(burstPause);
	reader.readInt32(moneyCarried);
	reader.readString(discarded);
	reader.readInt32(aiValueA);
	reader.readFloat(rangeFactorFar);
	reader.readInt32(faction);
	reader.readFloat(fireRateFactor);
	reader.readInt32(stance);
	reader.readFloat(viewHalfAngle);
	reader.readFloat(nearRadius);
	reader.readFloat(viewDistance);
	reader.readFloat(rangeFactorNear);
	reader.readInt32(maxHealth);
	reader.readInt32(unused);
	reader.readFloat(attackRangeFactor);
	reader.readInt32(unused);
	reader.readFloat(closeRangeFactor);
	reader.readInt32(spawnValue);
	reader.readInt32(unused);
	reader.readInt32(unused);
	reader.readInt32(sfxRow);
	reader.readInt32(weaponIndex);
	if (reader.failed())
		return false;

	const int sets = AnimationManager::getInstance()->getSetCount();
	animation.setIndex = checkedNpcValue(reader, "animation set", setId, 0, sets, 0);
	faction = checkedNpcValue(reader, "faction", faction, 0, FactionsManager::kFactionCount, 0);
	// Without loaded behaviours only a negative index is known to lie outside the table.
	const BehaviorManager* behaviours = BehaviorManager::getInstance();
	if (behaviourId < 0 || (behaviours != nullptr && behaviourId >= behaviours->getCount()))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: entry %d: character behaviour %d is outside its table; none is used",
								  reader.getFile(), reader.getEntry(), behaviourId);
		behaviourId = -1;
	}
	if (sfxRow != -1)
		sfxRow = checkedNpcValue(reader, "sound row", sfxRow, 0, CharacterSFXManager::getInstance()->getCharacterCount(), -1);
	weaponIndex = checkedNpcValue(reader, "weapon", weaponIndex, 0, kWeaponIndexCount, -1);
	health = maxHealth;
	defaultWeaponIndex = weaponIndex;
	return true;
}

void NPC::initFromData(SLevelObjectRecord& record)
{
	Character::initFromData(record);
	// The record's check already logged an id outside the table.
	setRootBehaviour(ownBehaviour());
	bindModel();
	if (isEnabled())
		onActivate();
}

bool NPC::isInSetD() const
{
	return isObjectInSetD(this);
}

Behavior* NPC::ownBehaviour() const
{
	const BehaviorManager* behaviours = BehaviorManager::getInstance();
	return behaviours != nullptr ? behaviours->getBehavior(behaviourId) : nullptr;
}

void NPC::setBehaviourOverride(bool on)
{
	setRootBehaviour(on ? BehaviorManager::getNamedBehavior(ENB_SHUTDOWN) : ownBehaviour());
	behaviourOverride = on ? 1 : 0;
}

lumora::scene::ISceneNode* NPC::loadSceneNode(int count, InstanceWord** outData)
{
	lumora::scene::ISceneNode* before = sceneNode;
	lumora::scene::ISceneNode* loaded = Character::loadSceneNode(count, outData);
	if (loaded != nullptr && loaded != before)
		bindModel();
	return loaded;
}

void NPC::releaseSceneNode()
{
	Character::releaseSceneNode();
	leftHandWeaponNode = nullptr;
	rightHandWeaponNode = nullptr;
}

void NPC::bindModel()
{
	if (sceneNode == nullptr)
		return;
	bindAnimationSet(animation, sceneNode, true);
	if (!isObjectInSetD(this))
		AnimationManager::getInstance()->applyCharacterSets(animation.table, animation.setIndex);
	leftHandWeaponNode = sceneNode->getSceneNodeFromUID(kNpcLeftHand);
	rightHandWeaponNode = sceneNode->getSceneNodeFromUID(kNpcRightHand);
}

void NPC::spawn()
{
	Character::spawn();
	provoked = 0;
	mayTaunt = 1;
	downTime = 0;
	canReact = 0;
	npcFlags = 0;
	health = maxHealth;
	giveWeaponByIndex(weaponIndex);
}

void NPC::onActivate()
{
	Character::onActivate();
	applyRenderingLayer();
	giveWeaponByIndex(weaponIndex);
	if ((getFlags() & (kFlagEnabled | kFlagEnableMark)) != 0 && PhysicAttributes::world() != nullptr)
		createBody();
	aimedBy = nullptr;
	lastHitVehicle = nullptr;
	flags = 0;
	npcFlags = 0;
	if (!alertListening)
	{
		EventDispatcher::getInstance()->addListener(EVENT_ALERT, this);
		alertListening = true;
	}
}

void NPC::onDeactivate()
{
	if (attackerToken == this)
		attackerToken = nullptr;
	Character::onDeactivate();
	npcFlags = 0;
	if (alertListening)
	{
		EventDispatcher::getInstance()->removeListener(EVENT_ALERT, this);
		alertListening = false;
	}
	weaponIndex = defaultWeaponIndex;
	// The weapon was made for these hands; activation makes the next one.
	discardWeapon(weapon);
	weapon = nullptr;
}

void NPC::disable()
{
	discardWeapon(weapon);
	weapon = nullptr;
	Character::disable();
	clearTargetsOnMe(true);
	clearPlayerTargetOnMe();
	stopLoopSound();
}

void NPC::despawn()
{
	if (!isEnabled())
		return;
	if ((npcFlags & kMissionMarker) != 0)
	{
		setMissionMarker(false);
		ScriptManager::getInstance()->decrementCounter64();
	}
	Character::despawn();
	clearTargetsOnMe(false);
	if (GameObjectManager* objects = GameObjectManager::getInstance())
	{
		for (LevelObject* object = objects->getFirstObject(GameObjectManager::kActive); object != nullptr;
			 object = object->next)
		{
			auto* ride = dynamic_cast<Vehicle*>(object);
			if (ride != nullptr && object->getName() != nullptr && ride->getDriver() == this)
				ride->setDriver(nullptr);
		}
	}
	clearPlayerTargetOnMe();
}

void NPC::stopLoopSound()
{
	if (loopSoundId < 0)
		return;
	SoundManager::getInstance()->stopSound(loopSoundId, loopSoundHandle, kNpcLoopSoundFadeMs);
	loopSoundId = -1;
	loopSoundHandle = -1;
}

void NPC::updateFrame(int dtMs)
{
	Character::updateFrame(dtMs);
	// A corpse flagged for removal this frame does nothing more.
	if (frameEndedEarly())
		return;
	if (animation.base.clip != AnimationRequest::kNoClip && sceneNode != nullptr && sceneNode->isVisible())
	{
		if (animation.update(dtMs) && queuedReactionId != -1)
		{
			playAnimationEntry(queuedReactionId, 1.0f, true, kNpcReactionRootMotion, AnimationRequest::kDefaultBlendMs);
			queuedReactionId = -1;
		}
	}
	if (loopSoundId >= 0)
	{
		SoundManager* sounds = SoundManager::getInstance();
		if (sounds->isSoundSlotPlaying(loopSoundId, loopSoundHandle))
		{
			const lumora::core::vector3df at = getPosition();
			const float position[3] = {at.X, at.Y, at.Z};
			sounds->setSoundPosition(loopSoundId, loopSoundHandle, position);
		}
		else
		{
			loopSoundId = -1;
			loopSoundHandle = -1;
		}
	}
	updateMotion(dtMs);
}

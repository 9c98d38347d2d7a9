/*
 * Fills an NPC from its level record and keeps its model, animations and body in step with its
 * state. readRecord stores the animation set index that bindModel uses, so the record has to be
 * read before the model is bound. initFromData binds the model and activates an enabled NPC, and
 * loadSceneNode binds a node that is loaded later. updateFrame then advances speed, animations and
 * motion in that order.
 */
#include "Game/Kestrane/NPC.h"

#include <string>

#include "Game/Kestrane/AnimationManager.h"
#include "Game/Kestrane/FactionsManager.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

namespace
{
constexpr int kNpcReactionRootMotion = 7;

//! A value outside [low, high) becomes the default, with a line naming the record.
std::int32_t checkedNpcValue(const ObjectRecordReader& reader, const char* what, std::int32_t value, std::int32_t low,
					 std::int32_t high, std::int32_t fallback)
{
	// The upper bound is excluded: in a table of 12, value 11 passes and 12 becomes the default.
	if (value >= low && value < high)
		return value;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: entry %d: character %s %d is outside its table of %d; %d is used",
							  reader.getFile(), reader.getEntry(), what, value, high, fallback);
	return fallback;
}
} // namespace

bool NPC::readRecord(ObjectRecordReader& reader)
{
	// Fields that are not kept are still read into these, because the reader moves on with each
	// read and leaving one out would shift all later fields.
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
	// One test covers all the reads above. On false some members may already hold new values, so
	// the object is not as it was before.
	if (reader.failed())
		return false;

	const int sets = AnimationManager::getInstance()->getSetCount();
	animation.setIndex = checkedNpcValue(reader, "animation set", setId, 0, sets, 0);
	faction = checkedNpcValue(reader, "faction", faction, 0, FactionsManager::kFactionCount, 0);
	// The behaviours are not read yet: only a negative index is known to lie outside.
	if (behaviourId < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: entry %d: character behaviour %d is outside its table; none is used",
								  reader.getFile(), reader.getEntry(), behaviourId);
		behaviourId = -1;
	}
	// Here -1 means no sound row and passes without a warning; other values outside the table end
	// as -1 too, but with one.
	if (sfxRow != -1)
		sfxRow = checkedNpcValue(reader, "sound row", sfxRow, 0, CharacterSFXManager::getInstance()->getCharacterCount(), -1);
	// The NPC starts with full health, and the weapon from the record is remembered apart from the
	// current one.
	health = maxHealth;
	defaultWeaponIndex = weaponIndex;
	return true;
}

void NPC::initFromData(SLevelObjectRecord& record)
{
	Character::initFromData(record);
	bindModel();
	if (isEnabled())
		onActivate();
}

void NPC::onActivate()
{
	Character::onActivate();
	applyRenderingLayer();
	// Either flag is enough for a body, but without a physics world none is made.
	if ((getFlags() & (kFlagEnabled | kFlagEnableMark)) != 0 && PhysicAttributes::world() != nullptr)
		createBody();
	// What an earlier activation left is dropped, so an NPC that is activated again starts without
	// an aimer or a last vehicle.
	aimedBy = nullptr;
	lastHitVehicle = nullptr;
	flags = 0;
	npcFlags = 0;
}

lumora::scene::ISceneNode* NPC::loadSceneNode(int count, InstanceWord** outData)
{
	// The old node is remembered to tell a new one from one that was already there, which is not
	// bound a second time.
	lumora::scene::ISceneNode* before = sceneNode;
	lumora::scene::ISceneNode* loaded = Character::loadSceneNode(count, outData);
	if (loaded != nullptr && loaded != before)
		bindModel();
	return loaded;
}

void NPC::bindModel()
{
	if (sceneNode == nullptr)
		return;
	bindAnimationSet(animation, sceneNode, true);
	// Objects in set D keep the table as bindAnimationSet left it.
	if (!isObjectInSetD(this))
		AnimationManager::getInstance()->applyCharacterSets(animation.table, animation.setIndex);
}

void NPC::updateFrame(int dtMs)
{
	LevelObject::updateFrame(dtMs);
	if (showPending != 0)
		show(true);
	updateSpeedValue();
	updateQueuedAnimations();
	// Clips advance only on a visible model, so a queued reaction waits while the NPC is hidden.
	if (animation.base.clip != AnimationRequest::kNoClip && sceneNode != nullptr && sceneNode->isVisible())
	{
		if (animation.update(dtMs) && queuedReactionId != -1)
		{
			playAnimationEntry(queuedReactionId, 1.0f, true, kNpcReactionRootMotion, AnimationRequest::kDefaultBlendMs);
			// Cleared once started, or the reaction would be played again each time update returns
			// true.
			queuedReactionId = -1;
		}
	}
	updateMotion(dtMs);
}

/*
 * Gives game objects their shared behaviour: a model node, either pooled or the object's own, with
 * a name, a metatype, flag bits and packed placement bits. The metatype selects both pooled model
 * and category, and may itself be learnt from the name, so loading, releasing and counting all go
 * through getMetatype. spawn and despawn switch the enabled and shown bits, move the object
 * between the manager's lists and keep its category count in step, while updateFrame makes a
 * pooled model follow the shown bit. Position and rotation are read from the node when there is
 * one; without it only the stored position remains. Operations without a base meaning do nothing
 * or answer a neutral value.
 */
#include "Game/World/LevelObject.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <memory/TrackedAllocator.h>

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Weapon/Lock.h"
#include "Game/Player/Player.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/SceneNodeManager.h"
#include "lumora/scene/ISceneNode.h"

namespace
{
constexpr const char* kLevelObjectTag = "sources/Game/World/LevelObject";
// Incremented before use, so the first object gets 1. The counter is not atomic, which relies on
// objects being made on one thread.
std::uint64_t gLevelObjectsMade = 0;

void releaseNothing(int, lumora::scene::ISceneNode*, int, InstanceWord*) {}
} // namespace

LevelObject::LevelObject() : serial(++gLevelObjectsMade) {}

LevelObject::~LevelObject()
{
	// The minimap keeps its objects by address; a blip must not outlive its object.
	if (MiniMap* map = CHudManager::currentMiniMap())
		map->forgetObject(this);
	if (highlightNode != nullptr)
	{
		highlightNode->setVisible(false);
		if (highlightModel != kNone8)
		{
			if (highlightNode->getParent() != nullptr)
				highlightNode->remove();
			if (SceneNodeManager::getInstance()->releaseNode(highlightModel, highlightNode))
				highlightNode = nullptr;
		}
	}
	// The model goes back before the name is freed: hasPooledModel may still need the name to look
	// up an unknown metatype.
	if (sceneNode != nullptr)
	{
		if (hasPooledModel())
		{
			// The cache owns a pooled instance, even one it no longer knows as taken.
			LevelObject::releaseSceneNode();
		}
		else
		{
			if (sceneNode->getParent() != nullptr)
				sceneNode->remove();
			SceneNodeManager::releaseFirstPooledChild(sceneNode);
		}
		sceneNode = nullptr;
	}
	// Clearing the name notifies ownerList, so this has to run while the object is still in its
	// list; the removal comes last.
	setName(nullptr);
	setPhysicAttributes(nullptr);
	// A list never keeps pointing at an object that is gone.
	if (ownerList != nullptr)
		ownerList->Remove(this);
}

bool LevelObject::hasPooledModel()
{
	return modelOf(getMetatype()) != kNone8;
}

lumora::scene::ISceneNode* LevelObject::loadSceneNode(int count, InstanceWord** outData)
{
	const std::uint8_t model = modelOf(getMetatype());
	// A node already held is returned as it is, and outData is then left untouched.
	if (model != kNone8 && sceneNode == nullptr)
	{
		sceneNode = SceneNodeManager::getInstance()->acquireNode(model, this, count, outData);
		if (sceneNode != nullptr)
		{
			sceneNode->setPosition(lumora::core::vector3df(0.0f, 0.0f, 0.0f));
			sceneNode->updateAbsolutePosition(false);
			sceneNode->setVisible(true);
		}
	}
	return sceneNode;
}

void LevelObject::releaseSceneNode()
{
	// Does nothing for an object with its own model; only nodes that came from the cache are
	// handed back here.
	const std::uint8_t model = modelOf(getMetatype());
	if (model == kNone8 || sceneNode == nullptr)
		return;
	if (highlightNode != nullptr && highlightModel != kNone8)
		setHighlight(-1);
	sceneNode->setVisible(false);
	// The pointer is cleared only when the cache accepts the node. On a refusal the object keeps
	// it, hidden, and updateFrame tries again while the shown bit is off.
	if (SceneNodeManager::getInstance()->releaseNode(model, sceneNode))
		sceneNode = nullptr;
}

FReleaseInstanceData LevelObject::initInstanceData(int, lumora::scene::ISceneNode*, int, InstanceWord*)
{
	return releaseNothing;
}

void LevelObject::setGoalObject(LevelObject*) {}

LevelObject* LevelObject::getGoalObject()
{
	return nullptr;
}

void LevelObject::setDestinationObject(LevelObject*) {}

LevelObject* LevelObject::getDestinationObject()
{
	return nullptr;
}

void LevelObject::setAssignedTarget(LevelObject*) {}

LevelObject* LevelObject::getAssignedTarget()
{
	return nullptr;
}

void LevelObject::setVehicleTarget(LevelObject*) {}

LevelObject* LevelObject::getVehicleTarget()
{
	return nullptr;
}

bool LevelObject::queryProperty(int id)
{
	// Asks the virtual getters, so a subclass that overrides a getter gets the matching condition
	// without overriding this.
	switch (id)
	{
	case 80:
		return getDestinationObject() != nullptr;
	case 101:
		return getGoalObject() != nullptr;
	case 103:
		return getAssignedTarget() != nullptr;
	case 121:
		return getVehicleTarget() != nullptr;
	default:
		return false;
	}
}

void LevelObject::setProperty(int, int) {}

int LevelObject::getHealthScale()
{
	return 0;
}

void LevelObject::update() {}

void LevelObject::enable()
{
	// disable and setEnabled touch only the enabled bit, so the 0x80 mark set here outlasts them.
	flags |= kFlagEnabled | kFlagEnableMark;
}

void LevelObject::disable()
{
	flags &= static_cast<std::uint16_t>(~kFlagEnabled);
}

void LevelObject::setCountedCategory(int) {}

int LevelObject::getCountedCategory()
{
	return categoryOf(getMetatype());
}

std::uint16_t LevelObject::getNavGroup()
{
	// 0xFFFF stands for no group; syncFrom's cast to a signed 16-bit value turns it into -1.
	if (physicAttributes == nullptr || physicAttributes->records == nullptr)
		return 0xFFFF;
	return static_cast<std::uint16_t>(physicAttributes->records[0].navGroup);
}

std::uint16_t LevelObject::getNavTriangle()
{
	if (physicAttributes == nullptr || physicAttributes->records == nullptr)
		return 0xFFFF;
	return physicAttributes->records[0].navTriangle;
}

lumora::core::vector3df LevelObject::getPosition() const
{
	if (sceneNode == nullptr)
		return position;
	return sceneNode->getAbsoluteTransformation().getTranslation();
}

lumora::core::quaternion LevelObject::getRotation() const
{
	return sceneNode != nullptr ? sceneNode->getRotation() : lumora::core::quaternion();
}

lumora::core::vector3df LevelObject::getSideVector() const
{
	// The fallback is what an identity matrix would give. With a node nothing is normalised, so
	// any scale in the matrix carries into the vector's length.
	if (sceneNode == nullptr)
		return lumora::core::vector3df(-1.0f, 0.0f, 0.0f);
	const auto& m = sceneNode->getAbsoluteTransformation();
	return lumora::core::vector3df(-m[0], -m[1], -m[2]);
}

lumora::core::vector3df LevelObject::getDirection() const
{
	if (sceneNode == nullptr)
		return lumora::core::vector3df(0.0f, -1.0f, 0.0f);
	const auto& m = sceneNode->getAbsoluteTransformation();
	return lumora::core::vector3df(-m[4], -m[5], -m[6]);
}

void LevelObject::setPosition(const lumora::core::vector3df& at)
{
	// Stored before the node check, so an object without a model still remembers where it was put.
	position = at;
	if (sceneNode == nullptr)
		return;
	sceneNode->setPosition(at);
	// getPosition reads the absolute transformation, so it is refreshed at once for callers that
	// ask straight after the move.
	sceneNode->updateAbsolutePosition(false);
}

lumora::core::quaternion LevelObject::eulerToQuaternion(const lumora::core::vector3df& degrees)
{
	// A quaternion holds half angles, so degrees are turned into radians and halved in one factor.
	// For (0, 0, 90), hz is about 0.785, sz and cz are about 0.7071, and the result is (0, 0,
	// 0.7071, 0.7071).
	constexpr float kHalfRadiansPerDegree = 0.017453292f * 0.5f;
	const float hx = degrees.X * kHalfRadiansPerDegree;
	const float hy = degrees.Y * kHalfRadiansPerDegree;
	const float hz = degrees.Z * kHalfRadiansPerDegree;
	const float sx = std::sin(hx), cx = std::cos(hx);
	const float sy = std::sin(hy), cy = std::cos(hy);
	const float sz = std::sin(hz), cz = std::cos(hz);
	lumora::core::quaternion q(sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
							   cx * cy * cz + sx * sy * sz);
	const float lengthSquared = q.X * q.X + q.Y * q.Y + q.Z * q.Z + q.W * q.W;
	// Rounding can leave the length slightly off 1. The test against zero keeps the division below
	// valid.
	if (lengthSquared != 1.0f && lengthSquared > 0.0f)
	{
		const float inverse = 1.0f / std::sqrt(lengthSquared);
		q = lumora::core::quaternion(q.X * inverse, q.Y * inverse, q.Z * inverse, q.W * inverse);
	}
	return q;
}

void LevelObject::setRotationEuler(const lumora::core::vector3df& degrees)
{
	// Unlike a position, a rotation is not stored without a node: the call is dropped and
	// getRotation goes on answering the default quaternion.
	if (sceneNode != nullptr)
		setRotation(eulerToQuaternion(degrees));
}

void LevelObject::setRotation(const lumora::core::quaternion& rotation)
{
	if (sceneNode != nullptr)
		sceneNode->setRotation(rotation);
}

void LevelObject::syncFrom(LevelObject* other)
{
	if (!isEnabled() || other == nullptr)
		return;
	setRotation(other->getRotation());
	const lumora::core::vector3df at = other->getPosition();
	setPosition(at);
	if (physicAttributes != nullptr)
	{
		// The navigation update gets the new point together with this object's own group and
		// triangle, not those of the other object.
		const float point[3] = {at.X, at.Y, at.Z};
		physicAttributes->setNavTriangle(static_cast<std::int16_t>(getNavGroup()), getNavTriangle(), point);
	}
}

physics::b2Body* LevelObject::getPhysicsBody()
{
	return nullptr;
}

int LevelObject::getMaxHealth()
{
	return 0;
}

int LevelObject::getHealth()
{
	return 0;
}

bool LevelObject::isDead()
{
	return true;
}

float LevelObject::getSpeed()
{
	return 0.0f;
}

lumora::core::vector3df LevelObject::getVelocity()
{
	return lumora::core::vector3df(0.0f, 0.0f, 0.0f);
}

float LevelObject::getBaseHeight()
{
	return getPosition().Z;
}

lumora::scene::ISceneNode* LevelObject::getBoundingNode()
{
	return nullptr;
}

const lumora::core::aabbox3df* LevelObject::getBoundingBox()
{
	// Points into the node, so the box must not be used after the model is released or replaced.
	return sceneNode != nullptr ? &sceneNode->getTransformedBoundingBox() : nullptr;
}

void LevelObject::updateFrame(int)
{
	if (!hasPooledModel())
		return;
	// Compares the bit with the node instead of reacting to a change, so a failed load or release
	// is tried again on the next call.
	const bool shown = (flags & kFlagShown) != 0;
	if (sceneNode != nullptr && !shown)
		releaseSceneNode();
	else if (sceneNode == nullptr && shown)
		loadSceneNode(0, nullptr);
}

void LevelObject::onEvent(int) {}

void LevelObject::onActivate() {}

void LevelObject::onDeactivate() {}

int LevelObject::applyDamage(int, int, LevelObject*)
{
	return 0;
}

int LevelObject::reservedQueryA()
{
	return 0;
}

int LevelObject::reservedQueryB()
{
	return 0;
}

void LevelObject::reservedOperation(int) {}

void LevelObject::debugDraw() {}

int LevelObject::playSoundEffect(int)
{
	return 0;
}

void LevelObject::setName(const char* text)
{
	// The list may keep its objects by name: it hears of the change on both sides.
	GameObjectList* const list = ownerList;
	if (list != nullptr)
		list->NameChanging(this);
	// The old buffer is freed before the new text is read, so text must not point into this
	// object's current name.
	if (name != nullptr)
		MemFree(name, EMK_ARRAY);
	name = nullptr;
	if (text != nullptr)
	{
		// The extra byte holds the terminator: "abc" takes 4 bytes. If the allocation fails the
		// name stays null, and the list is still told.
		const std::size_t length = std::strlen(text);
		name = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(length + 1), kLevelObjectTag, __LINE__, EMK_ARRAY));
		if (name != nullptr)
			std::memcpy(name, text, length + 1);
	}
	if (list != nullptr)
		list->NameChanged(this);
}

std::uint8_t LevelObject::getMetatype() const
{
	// A successful lookup is kept, so a later rename does not change the metatype. A failed one
	// leaves kNone8 and is repeated on the next call.
	if (metatype == kNone8 && name != nullptr)
		if (GameObjectManager* manager = GameObjectManager::getInstance())
		{
			// The range check comes before the narrowing cast; without it 256 would wrap to
			// metatype 0.
			const int found = manager->findMetatypeByName(name);
			metatype = found >= 0 && found < kMetatypeCount ? static_cast<std::uint8_t>(found) : kNone8;
		}
	return metatype;
}

int LevelObject::getListKind() const
{
	// The initial placement 63 has both low bits set, which reads as 3 and so as no list.
	const int kind = placement & kListKindMask;
	return kind == kListKindNone ? -1 : kind;
}

int LevelObject::getMapIcon() const
{
	// Four bits hold the frame less 44: stored 6 is frame 50. The initial placement 63 gives 15,
	// no icon.
	const int bits = (placement & kIconMask) >> kIconShift;
	return bits == kIconNone ? -1 : bits + kIconBase;
}

// Frame 50 gives 50 % 16 = 2, then 2 + 4 = 6, which getMapIcon turns back into 50. Frame 60 needs
// its own test because the arithmetic would give 0, the code of frame 44.
void LevelObject::setMapIcon(int frame)
{
	// (frame + 4) mod 16 is frame - 44 for the frames 44..58; taken apart so no frame overflows.
	const int bits = frame == kIconNoneFrame || frame < 0 ? kIconNone : (frame % 16 + 4) % 16;
	// Replaces only the icon bits; the list kind below them and the side bits above them stay.
	placement = static_cast<std::uint16_t>((placement & ~kIconMask) | (bits << kIconShift));
}

bool LevelObject::isWithinRange(LevelObject* other)
{
	if (other == nullptr)
		return false;
	// Comparing squares avoids a square root. A distance of exactly 5,000 is already out of range.
	return getPosition().getDistanceFromSQ(other->getPosition()) < kRangeSquared;
}

void LevelObject::setEnabled(bool enabled)
{
	if (enabled)
		flags |= kFlagEnabled;
	else
		flags &= static_cast<std::uint16_t>(~kFlagEnabled);
}

void LevelObject::setSceneNode(lumora::scene::ISceneNode* node)
{
	// The new node is grabbed before the old one is dropped. If both are the same node and this
	// object holds its last reference, the reverse order would destroy it.
	if (node != nullptr)
		node->grab();
	if (sceneNode != nullptr)
		sceneNode->drop();
	sceneNode = node;
}

void LevelObject::setPhysicAttributes(PhysicAttributes* attributes)
{
	// Setting the same pointer again must return here, or the attributes about to be kept would be
	// deleted.
	if (physicAttributes == attributes)
		return;
	if (physicAttributes != nullptr)
	{
		physicAttributes->destroy();
		delete physicAttributes;
	}
	physicAttributes = attributes;
}

bool LevelObject::isCharacterCategory(int value)
{
	return value == 1 || value == 8 || value == 11 || value == 25;
}

void LevelObject::spawn()
{
	// Cleared even when the object is already enabled. The return below then keeps a repeated
	// spawn from raising the type count twice.
	flags &= static_cast<std::uint16_t>(~kFlagSpawnMark);
	if (isEnabled())
		return;
	flags |= kFlagEnabled | kFlagShown;
	if (hasPooledModel() && sceneNode == nullptr)
		loadSceneNode(0, nullptr);
	if (sceneNode != nullptr)
		sceneNode->setVisible(true);
	if (GameObjectManager* manager = GameObjectManager::getInstance())
	{
		manager->addObject(this, GameObjectManager::kActive);
		manager->incrementTypeCount(categoryOf(getMetatype()));
	}
}

void LevelObject::despawn()
{
	if (!isEnabled())
		return;
	Player* player = Player::currentPlayer;
	// The player must not keep aiming at an object that leaves play. The lock is cleared only if
	// it holds this same object.
	if (player != nullptr && player->getTarget() == this)
	{
		player->setTarget(nullptr);
		Lock* lock = Lock::getInstance();
		if (lock != nullptr && lock->getTarget() == this)
			lock->clearTarget();
	}
	flags &= static_cast<std::uint16_t>(~(kFlagEnabled | kFlagShown | kFlagSpawnMark));
	if (sceneNode != nullptr)
	{
		// Applies to an object's own model too, which is hidden but kept; only a pooled one is
		// given back.
		sceneNode->setVisible(false);
		if (hasPooledModel())
			releaseSceneNode();
	}
	if (GameObjectManager* manager = GameObjectManager::getInstance())
	{
		manager->addObject(this, GameObjectManager::kInactive);
		// Lowers the count of the category the object is counted under now, which a subclass may
		// have changed since spawn. The call at the end then sets it back to the metatype's
		// category, the one spawn increments.
		manager->decrementTypeCount(getCountedCategory());
	}
	setCountedCategory(categoryOf(getMetatype()));
}

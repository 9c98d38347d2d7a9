#ifndef GAME_WORLD_LEVELOBJECT_H
#define GAME_WORLD_LEVELOBJECT_H

#include <cstddef>
#include <cstdint>

#include "Game/World/GameObjectList.h"
#include "Game/World/IInstanceDataOwner.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/quaternion.h"
#include "lumora/core/vector3d.h"

class PhysicAttributes;
struct SLevelObjectRecord;
namespace lumora
{
class IDevice;
namespace scene
{
class ISceneNode;
}
} // namespace lumora
namespace physics
{
class b2Body;
class b2Shape;
} // namespace physics

//! The base of every game object: a model (scene node), an optional highlight model, physics
//! attributes, a name, its metatype and list, its map icon and a word of flag bits. The virtual
//! operations are the whole vocabulary the game uses to talk to any object; most answer a neutral
//! value here and get their meaning in the subclasses. Main thread only.
class LevelObject : public IInstanceDataOwner
{
public:
	// Flag bits of `flags`; subclasses give meaning to the others.
	static constexpr std::uint16_t kFlagEnabled = 0x1;
	static constexpr std::uint16_t kFlagShown = 0x2;
	static constexpr std::uint16_t kFlagDamageable = 0x4;
	static constexpr std::uint16_t kFlagDropsAsPickup = 0x8;
	static constexpr std::uint16_t kFlagEnableMark = 0x80;
	static constexpr std::uint16_t kFlagFromSpawner = 0x100;
	static constexpr std::uint16_t kFlagPooledModel = 0x400;
	static constexpr std::uint16_t kFlagSpawnMark = 0x800;

	// Fields of `placement`.
	static constexpr std::uint16_t kListKindMask = 0x3;
	static constexpr std::uint16_t kListKindNone = 3;
	static constexpr int kIconShift = 2;
	static constexpr std::uint16_t kIconMask = 0xF << kIconShift;
	static constexpr std::uint16_t kIconNone = 15;
	static constexpr int kIconBase = 44;
	static constexpr int kIconNoneFrame = 60;
	static constexpr std::uint16_t kSideRequest = 0x40;
	static constexpr std::uint16_t kSideChosen = 0x80;
	static constexpr std::uint16_t kSideByProbe = 0x100;
	static constexpr std::uint16_t kInitialPlacement = 63;

	static constexpr std::uint8_t kNone8 = 255;
	static constexpr int kMetatypeCount = 256;
	//! Squared distance below which two objects are within range (5,000 units).
	static constexpr float kRangeSquared = 2.5e7f;
	//! Instances of each highlight model built in advance.
	static constexpr int kHighlightPreload = 6;

	LevelObject();
	LevelObject(const LevelObject&) = delete;
	LevelObject& operator=(const LevelObject&) = delete;

	// The virtual operations, in their fixed order.

	//! Takes a pooled instance of the metatype's model when none is loaded; answers the model.
	virtual lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr);
	//! Hands a pooled model back (with its highlight).
	virtual void releaseSceneNode();
	//! Stores nothing; answers a release function that does nothing.
	FReleaseInstanceData initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										  InstanceWord* data) override;
	//! Returns the highlight, releases the model, frees the name and the physics attributes.
	virtual ~LevelObject();
	virtual void setGoalObject(LevelObject* object);
	virtual LevelObject* getGoalObject();
	virtual void setDestinationObject(LevelObject* object);
	virtual LevelObject* getDestinationObject();
	virtual void setAssignedTarget(LevelObject* object);
	virtual LevelObject* getAssignedTarget();
	virtual void setVehicleTarget(LevelObject* object);
	virtual LevelObject* getVehicleTarget();
	//! Conditions of behaviours and scripts: 80 destination, 101 goal, 103 assigned target, 121
	//! vehicle target set; anything else false.
	virtual bool queryProperty(int id);
	virtual void setProperty(int id, int value);
	virtual int getHealthScale();
	//! The factory calls it once right after building the object.
	virtual void update();
	//! Sets bits 0x81.
	virtual void enable();
	//! Clears bit 0x1.
	virtual void disable();
	virtual void setCountedCategory(int category);
	//! The metatype's category.
	virtual int getCountedCategory();
	virtual std::uint16_t getNavGroup();
	virtual std::uint16_t getNavTriangle();
	//! The translation of the model's absolute transformation.
	virtual lumora::core::vector3df getPosition() const;
	virtual lumora::core::quaternion getRotation() const;
	//! First column of the absolute transformation, negated.
	virtual lumora::core::vector3df getSideVector() const;
	//! Second column, negated: objects face along -Y of their model.
	virtual lumora::core::vector3df getDirection() const;
	virtual void setPosition(const lumora::core::vector3df& position);
	//! Degrees, converted by eulerToQuaternion.
	virtual void setRotationEuler(const lumora::core::vector3df& degrees);
	virtual void setRotation(const lumora::core::quaternion& rotation);
	//! Takes the other object's rotation and position and moves the body to its navigation cell.
	virtual void syncFrom(LevelObject* other);
	virtual physics::b2Body* getPhysicsBody();
	virtual int getMaxHealth();
	virtual int getHealth();
	virtual bool isDead();
	virtual float getSpeed();
	virtual lumora::core::vector3df getVelocity();
	virtual float getBaseHeight();
	virtual lumora::scene::ISceneNode* getBoundingNode();
	//! The model's world-space box; null without a model.
	virtual const lumora::core::aabbox3df* getBoundingBox();
	//! Every frame for objects of list kind 1: a pooled model follows the shown bit.
	virtual void updateFrame(int frameMs);
	virtual void onEvent(int code);
	//! Enables, shows and moves the object to list 0.
	virtual void spawn();
	//! Disables, hides and moves an enabled object to list 2.
	virtual void despawn();
	virtual void onActivate();
	virtual void onDeactivate();
	virtual int applyDamage(int amount, int kind, LevelObject* source);
	virtual int reservedQueryA();
	virtual int reservedQueryB();
	virtual void reservedOperation(int value);
	virtual void debugDraw();
	virtual int playSoundEffect(int id);

	// Non-virtual operations.

	//! The common initialisation from a record; takes the record's name unless `named` is false
	//! (an object that keeps none: the name is dropped without a copy).
	void initFromRecord(SLevelObjectRecord& record, bool named = true);
	//! Stores an owned copy (null clears).
	void setName(const char* text);
	const char* getName() const { return name; }
	//! Looks the metatype up by name while it is unknown.
	std::uint8_t getMetatype() const;
	std::uint8_t getMetatypeByte() const { return metatype; }
	void setMetatype(int value) { metatype = static_cast<std::uint8_t>(value); }
	bool isEnabled() const { return (flags & kFlagEnabled) != 0; }
	//! 0, 1, 2, or -1 for none.
	int getListKind() const;
	//! The icon's sprite frame, or -1 for none.
	int getMapIcon() const;
	//! Sets the icon bits from a frame (60 or negative: none).
	void setMapIcon(int frame);
	bool isWithinRange(LevelObject* other);
	//! The bounding node's box against the active camera's frustum.
	bool isInViewFrustum();
	//! Attaches (index >= 0) or removes (negative) a highlight model.
	void setHighlight(int index);
	//! The ray and steering test against the physics world; 1 when nothing was hit.
	int castRay(const lumora::core::vector3df& origin, const lumora::core::vector3df& direction,
				bool useVehicleMeshes, bool useCollisionTree, bool steer, lumora::core::vector3df* outHit,
				lumora::core::vector3df* outNormal, physics::b2Shape** outShape,
				lumora::core::vector3df* outSteerTarget);

	std::uint16_t getFlags() const { return flags; }
	void setFlags(std::uint16_t value) { flags = value; }
	void setEnabled(bool enabled);
	lumora::scene::ISceneNode* getSceneNode() const { return sceneNode; }
	//! Takes one reference of the node (null drops the model).
	void setSceneNode(lumora::scene::ISceneNode* node);
	lumora::scene::ISceneNode* getHighlightNode() const { return highlightNode; }
	std::uint8_t getHighlightIndex() const { return highlightIndex; }
	std::uint8_t getHighlightModel() const { return highlightModel; }
	PhysicAttributes* getPhysicAttributes() const { return physicAttributes; }
	//! Takes ownership.
	void setPhysicAttributes(PhysicAttributes* attributes);
	std::uint16_t getPlacement() const { return placement; }
	void setPlacement(std::uint16_t value) { placement = value; }
	//! The object's category: the metatype's entry when it was made, or what a test set.
	int getCategory() const { return category; }
	void setCategory(int value) { category = value; }
	//! Categories 2 to 6.
	bool isVehicle() const { return category >= 2 && category <= 6; }
	//! Categories 1, 8, 11 and 25.
	static bool isCharacterCategory(int category);

	//! Half angles of degrees, sines and cosines; normalised unless the length is exactly 1.
	static lumora::core::quaternion eulerToQuaternion(const lumora::core::vector3df& degrees);

	//! The device whose driver builds own models and whose scene holds them; none (the default)
	//! means the application's.
	static void setDevice(lumora::IDevice* value) { explicitDevice = value; }
	static lumora::IDevice* device();

	// Static tables.
	static void resetModelTables();
	//! Reads "./Highlights.array": M model names (each registered with 6 instances), N icons.
	static bool loadHighlights(const char* fileName);
	static void freeHighlights();
	//! Registers the highlight models again after the model cache was cleared.
	static void registerHighlightModels();
	static std::uint8_t categoryOf(int metatype);
	static std::uint8_t modelOf(int metatype);
	static std::uint8_t preloadOf(int metatype);
	static void setCategoryOf(int metatype, std::uint8_t value);
	static void setModelOf(int metatype, std::uint8_t value);
	static void setPreloadOf(int metatype, std::uint8_t value);
	static int highlightCount();
	//! -1 past either table.
	static int highlightModelAt(int index);
	static int highlightIconAt(int index);

	// The links of GameObjectList.
	LevelObject* prev = nullptr;
	LevelObject* next = nullptr;
	//! Owned; null for an object whose name was dropped.
	char* name = nullptr;
	//! The list the object belongs to, set before it is linked.
	GameObjectList* ownerList = nullptr;

	//! The object's state number (a collectible still to take is in state 5).
	int getState() const { return objectState; }
	void setState(int value) { objectState = value; }

	//! Counts the objects made in this process, from 1: unlike its address, which the heap may give
	//! a later object, the number names this object alone.
	std::uint64_t getSerial() const { return serial; }

protected:
	//! True when the metatype has a pooled model.
	bool hasPooledModel();

	std::uint16_t flags = 0;
	lumora::scene::ISceneNode* sceneNode = nullptr;
	lumora::scene::ISceneNode* highlightNode = nullptr;
	PhysicAttributes* physicAttributes = nullptr;
	//! Learnt by name on first ask, so a const object may fill it in.
	mutable std::uint8_t metatype = kNone8;
	std::uint8_t highlightModel = kNone8;
	std::uint8_t highlightIndex = kNone8;
	std::uint16_t placement = kInitialPlacement;

private:
	static lumora::IDevice* explicitDevice;

	int category = kNone8;
	//! Kept so an object without a model still answers where it was put.
	lumora::core::vector3df position;
	int objectState = 0;
	std::uint64_t serial;
};

#endif

#ifndef GAME_WORLD_LEVELOBJECT_H
#define GAME_WORLD_LEVELOBJECT_H

#include <cstdint>
#include <string>

#include "lumora/core/vector3d.h"

class PhysicAttributes;
namespace lumora::scene
{
class ISceneNode;
}

//! Stands in for the game objects until they are built: a name, metatype, category, flags,
//! position and scene node, and a settable record of what characters and vehicles will answer.
class LevelObject
{
public:
	//! What the character and vehicle code will answer for an object once it exists; tests and the
	//! loader set it by hand until then.
	struct SStandInTraits
	{
		std::uint32_t characterStateFlags = 0; //!< 0x400 / 0x2000000 seated, 0x2000 / 0x4000 dying or dead
		LevelObject* currentVehicle = nullptr; //!< the vehicle a character sits in
		bool chasing = false;                  //!< a police character's chase byte
		bool keepMarks[2] = {false, false};    //!< both set: a driver that keeps its vehicle
		bool police = false;
		bool freeToDespawn = false;            //!< a vehicle the spawner may take at once
		LevelObject* driver = nullptr;
		bool keepNear = false;
		LevelObject* companion = nullptr;
		int entryRange = 0;                    //!< how near on each axis the player must be to enter
		float speed = 0.0f;
		bool acceptsDriver = false;
		bool acceptsPassenger = false;
		PhysicAttributes* physics = nullptr;   //!< not owned
	};

	LevelObject() = default;
	//! Leaves the game-object manager's lists.
	virtual ~LevelObject();
	LevelObject(const LevelObject&) = delete;
	LevelObject& operator=(const LevelObject&) = delete;

	//! Null or "" for an unnamed (spawned) object.
	const char* getName() const { return name.empty() ? nullptr : name.c_str(); }
	void setName(const char* value) { name = value != nullptr ? value : ""; }
	int getMetatype() const { return metatype; }
	void setMetatype(int value) { metatype = value; }
	int getCategory() const { return category; }
	void setCategory(int value) { category = value; }
	std::uint16_t getFlags() const { return flags; }
	void setFlags(std::uint16_t value) { flags = value; }
	const lumora::core::vector3df& getPosition() const { return position; }
	void setPosition(const lumora::core::vector3df& value) { position = value; }
	lumora::scene::ISceneNode* getSceneNode() const { return sceneNode; }
	void setSceneNode(lumora::scene::ISceneNode* node) { sceneNode = node; }
	//! Flag bit 0x1.
	bool isEnabled() const { return (flags & 0x1) != 0; }
	void setEnabled(bool enabled);

	SStandInTraits& traits() { return standIn; }
	const SStandInTraits& traits() const { return standIn; }

	virtual void update(int dtMs);
	virtual void postLoad();
	virtual void debugDraw();
	//! A collectible's pick-up.
	virtual void pickUp();

	//! Categories 2 to 6.
	bool isVehicle() const { return category >= 2 && category <= 6; }
	//! Categories 1, 8, 11 and 25.
	static bool isCharacterCategory(int category);

	static void resetModelTables();
	static bool loadHighlights(const char* file);
	static void freeHighlights();

	//! The list the game-object manager filed the object in (-1 none) and its place there; the
	//! manager keeps both.
	int listIndex = -1;
	std::size_t listPosition = 0;

	// The physics calls of the world frame: a vehicle's steps round each fixed physics step and
	// its read-back, a character's facing from its body.
	virtual void physicsPreStep(float stepSeconds);
	virtual void physicsPostStep(float stepSeconds);
	virtual void physicsReadBack();
	virtual void updateFacingFromBody();

private:
	std::string name;
	int metatype = 0;
	int category = 0;
	std::uint16_t flags = 0;
	lumora::core::vector3df position;
	lumora::scene::ISceneNode* sceneNode = nullptr;
	SStandInTraits standIn;

public:
	//! The object's state number (a collectible still to take is in state 5).
	int getState() const { return objectState; }
	void setState(int value) { objectState = value; }

private:
	int objectState = 0;
};

#endif

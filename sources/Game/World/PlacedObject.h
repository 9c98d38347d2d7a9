#ifndef GAME_WORLD_PLACEDOBJECT_H
#define GAME_WORLD_PLACEDOBJECT_H

#include <cstdint>

#include "Game/World/LevelObject.h"

struct SPlacedRecord;

//! An object that keeps its own position, rotation and navigation triangle instead of asking its
//! model, so it can be placed before the model exists; the base of most markers.
class PlacedObject : public LevelObject
{
public:
	PlacedObject() = default;
	~PlacedObject() override;

	//! The base load, then the node takes the stored position and rotation.
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override;
	void releaseSceneNode() override;
	std::uint16_t getNavGroup() override { return navGroup; }
	std::uint16_t getNavTriangle() override { return navTriangle; }
	lumora::core::vector3df getPosition() const override { return placedPosition; }
	lumora::core::quaternion getRotation() const override { return rotation; }
	//! The stored rotation applied to (-1, 0, 0).
	lumora::core::vector3df getSideVector() const override;
	//! The stored rotation applied to (0, -1, 0).
	lumora::core::vector3df getDirection() const override;
	//! Stores only; the node stays where it is.
	void setPosition(const lumora::core::vector3df& position) override;
	void setRotationEuler(const lumora::core::vector3df& degrees) override;
	void setRotation(const lumora::core::quaternion& value) override;

	//! The level-object head, then the navigation group and triangle (kept as 16-bit values).
	void initFromRecord(SLevelObjectRecord& record, const SPlacedRecord& placed);
	//! The same from the first two values of a longer record.
	void initFromRecord(SLevelObjectRecord& record, std::int32_t group, std::int32_t triangle);

protected:
	lumora::core::vector3df placedPosition;
	lumora::core::quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
	std::uint16_t navGroup = 0;
	std::uint16_t navTriangle = 0;
};

#endif

/*
 * Holds position and rotation in the object itself and copies them to the model node at two
 * moments only: after a load and after initialisation from a record. Between those, the setters
 * change just the stored values, and the direction vectors are computed from the stored rotation,
 * so they work without a node.
 */
#include "Game/World/PlacedObject.h"

#include "Game/World/ObjectRecords.h"
#include "lumora/scene/ISceneNode.h"

PlacedObject::~PlacedObject() = default;

namespace placedobject
{
void placeNode(lumora::scene::ISceneNode& node, const lumora::core::vector3df& at, const lumora::core::quaternion& q)
{
	// The absolute transform is updated at once, so it matches the new position and rotation
	// without waiting for a later scene update.
	node.setPosition(at);
	node.setRotation(q);
	node.updateAbsolutePosition(false);
}
//! The vector turned by the unit quaternion: v + 2w (q x v) + 2 q x (q x v).
lumora::core::vector3df rotate(const lumora::core::quaternion& q, const lumora::core::vector3df& v)
{
	// A quarter turn about Z, q = (0, 0, 0.707, 0.707), on (0, -1, 0): t is (1.414, 0, 0), t * W
	// is (1, 0, 0) and the last cross product (0, 1, 0), which sum to (1, 0, 0).
	const lumora::core::vector3df axis(q.X, q.Y, q.Z);
	const lumora::core::vector3df t = axis.crossProduct(v) * 2.0f;
	return v + t * q.W + axis.crossProduct(t);
}
} // namespace placedobject

lumora::scene::ISceneNode* PlacedObject::loadSceneNode(int count, InstanceWord** outData)
{
	LevelObject::loadSceneNode(count, outData);
	if (sceneNode != nullptr)
		placedobject::placeNode(*sceneNode, placedPosition, rotation);
	return sceneNode;
}

void PlacedObject::releaseSceneNode()
{
	LevelObject::releaseSceneNode();
}

lumora::core::vector3df PlacedObject::getSideVector() const
{
	return placedobject::rotate(rotation, lumora::core::vector3df(-1.0f, 0.0f, 0.0f));
}

lumora::core::vector3df PlacedObject::getDirection() const
{
	return placedobject::rotate(rotation, lumora::core::vector3df(0.0f, -1.0f, 0.0f));
}

void PlacedObject::setPosition(const lumora::core::vector3df& position)
{
	placedPosition = position;
}

void PlacedObject::setRotationEuler(const lumora::core::vector3df& degrees)
{
	// The angles are converted at once and not kept; only the quaternion is stored.
	rotation = eulerToQuaternion(degrees);
}

void PlacedObject::setRotation(const lumora::core::quaternion& value)
{
	rotation = value;
}

void PlacedObject::initFromRecord(SLevelObjectRecord& record, const SPlacedRecord& placed)
{
	initFromRecord(record, placed.values[0], placed.values[1]);
}

void PlacedObject::initFromRecord(SLevelObjectRecord& record, std::int32_t group, std::int32_t triangle)
{
	LevelObject::initFromRecord(record);
	// A model of its own was built at the origin: it stands where the object was put.
	if (sceneNode != nullptr)
		placedobject::placeNode(*sceneNode, placedPosition, rotation);
	// The casts keep the low 16 bits, so a value of -1 in the record is read back as 65535.
	navGroup = static_cast<std::uint16_t>(group);
	navTriangle = static_cast<std::uint16_t>(triangle);
}

/*
 * Gives a camera placed in the level its pose, either fixed where the record put it or carried
 * along by an object. initFromData fills the fixed pose; activate with an object turns the same
 * two points into offsets, and update adds them to the object's position.
 */
#include "Game/Camera/CameraObject.h"

#include <cmath>

#include "Game/Camera/CameraObjectRecord.h"
#include "Game/Characters/Character.h"
#include "Game/World/ObjectRecords.h"
#include "lumora/os/Printer.h"

using lumora::core::vector3df;

namespace cameraobject
{
// Rotates by a unit quaternion without building a matrix. A quarter turn about Z, (0, 0, 0.7071,
// 0.7071), takes (1, 0, 0) to (0, 1, 0).
vector3df rotate(const lumora::core::quaternion& q, const vector3df& v)
{
	const vector3df axis(q.X, q.Y, q.Z);
	const vector3df t = axis.crossProduct(v) * 2.0f;
	return v + t * q.W + axis.crossProduct(t);
}

LevelObject* seatedVehicle(LevelObject* object)
{
	if (!LevelObject::isCharacterCategory(object->getCategory()))
		return nullptr;
	if (const auto* character = dynamic_cast<const Character*>(object))
		return character->isSeatedInVehicle() ? character->getVehicle() : nullptr;
	return Character::seatedVehicleOf(object);
}
} // namespace cameraobject

bool CameraObject::initFromData(SLevelObjectRecord& head, const SCameraObjectRecord& tail)
{
	PlacedObject::initFromRecord(head, 0, 0);
	lookAt = vector3df(static_cast<float>(tail.lookAt[0]), static_cast<float>(tail.lookAt[1]),
					   static_cast<float>(tail.lookAt[2]));
	const vector3df at = PlacedObject::getPosition();
	// Only the placed position can fail here, since the look-at point is converted from integers.
	// On refusal the camera's own position and target stay untouched.
	if (!std::isfinite(at.X) || !std::isfinite(at.Y) || !std::isfinite(at.Z))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "CameraObject %s: refused a position that is not finite",
								  getName() != nullptr ? getName() : "");
		return false;
	}
	Camera::setPosition(at);
	Camera::setTarget(lookAt);
	return true;
}

void CameraObject::activate(LevelObject* object, int)
{
	if (object != nullptr)
		if (LevelObject* vehicle = cameraobject::seatedVehicle(object))
			object = vehicle;
	attach(object);
	if (object == nullptr)
		return;
	const lumora::core::quaternion q = object->getRotation();
	// The placed coordinates are now read as offsets in the object's frame. They are rotated only
	// here, so later turns of the object do not swing the camera.
	positionOffset = cameraobject::rotate(q, PlacedObject::getPosition());
	targetOffset = cameraobject::rotate(q, lookAt);
	// Fills the pose at once, because setMode reads it straight after activate.
	update(0.0f);
}

void CameraObject::update(float)
{
	if (followed == nullptr)
		return;
	const vector3df at = followed->getPosition();
	Camera::position = at + positionOffset;
	Camera::target = at + targetOffset;
}

#ifndef GAME_CAMERA_CAMERAOBJECT_H
#define GAME_CAMERA_CAMERAOBJECT_H

#include "Game/Camera/Camera.h"
#include "Game/World/PlacedObject.h"

struct SCameraObjectRecord;
struct SLevelObjectRecord;

//! A camera placed in the level data (object type 10). Script commands hand it to the camera
//! manager as the mode-3 camera; it stays where it was placed, or rides along with an object at
//! the offsets taken when it was activated.
class CameraObject : public Camera, public PlacedObject
{
public:
	using PlacedObject::getPosition;
	using PlacedObject::setPosition;
	using PlacedObject::update;

	bool isInSpecialNavGroup() override { return false; }
	void activate(LevelObject* object, int placement) override;
	void update(float dt) override;

	//! Takes the head and the look-at point; false for a look-at point that is not finite.
	bool initFromData(SLevelObjectRecord& head, const SCameraObjectRecord& tail);

	const lumora::core::vector3df& getLookAt() const { return lookAt; }
	const lumora::core::vector3df& getPositionOffset() const { return positionOffset; }
	const lumora::core::vector3df& getTargetOffset() const { return targetOffset; }
	//! The camera part the manager switches to.
	Camera* asCamera() { return this; }
	const lumora::core::vector3df& getCameraPosition() const { return Camera::getPosition(); }

private:
	lumora::core::vector3df lookAt;
	lumora::core::vector3df positionOffset;
	lumora::core::vector3df targetOffset;
};

#endif

/*
 * Declares a vehicle camera without easing: the chase record holds the geometry, and the last
 * place and direction let it skip frames in which nothing changed.
 */
#ifndef GAME_CAMERA_FOLLOWCAMERA_H
#define GAME_CAMERA_FOLLOWCAMERA_H

#include "Game/Camera/Camera.h"
#include "Game/Camera/VehicleChase.h"

class Vehicle;

//! Mode 2: fixed rigidly behind the vehicles of metatypes 62 and 129; ignores drags.
class FollowCamera : public Camera
{
public:
	void activate(LevelObject* object, int placement) override;
	void update(float dt) override;
	void onActivated() override;
	void getReferenceVector(lumora::core::vector3df& out) override;
	void setSideView(bool flag) override;

	bool isRadioStarted() const { return radioStarted; }

private:
	Vehicle* vehicle() const { return SVehicleChase::chased(followed); }

	lumora::core::vector3df positionCopy;
	SVehicleChase chase;
	lumora::core::vector3df lastVehiclePosition;
	lumora::core::vector3df lastVehicleDirection;
	// Cleared on activation, so the radio is started once per activation.
	bool radioStarted = false;
};

#endif

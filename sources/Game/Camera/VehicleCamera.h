#ifndef GAME_CAMERA_VEHICLECAMERA_H
#define GAME_CAMERA_VEHICLECAMERA_H

#include "Game/Camera/Camera.h"
#include "Game/Camera/VehicleChase.h"

class Vehicle;

//! Mode 1: chases the player's vehicle; its distance breathes with acceleration between the
//! vehicle's minimum and maximum and it swings round when the vehicle drives across the view.
class VehicleCamera : public Camera
{
public:
	void activate(LevelObject* object, int placement) override;
	void update(float dt) override;
	void onActivated() override;
	void getReferenceVector(lumora::core::vector3df& out) override;
	void setRotationInput(float dx, float dy) override;
	void orbit(float dt, const lumora::core::vector3df& center, float distance, const lumora::core::vector3df& up,
			   const lumora::core::vector3df& axis, float maxDeg, float minDeg) override;
	void setSideView(bool flag) override;

	float getDistance() const { return chase.distance; }
	float getPitchRate() const { return pitchRate; }
	bool isRadioStarted() const { return radioStarted; }

private:
	Vehicle* vehicle() const { return SVehicleChase::chased(followed); }

	SVehicleChase chase;
	float lastSpeed = 0.0f;
	float yawRate = 0.0f;
	float pitchRate = 0.0f;
	bool radioStarted = false;
};

#endif

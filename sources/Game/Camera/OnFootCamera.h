#ifndef GAME_CAMERA_ONFOOTCAMERA_H
#define GAME_CAMERA_ONFOOTCAMERA_H

#include "Game/Camera/Camera.h"

class Character;

//! Mode 0: keeps 450 units behind the player's character and 250 above it, looking 180 above
//! its feet; a drag on the free screen orbits it between 10 and 45 degrees above the horizon.
class OnFootCamera : public Camera
{
public:
	static constexpr float kDistance = 450.0f;
	static constexpr float kHeight = 250.0f;
	static constexpr float kTargetHeight = 180.0f;

	void activate(LevelObject* object, int placement) override;
	void update(float dt) override;
	void onActivated() override;
	void getReferenceVector(lumora::core::vector3df& out) override;
	void setRotationInput(float dx, float dy) override;
	void orbit(float dt, const lumora::core::vector3df& center, float distance, const lumora::core::vector3df& up,
			   const lumora::core::vector3df& axis, float maxDeg, float minDeg) override;

	//! Puts the camera behind the character on the line from the object through it.
	void placeFacing(LevelObject* object);
	//! Puts the camera around the character as the placement says.
	void place(LevelObject* object, int placement);

	float getYawRate() const { return yawRate; }
	float getPitchRate() const { return pitchRate; }
	bool isRealigning() const { return realign; }

private:
	Character* character() const;
	lumora::core::vector3df placementDirection(int placement) const;

	bool realign = false;
	float referenceHeight = 0.0f;
	float yawRate = 0.0f;
	float pitchRate = 0.0f;
};

#endif

#ifndef GAME_CAMERA_VEHICLECHASE_H
#define GAME_CAMERA_VEHICLECHASE_H

#include "lumora/core/vector3d.h"

class LevelObject;
class Vehicle;

//! What the cameras behind a vehicle keep of it: their distance, the offsets of their target and
//! their eye from the vehicle, and the height they measure the eye from.
struct SVehicleChase
{
	float distance = 0.0f;
	lumora::core::vector3df targetOffset;
	lumora::core::vector3df positionOffset;
	float referenceHeight = 0.0f;

	//! Starts straight behind the vehicle at its farthest distance, at the heights its camera
	//! parameters give; answers the camera's target and eye.
	void start(const Vehicle& vehicle, lumora::core::vector3df& target, lumora::core::vector3df& position);
	//! The target's offset ahead of the vehicle along the direction, at its target height.
	void aimAhead(const Vehicle& vehicle, const lumora::core::vector3df& direction);
	//! The side view: the target ahead of the vehicle, the eye at its farthest distance on the
	//! side the flag chooses, at its camera height.
	void sideView(const Vehicle& vehicle, bool flag, lumora::core::vector3df& target, lumora::core::vector3df& position);
	//! The followed object when it is a vehicle with a model; none otherwise.
	static Vehicle* chased(LevelObject* followed);
};

#endif

#ifndef GAME_CAMERA_CAMERABLEND_H
#define GAME_CAMERA_CAMERABLEND_H

#include "lumora/core/vector3d.h"

//! One vector travelling from a start to an end over a duration: the scene camera's position or
//! target between two cameras (kind 1) or behind a moving camera (kind 4).
struct CameraBlend
{
	static constexpr int kNone = 0;
	static constexpr int kSwitch = 1;
	static constexpr int kRetarget = 4;

	lumora::core::vector3df start;
	lumora::core::vector3df end;
	lumora::core::vector3df current;
	float progress = 0.0f;
	int kind = kNone;
	float duration = 0.0f;

	//! Starts again from one vector to another.
	void restart(const lumora::core::vector3df& from, const lumora::core::vector3df& to, int newKind, float seconds)
	{
		start = from;
		end = to;
		current = from;
		progress = 0.0f;
		kind = newKind;
		duration = seconds;
	}

	//! Advances by dt seconds; a duration of 0 jumps to the end. Kind 0 stays as it is.
	void step(float dt)
	{
		if (kind != kSwitch && kind != kRetarget)
			return;
		if (duration > 0.0f)
			progress += dt / duration;
		if (progress > 1.0f || duration == 0.0f)
			progress = 1.0f;
		current = start + (end - start) * progress;
	}
};

#endif

#ifndef GAME_CAMERA_FIRSTPERSONCAMERA_H
#define GAME_CAMERA_FIRSTPERSONCAMERA_H

#include "Game/Camera/AimCamera.h"

//! Mode 5: looks from the character's view node with the aim camera's gestures, tilting without
//! limit; hides the player's model and the HUD while active.
class FirstPersonCamera : public AimCamera
{
public:
	//! The eye stands this far behind the view node.
	static constexpr float kBehindViewNode = 100.0f;

	void activate(LevelObject* object, int placement) override;
	void update(float dt) override;
	void onActivated() override;
	void onDeactivated() override;
	void setZoom(float value) override;

protected:
	bool limitsPitch() const override { return false; }

private:
	lumora::core::vector3df viewEye() const;
};

#endif

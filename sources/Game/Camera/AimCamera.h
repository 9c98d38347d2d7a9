#ifndef GAME_CAMERA_AIMCAMERA_H
#define GAME_CAMERA_AIMCAMERA_H

#include "Game/Camera/Camera.h"

class Character;
class TouchSlotTable;

//! Mode 4: the scope view of weapon types 14 and 15. It looks from the character at the weapon's
//! height; horizontal drags turn the character, vertical drags tilt (between 30 down and 55 up)
//! and a pinch zooms between 6 and 50 degrees.
class AimCamera : public Camera
{
public:
	static constexpr float kMinZoom = 6.0f;
	static constexpr float kMaxZoom = 50.0f;
	static constexpr float kZoomStep = 0.1f;
	static constexpr float kLookDistance = 300.0f;

	void activate(LevelObject* object, int placement) override;
	void update(float dt) override;
	void onActivated() override;
	void onDeactivated() override;
	void setZoom(float value) override;

	float getPitch() const { return pitch; }
	void setPitch(float value) { pitch = value; }
	float getZoomValue() const { return zoom; }
	void setZoomValue(float value) { zoom = value; }

	//! The touches the gestures read: the multi-touch handler's, or the table set here (tests).
	static void setTouchSourceOverride(TouchSlotTable* table);
	static TouchSlotTable* touchSource();

protected:
	Character* character() const;
	//! The gesture step both touch cameras run once ready.
	void handleTouches();
	void pinchZoom(int x0, int y0, int x1, int y1);
	void dragLook(int x, int y);
	//! The pitch limits of a downward and an upward drag hold (the first-person camera has none).
	virtual bool limitsPitch() const { return true; }
	//! The character's direction tilted down by the pitch about its side vector.
	lumora::core::vector3df tiltedDirection() const;
	//! The on-character pitch towards the target, as both touch cameras take it at activation.
	void takePitchTowardsTarget();

	float pitch = 0.0f;
	int touchCount = 0;
	int pinchDistance = 0;
	int lastTouch[2] = {0, 0};
	float zoom = kMaxZoom;
	float zoomStep = kZoomStep;
	lumora::core::vector3df eye;
};

#endif

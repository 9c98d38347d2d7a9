#ifndef GAME_CAMERA_CAMERAMANAGER_H
#define GAME_CAMERA_CAMERAMANAGER_H

#include "Game/Camera/CameraBlend.h"
#include "lumora/core/vector3d.h"

class Camera;
class LevelObject;
class TouchZone;

namespace lumora
{
namespace scene
{
class ICameraSceneNode;
struct SViewVolume;
} // namespace scene
} // namespace lumora

//! Owns the scene camera and the six camera slots (one per mode), switches between them, blends
//! the scene camera from one to the next, keeps it above the ground, adds the explosion shake and
//! feeds the audio listener.
class CameraManager
{
public:
	enum E_MODE
	{
		EM_ON_FOOT,
		EM_VEHICLE,
		EM_FOLLOW,
		EM_PLACED,
		EM_AIM,
		EM_FIRST_PERSON,
		EM_COUNT
	};
	static const char* const kModeNames[EM_COUNT];

	static constexpr float kNear = 50.0f;
	static constexpr float kFar = 8000.0f;
	static constexpr float kFovRadians = 0.8726646f;
	static constexpr float kDegreesToRadians = 0.017453292f;
	static constexpr float kRadiansToDegrees = 57.295776f;
	//! Where the scene camera stands until the first switch: the fountain's view of the town.
	static constexpr float kStartEye[3] = {61000.0f, 16500.0f, 900.0f};
	static constexpr float kStartTarget[3] = {63400.0f, 19300.0f, 100.0f};
	static constexpr float kStartFovDegrees = 50.0f;
	static constexpr float kStartNear = kNear;

	//! The manager, made when missing. Made while the application has a device, it adds a camera
	//! node under the scene's root and makes it the active camera.
	static CameraManager* getInstance();
	//! Deletes the manager (its cameras with it) and the cameras' shared ground tracker.
	static void destroyInstance();
	//! The manager when one exists, else null.
	static CameraManager* peekInstance();

	CameraManager();
	~CameraManager();
	CameraManager(const CameraManager&) = delete;
	CameraManager& operator=(const CameraManager&) = delete;

	//! The scene camera: the active camera of the device's scene while the application has a
	//! device, else whatever was set in `camera` (null when nothing was).
	lumora::scene::ICameraSceneNode* getCamera();
	//! The current camera's position, or the scene camera's without a current camera or while it
	//! is held.
	lumora::core::vector3df getPosition();
	//! The current camera's target, or the scene camera's without one or while it is held.
	lumora::core::vector3df getTarget();
	//! The scene camera's view volume; null without a scene camera.
	const lumora::scene::SViewVolume* getViewFrustum();

	//! The per-frame step (ms of the game clock).
	void update(int dtMs);
	//! The explosion shake the last update added to the camera (the developer's trace reads it).
	const lumora::core::vector3df& getLastShake() const { return lastShake; }
	//! Switches to the camera of the mode following the object, blending over the seconds (a
	//! negative time cuts); the placement serves the on-foot camera.
	void setMode(int mode, LevelObject* target, float blend, int placement);
	int getMode() const { return mode; }
	bool isCurrentMode(int value) const;
	bool isCurrentCameraReady() const;
	Camera* getCurrentCamera() const { return current; }
	//! The camera of a mode 0-5 (mode 3 the placed camera); null for others.
	Camera* getCameraOfMode(int value) const;
	//! The mode-3 camera a switch to mode 3 uses (not owned).
	void setPlacedCamera(Camera* value) { placed = value; }
	Camera* getPlacedCamera() const { return placed; }

	//! Sets the current camera's followed object and answers the camera (null without one).
	Camera* setCurrentCameraTarget(LevelObject* target);
	LevelObject* getCurrentTargetObject() const;
	LevelObject* getCurrentCameraTarget() const { return getCurrentTargetObject(); }

	void setZoom(float value);
	void setFovDegrees(float degrees);
	float getFovDegrees();
	void setRoll(float angle);
	void setSideView(bool flag);
	void frameObject(LevelObject* object);

	//! Set by the touch zone when a drag on it ends.
	void setDragEnded(bool value) { dragEnded = value; }
	bool isDragEnded() const { return dragEnded; }
	bool isBlending() const { return blending; }
	//! The audio listener follows the camera while enabled (play runs).
	bool isListenerEnabled() const { return listenerEnabled; }
	void setListenerEnabled(bool value) { listenerEnabled = value; }
	//! Older name of the listener byte.
	bool isFollowing() const { return listenerEnabled; }
	void setFollowing(bool value) { listenerEnabled = value; }

	const CameraBlend& getPositionBlend() const { return positionBlend; }
	const CameraBlend& getTargetBlend() const { return targetBlend; }

	//! While a developer tool holds the scene camera, the view position and target the world asks
	//! for are the scene camera's.
	void setSceneCameraHeld(bool value) { sceneCameraHeld = value; }
	bool isSceneCameraHeld() const { return sceneCameraHeld; }

	//! The touch zone the drags come from: the HUD's, or the one set here (tests).
	void setTouchZoneOverride(TouchZone* zone) { touchZoneOverride = zone; }
	TouchZone* getTouchZone() const;

	//! Looks through that scene camera (near, far, field of view and up vector as at construction);
	//! for tools and tests without a device.
	void setSceneCamera(lumora::scene::ICameraSceneNode* node);

	//! The scene camera; tests may set it when there is no device.
	lumora::scene::ICameraSceneNode* camera = nullptr;

private:
	void applyDragOrbit(int dtMs);
	void retargetPositionBlend();
	void retargetTargetBlend();
	float retargetDuration() const;

	int mode = EM_ON_FOOT;
	lumora::core::vector3df lastShake;
	Camera* current = nullptr;
	Camera* owned[EM_COUNT] = {};
	Camera* placed = nullptr;
	bool dragEnded = false;
	bool blending = false;
	bool listenerEnabled = false;
	bool sceneCameraHeld = false;
	CameraBlend positionBlend;
	CameraBlend targetBlend;
	TouchZone* touchZoneOverride = nullptr;
};

#endif

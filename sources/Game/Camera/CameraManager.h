#ifndef GAME_CAMERA_CAMERAMANAGER_H
#define GAME_CAMERA_CAMERAMANAGER_H

#include "lumora/core/vector3d.h"

class LevelObject;

namespace lumora
{
namespace scene
{
class ICameraSceneNode;
struct SViewVolume;
} // namespace scene
} // namespace lumora

//! Stands in for the camera manager until the game's camera is built: only the scene camera, which
//! starts at the fountain's view of the town.
class CameraManager
{
public:
	//! The start view: eye, target, vertical field of view (degrees) and near plane.
	static constexpr float kStartEye[3] = {61000.0f, 16500.0f, 900.0f};
	static constexpr float kStartTarget[3] = {63400.0f, 19300.0f, 100.0f};
	static constexpr float kStartFovDegrees = 50.0f;
	static constexpr float kStartNear = 50.0f;

	//! The manager, made when missing. Made while the application has a device whose scene has
	//! no active camera, it adds a camera node at the start view and makes it the active camera.
	static CameraManager* getInstance();
	//! Deletes the manager; the scene keeps its camera node, so a new manager looks through it.
	static void destroyInstance();
	//! The manager when one exists, else null.
	static CameraManager* peekInstance();

	//! The camera the game looks through: the active camera of the device's scene manager while
	//! the application has a device, else whatever was set here (null when nothing was).
	lumora::scene::ICameraSceneNode* getCamera();
	//! The current camera's absolute position; the origin without a camera.
	lumora::core::vector3d<float> getPosition();
	//! The point the current camera looks at; the origin without a camera.
	lumora::core::vector3d<float> getTarget();
	//! The current camera's view volume (planes and box); null without a camera.
	const lumora::scene::SViewVolume* getViewFrustum();
	void update(int dtMs);
	//! Switches the camera to a mode (4 and 5 the cover views) following the object, blending over
	//! the given seconds (recorded).
	void setMode(int mode, LevelObject* target, float blend, int flags);
	//! The object the camera follows.
	void setCurrentCameraTarget(LevelObject* target);
	LevelObject* getCurrentCameraTarget() const { return cameraTarget; }
	//! The byte that lets the camera follow its target.
	bool isFollowing() const { return follow; }
	void setFollowing(bool value) { follow = value; }

	lumora::scene::ICameraSceneNode* camera = nullptr;

private:
	LevelObject* cameraTarget = nullptr;
	bool follow = true;
};

#endif

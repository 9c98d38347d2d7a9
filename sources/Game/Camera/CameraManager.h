#ifndef GAME_CAMERA_CAMERAMANAGER_H
#define GAME_CAMERA_CAMERAMANAGER_H

namespace lumora
{
namespace scene
{
class ICameraSceneNode;
}
} // namespace lumora

//! Stands in for the camera manager until the game's camera is built: only the scene camera.
class CameraManager
{
public:
	static CameraManager* getInstance();

	//! The camera the game looks through: the active camera of the device's scene manager while
	//! the application has a device, else whatever was set here (null when nothing was).
	lumora::scene::ICameraSceneNode* getCamera();

	lumora::scene::ICameraSceneNode* camera = nullptr;
};

#endif

/*
 * Gives access to the scene's active camera and records requests to change the camera mode. The
 * first getInstance() makes the manager and adds a start camera if the scene has none. Position,
 * target and frustum queries go through getCamera(), which asks the scene again each time, so a
 * switched camera is noticed at once.
 */
#include "Game/Camera/CameraManager.h"

#include <numbers>
#include <string>

#include "Core/Application.h"
#include "lumora/IDevice.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "standin/CallRecorder.h"

namespace
{
CameraManager* gCameraManager = nullptr;

// Null when the application, its device or a scene manager of this type is absent, so callers must
// test the result.
lumora::scene::CSceneManager* cameraManagerScenes()
{
	const Application* application = Application::GetInstance();
	lumora::IDevice* device = application != nullptr ? application->GetDevice() : nullptr;
	return device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
}

void cameraManagerAddStartCamera(lumora::scene::CSceneManager& scenes)
{
	using lumora::core::vector3d;
	const vector3d<float> eye(CameraManager::kStartEye[0], CameraManager::kStartEye[1], CameraManager::kStartEye[2]);
	const vector3d<float> target(CameraManager::kStartTarget[0], CameraManager::kStartTarget[1],
								 CameraManager::kStartTarget[2]);
	auto* node = new lumora::scene::CCameraSceneNode(-1, eye, target);
	node->setUpVector(vector3d<float>(0, 0, 1));
	// Converts degrees to radians: 90 degrees, for example, would become about 1.571.
	node->setFOV(CameraManager::kStartFovDegrees * std::numbers::pi_v<float> / 180.0f);
	node->setNearValue(CameraManager::kStartNear);
	scenes.getRootSceneNode()->addChild(node);
	// Comes after addChild so that the absolute position is worked out with the parent in place.
	node->updateAbsolutePosition(false);
	scenes.setActiveCamera(node);
	// Gives up the creator's reference now that the root node holds the camera.
	node->drop();
}
} // namespace

CameraManager* CameraManager::getInstance()
{
	if (gCameraManager == nullptr)
	{
		gCameraManager = new CameraManager();
		lumora::scene::CSceneManager* scenes = cameraManagerScenes();
		// Tried only when the instance is made; later calls add no camera.
		if (scenes != nullptr && scenes->getActiveCamera() == nullptr)
			cameraManagerAddStartCamera(*scenes);
	}
	return gCameraManager;
}

void CameraManager::destroyInstance()
{
	delete gCameraManager;
	gCameraManager = nullptr;
	CallRecorder::Record("CameraManager::destroyInstance");
}

// Unlike getInstance(), this creates nothing and may return null.
CameraManager* CameraManager::peekInstance()
{
	return gCameraManager;
}

lumora::scene::ICameraSceneNode* CameraManager::getCamera()
{
	if (lumora::scene::CSceneManager* scenes = cameraManagerScenes())
		camera = scenes->getActiveCamera();
	// Without a scene manager this is the camera remembered from an earlier call.
	return camera;
}

// With no camera the result is a default vector, which a caller cannot tell from a real position
// of the same value.
lumora::core::vector3d<float> CameraManager::getPosition()
{
	lumora::scene::ICameraSceneNode* current = getCamera();
	return current != nullptr ? current->getAbsolutePosition() : lumora::core::vector3d<float>();
}

lumora::core::vector3d<float> CameraManager::getTarget()
{
	lumora::scene::ICameraSceneNode* current = getCamera();
	return current != nullptr ? current->getTarget() : lumora::core::vector3d<float>();
}

const lumora::scene::SViewVolume* CameraManager::getViewFrustum()
{
	lumora::scene::ICameraSceneNode* current = getCamera();
	// Points into the camera node, so it must not be kept beyond that camera's life.
	return current != nullptr ? &current->getViewFrustum() : nullptr;
}

void CameraManager::update(int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("CameraManager::update", std::to_string(dtMs));
}

void CameraManager::setCurrentCameraTarget(LevelObject* target)
{
	cameraTarget = target;
	CallRecorder::Record("CameraManager::setCurrentCameraTarget");
}

void CameraManager::setMode(int mode, LevelObject*, float blend, int flags)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("CameraManager::setMode",
							 std::to_string(mode) + " " + std::to_string(blend) + " " + std::to_string(flags));
}

#include "Game/Camera/CameraManager.h"

#include "Core/Application.h"
#include "lumora/IDevice.h"
#include "lumora/scene/CSceneManager.h"

CameraManager* CameraManager::getInstance()
{
	static CameraManager instance;
	return &instance;
}

lumora::scene::ICameraSceneNode* CameraManager::getCamera()
{
	const Application* application = Application::GetInstance();
	lumora::IDevice* device = application != nullptr ? application->GetDevice() : nullptr;
	if (device != nullptr)
	{
		auto* scenes = dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager());
		camera = scenes != nullptr ? scenes->getActiveCamera() : nullptr;
	}
	return camera;
}

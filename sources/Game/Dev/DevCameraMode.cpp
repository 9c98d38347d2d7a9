/*
 * Turns a mode, an object and its name into one CameraManager switch, and refuses before the
 * manager is changed.
 */
#include "Game/Dev/DevCameraMode.h"

#include "Game/Camera/CameraManager.h"
#include "Game/Camera/CameraObject.h"
#include "Game/Player/Player.h"
#include "lumora/os/Printer.h"

bool DevCameraMode::apply(int mode, LevelObject* named, const std::string& name, float seconds)
{
	CameraManager* cameras = CameraManager::getInstance();
	if (mode == CameraManager::EM_PLACED)
	{
		// The cast gives null for a missing object and for one that is no camera object, so both
		// end in the same warning.
		auto* placed = dynamic_cast<CameraObject*>(named);
		if (placed == nullptr)
		{
			lumora::os::Printer::log(("dev script: camera-mode 3 " + name + ": no such camera object").c_str(),
									 lumora::ELL_WARNING);
			return false;
		}
		cameras->setPlacedCamera(placed->asCamera());
		cameras->setMode(mode, nullptr, seconds, 0);
		return true;
	}
	LevelObject* followed = named;
	// A name that found nothing stops here, so the fallback to the current player serves only an
	// empty name.
	if (!name.empty() && followed == nullptr)
	{
		lumora::os::Printer::log(("dev script: camera-mode " + std::to_string(mode) + " " + name + ": no such object").c_str(),
								 lumora::ELL_WARNING);
		return false;
	}
	if (followed == nullptr)
		followed = Player::currentPlayer;
	cameras->setMode(mode, followed, seconds, 0);
	return true;
}

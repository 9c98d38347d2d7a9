/*
 * Forwards the player's requests to the control manager and the camera manager, so that callers
 * need no null checks of their own. A call looks the manager up anew, through the Application for
 * the controls and through peekInstance() for the camera, and keeps no pointer between calls. With
 * no application or no manager, the queries answer false and the commands do nothing, so a caller
 * can't tell a dropped command from a done one.
 */
#include "Game/Player/PlayerControls.h"

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"

namespace playercontrolsimpl
{
CControlManager* manager()
{
	Application* application = Application::GetInstance();
	return application != nullptr ? application->GetControlManager() : nullptr;
}
} // namespace playercontrolsimpl

namespace playercontrols
{
bool transitionRunning()
{
	const CControlManager* controls = playercontrolsimpl::manager();
	return controls != nullptr && controls->isTransitionRunning();
}

bool inputLocked()
{
	const CControlManager* controls = playercontrolsimpl::manager();
	return controls != nullptr && controls->isInputLocked();
}

void unlockInput()
{
	if (CControlManager* controls = playercontrolsimpl::manager())
		controls->unlockInput();
}

// The frame time is accepted but not passed on: the manager's own update() takes no argument.
void update(int /*dtMs*/)
{
	if (CControlManager* controls = playercontrolsimpl::manager())
		controls->update();
}

void switchToPlayer(bool animated)
{
	if (CControlManager* controls = playercontrolsimpl::manager())
		controls->switchToPlayer(animated);
}

void switchToOnFoot(bool first, bool second)
{
	if (CControlManager* controls = playercontrolsimpl::manager())
		controls->switchToOnFoot(first, second);
}

void bindPlayer(Player* player)
{
	if (CControlManager* controls = playercontrolsimpl::manager())
		controls->bindPlayer(player);
}

void setCameraRoll(float roll)
{
	if (CameraManager* camera = CameraManager::peekInstance())
		camera->setRoll(roll);
}
} // namespace playercontrols

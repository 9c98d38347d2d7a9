/*
 * Passes player switches and player binding on to the application's control manager, and drops
 * them silently while there is none. The transition and input lock queries always answer false
 * here.
 */
#include "Game/Kestrane/PlayerControls.h"

#include "Core/Application.h"
#include "Game/ControlHandlers/CControlManager.h"

namespace playercontrolsimpl
{
// Null before the application exists, so callers test the result on each call and keep no pointer.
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
	return false;
}

bool inputLocked()
{
	return false;
}

void unlockInput() {}

void update(int /*dtMs*/) {}

void switchToPlayer(bool animated)
{
	if (CControlManager* controls = playercontrolsimpl::manager())
		controls->switchToPlayer(animated);
}

void switchToOnFoot(bool first, bool /*second*/)
{
	// The first flag goes on as the animation choice.
	if (CControlManager* controls = playercontrolsimpl::manager())
		controls->switchToPlayer(first);
}

void bindPlayer(Player* player)
{
	if (CControlManager* controls = playercontrolsimpl::manager())
		controls->applyToHandlers(player);
}

void setCameraRoll(float /*roll*/) {}
} // namespace playercontrols

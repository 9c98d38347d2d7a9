/*
 * Starts the logo movie on entry, then uses one global start time to hold the disclaimer before
 * changing to GSLoading.
 */
#include "Game/States/GSLogo.h"

#include "Core/Application.h"
#include "Core/StartupTrace.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/GSLoading.h"
#include "lumora/IDevice.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Timer.h"
#include "Movie/MovieInterface.h"
#include "StateMachine/StateMachine.h"

std::uint32_t gDisclaimerStart = 0;

namespace
{
std::uint32_t gameTime()
{
	// The OS timer is the fallback while the application, its device or the device's timer is
	// absent.
	Application* app = Application::GetInstance();
	if (app != nullptr && app->GetDevice() != nullptr && app->GetDevice()->getTimer() != nullptr)
		return app->GetDevice()->getTimer()->getTime();
	return lumora::os::Timer::getTime();
}
} // namespace

void GSLogo::Enter(StateMachine& machine)
{
	StartupTrace::Record("state GSLogo");
	PlayMovieFile(kMovie, true);
}

void GSLogo::Exit(StateMachine& machine)
{
	MenuManager::getInstance().setHudTextId(kDisclaimerField, -1);
}

void GSLogo::Update(StateMachine& machine)
{
	const std::uint32_t now = gameTime();
	if (gDisclaimerStart == 0)
		gDisclaimerStart = now;
	MenuManager& menus = MenuManager::getInstance();
	// Unsigned subtraction stays right when the clock wraps. With kDisclaimerMs at 5001, 5000 ms
	// elapsed still shows the text and 5001 moves on.
	if (now - gDisclaimerStart < kDisclaimerMs)
	{
		menus.setHudTextId(kDisclaimerField, kDisclaimerText);
		return;
	}
	menus.setHudTextId(kDisclaimerField, -1);
	machine.ChangeState(new GSLoading());
}

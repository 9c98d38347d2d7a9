/*
 * Draws one filled rectangle from the corner 0, 0 to the application's screen size on each overlay
 * pass, and nothing while the device or its 2D driver is absent.
 */
#include "Game/States/GSTestFill.h"

#include "Core/Application.h"
#include "lumora/IDevice.h"
#include "lumora/video/C2DDriver.h"

void GSTestFill::RenderOverlay(StateMachine& machine)
{
	Application* app = Application::GetInstance();
	if (app == nullptr || app->GetDevice() == nullptr || app->GetDevice()->get2DDriver() == nullptr)
		return;
	int w, h;
	app->GetScreenSize(w, h);
	app->GetDevice()->get2DDriver()->draw2DRectangle(lumora::video::colorFromARGB(kFillColorARGB),
													 lumora::core::rect<std::int32_t>(0, 0, w, h));
}

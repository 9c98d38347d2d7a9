/*
 * Draws one black rectangle over the whole render target, and does nothing while the application,
 * its device or the 2D driver is absent.
 */
#include "Core/BlackOverlay.h"

#include <cstdint>

#include "Core/Application.h"
#include "lumora/IDevice.h"
#include "lumora/video/C2DDriver.h"

void DrawBlackOverlay(int alpha)
{
	if (alpha < 1)
		return;
	const Application* app = Application::GetInstance();
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	lumora::video::C2DDriver* driver = device != nullptr ? device->get2DDriver() : nullptr;
	if (driver == nullptr)
		return;
	int w = 0;
	int h = 0;
	app->GetScreenSize(w, h);
	// Alpha goes into the top byte and the colour bytes stay zero: 128 gives 0x80000000.
	driver->draw2DRectangle(lumora::video::colorFromARGB(static_cast<std::uint32_t>(alpha) << 24),
		lumora::core::rect<std::int32_t>(0, 0, w, h));
}

/*
 * Covers the screen with one colour for a short time: update counts the time and ends the flash,
 * draw paints the rectangle below the overlay frame.
 */
#include "Game/HUD/Elements/ScopeFlash.h"

#include "Core/Application.h"
#include "lumora/IDevice.h"
#include "lumora/video/C2DDriver.h"

void ScopeFlash::update(double frameMs)
{
	if (!flashing)
		return;
	// The sum is cut to whole milliseconds each frame: frames of 16.6 ms count as 16, so the
	// sixteenth, at 256, ends the flash.
	flashTime = static_cast<int>(flashTime + frameMs);
	if (flashTime > kFlashMs)
	{
		flashTime = 0;
		flashing = false;
	}
}

void ScopeFlash::draw()
{
	if (flashing)
	{
		Application* app = Application::GetInstance();
		lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
		if (device != nullptr && device->get2DDriver() != nullptr)
		{
			int w = 0;
			int h = 0;
			app->GetScreenSize(w, h);
			device->get2DDriver()->draw2DRectangle(lumora::video::colorFromARGB(kFlashColour),
												   lumora::core::rect<std::int32_t>(0, 0, w, h));
		}
	}
	HudElement::draw();
}

#include "Game/ControlHandlers/TiltInputHandler.h"

#include <cmath>

#include <brix/IPhoneController.h>
#include <brix/InputManager.h>
#include <brix/Keyboard.h>
#include <brix/Mouse.h>

#include "Core/Application.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "lumora/video/IVideoDriver.h"

namespace
{
// The keyboard's slots start at the space.
constexpr unsigned kFirstKeyCode = 32;
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;
} // namespace

lumora::video::IVideoDriver* TiltInputHandler::CurrentDriver() const
{
	if (hasOwnDriver)
		return videoDriver;
	Application* app = Application::GetInstance();
	return app != nullptr ? app->GetVideoDriver() : nullptr;
}

void TiltInputHandler::update(double frameArgument)
{
	const brix::Keyboard* keyboard = inputManager.GetKeyboard();
	const brix::InputDevice::Button key = keyboard->GetButton(kTiltKey - kFirstKeyCode);
	const bool held = key.state != 0;
	// The framework keeps a key's changed mark until the key changes again, so a release is
	// taken only right after a frame that saw the key held: one level event, not one per frame.
	const bool released = !held && key.changed != 0 && keyWasHeld;
	keyWasHeld = held;
	if (released)
	{
		x = y = z = 0.0f;
		sendAxes();
	}
	else if (held)
	{
		const lumora::video::IVideoDriver* driver = CurrentDriver();
		const lumora::core::dimension2d<std::int32_t> size =
			driver != nullptr ? driver->getCurrentRenderTargetSize() : lumora::core::dimension2d<std::int32_t>(0, 0);
		const float sx = static_cast<float>(size.Width) / kDesignWidth;
		const float sy = static_cast<float>(size.Height) / kDesignHeight;
		// The framework mouse is in the view's pixels, as touches are; it is turned the same way
		// so that the screen's centre is level on a turned screen too.
		const brix::InputDevice::Cursor& cursor = inputManager.GetMouse()->GetCursor(0);
		const TouchPoint mouse = MultiTouchHandler::TurnToScreen(TouchPoint(cursor.x, cursor.y), driver);
		// Without a target there is no screen to tilt over: level.
		x = sx > 0.0f ? (std::trunc(static_cast<float>(mouse.x) / sx) - 240.0f) / 240.0f : 0.0f;
		y = sy > 0.0f ? (std::trunc(static_cast<float>(mouse.y) / sy) - 160.0f) / 160.0f : 0.0f;
		z = 0.0f;
		sendAxes();
	}
	else
	{
		readAccelerometer();
	}
	TiltInput::update(frameArgument);
}

void TiltInputHandler::readAccelerometer()
{
	if (!inputManager.IsAccelerometerEnabled())
		return;
	const brix::IPhoneController::Acceleration& a = inputManager.GetGamepad(0)->GetAcceleration();
	x = -a.x;
	y = -a.y;
	z = -a.z;
	sendAxes();
}

/*
 * Turns changes in mouse and keyboard state into game events and into calls on the input modes.
 * translateDesktopInput compares the framework's button states with those kept from its previous
 * call, sends wheel and left-press events to the dispatcher and hands each changed key to
 * handleKey. From there a key toggles a mode through setMode, goes to the Tab operation, or
 * reaches the current and default modes. The index `current` also picks the mode that render3D and
 * render2D draw.
 */
#include "Game/ControlHandlers/InputModeManager.h"

#include <brix/InputManager.h>
#include <brix/Keyboard.h>
#include <brix/Mouse.h>

#include "Core/Application.h"
#include "Game/ControlHandlers/BikeInputMode.h"
#include "Game/ControlHandlers/DefaultInputMode.h"
#include "Game/ControlHandlers/DrivingInputMode.h"
#include "Game/ControlHandlers/InputKeys.h"
#include "Game/ControlHandlers/MeleeInputMode.h"
#include "Game/ControlHandlers/TargetingInputMode.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/video/IVideoDriver.h"

namespace
{
// The keyboard's slots start at the space.
constexpr int kFirstSlotCode = 32;
constexpr unsigned kMouseLeft = 0;
constexpr unsigned kWheelUp = 3;
constexpr unsigned kWheelDown = 4;

// The keys the desktop layer translates: F1-F11, keypad 0-8, digits 0-8, letters A-Y, then the
// arrows and the keypad's four operators.
constexpr int kFurtherKeys[] = {InputKeys::kLeft, InputKeys::kUp, InputKeys::kRight,
								InputKeys::kDown, InputKeys::kPadMultiply, InputKeys::kPadAdd,
								InputKeys::kPadSubtract, InputKeys::kPadDivide};

template <typename F> void forEachTranslatedKey(F&& f)
{
	for (int k = InputKeys::kF1; k <= InputKeys::kF1 + 10; ++k)
		f(k);
	for (int n = 0; n <= 8; ++n)
		f(InputKeys::pad(n));
	for (int n = 0; n <= 8; ++n)
		f(InputKeys::digit(n));
	// Z is not visited here; TiltInputHandler reads its key, code 90, from the keyboard itself.
	for (char c = 'A'; c <= 'Y'; ++c)
		f(InputKeys::letter(c));
	for (int k : kFurtherKeys)
		f(k);
}

// Whether a button went down since the last look (remembered in `was`).
bool wentDown(const brix::InputDevice::Button& button, std::uint8_t& was)
{
	const bool down = button.state != 0;
	const bool pressed = down && was == 0;
	// Stored on each look, so a held button counts once and must be seen up before it counts
	// again.
	was = down ? 1 : 0;
	return pressed;
}

lumora::video::IVideoDriver* videoDriver()
{
	Application* app = Application::GetInstance();
	return app != nullptr ? app->GetVideoDriver() : nullptr;
}
} // namespace

InputModeManager& InputModeManager::getInstance()
{
	static InputModeManager instance;
	return instance;
}

InputModeManager::InputModeManager()
{
	createModes();
}

// Defined here because unique_ptr needs the complete InputMode to delete it, and the header only
// declares that class.
InputModeManager::~InputModeManager() = default;

// Replacing the unique_ptrs destroys the earlier modes, so pointers got from getMode before a
// reset must not be kept.
void InputModeManager::createModes()
{
	modes[kDefaultMode] = std::make_unique<DefaultInputMode>();
	modes[kTargetingMode] = std::make_unique<TargetingInputMode>();
	modes[kBikeMode] = std::make_unique<BikeInputMode>();
	modes[kDrivingMode] = std::make_unique<DrivingInputMode>();
	modes[kMeleeMode] = std::make_unique<MeleeInputMode>();
	current = kDefaultMode;
}

// The debugKeys setting is left as it was.
void InputModeManager::reset()
{
	createModes();
	handledKeys = nullptr;
	for (std::uint8_t& k : keyDown)
		k = 0;
	for (std::uint8_t& b : buttonDown)
		b = 0;
}

InputMode* InputModeManager::getMode(int index) const
{
	return index >= 0 && index < kModeCount ? modes[index].get() : nullptr;
}

void InputModeManager::render3D()
{
	if (current <= kDefaultMode)
		return;
	// Clears the world transform left by earlier drawing, so the mode's coordinates are taken as
	// world coordinates.
	if (lumora::video::IVideoDriver* driver = videoDriver())
		driver->setTransform(lumora::video::ETS_WORLD, lumora::core::IdentityMatrix);
	modes[current]->draw3D();
}

void InputModeManager::render2D()
{
	// Only the targeting mode draws, in the driver's 2D set-up that the frame has begun.
	modes[current]->draw2D();
}

void InputModeManager::handleKey(int key, bool pressed)
{
	// Logged before any routing, so mode switches and Tab appear in the log too.
	if (handledKeys != nullptr)
		handledKeys->emplace_back(key, pressed);
	if (key >= InputKeys::kF2 && key <= InputKeys::kF12)
	{
		if (!pressed)
			setMode(key - InputKeys::kF1);
		return;
	}
	if (key == InputKeys::kTab)
	{
		if (!pressed)
			modes[current]->onTab();
		return;
	}
	if (current > kDefaultMode)
		modes[current]->handleKey(key, pressed);
	modes[kDefaultMode]->handleKey(key, pressed);
}

// Modes 1, 4, 1 in turn: 1 is entered, 4 is entered while 1 stays active, then 1 is exited and the
// default mode is current. Mode 4 is still active, so the next setMode(4) exits it.
void InputModeManager::setMode(int n)
{
	if (n < 1 || n >= kModeCount)
		return;
	InputMode& mode = *modes[n];
	if (mode.isActive())
	{
		mode.exit();
		current = kDefaultMode;
	}
	else
	{
		mode.enter();
		current = n;
	}
}

void InputModeManager::translateDesktopInput(EventDispatcher& dispatcher, brix::InputManager& input)
{
	brix::Mouse* mouse = input.GetMouse();
	brix::Keyboard* keyboard = input.GetKeyboard();
	if (mouse != nullptr)
	{
		// Both wheel buttons are looked at before the choice, so both memories stay current; if
		// both went down, only the upward step is sent.
		const bool up = wentDown(mouse->GetButton(kWheelUp), buttonDown[kWheelUp]);
		const bool down = wentDown(mouse->GetButton(kWheelDown), buttonDown[kWheelDown]);
		if (up)
			dispatcher.sendEvent(WheelGameEvent(1));
		else if (down)
			dispatcher.sendEvent(WheelGameEvent(-1));
		if (wentDown(mouse->GetButton(kMouseLeft), buttonDown[kMouseLeft]))
			dispatcher.sendEvent(PointerGameEvent(true, mouse->GetCursor(0).x, mouse->GetCursor(0).y));
	}
	if (keyboard == nullptr)
		return;
	forEachTranslatedKey([&](int code) {
		// Code 32 is slot 0 and code 90 slot 58; keyDown has 96 entries, so translated codes must
		// lie in 32 to 127.
		const unsigned slot = static_cast<unsigned>(code - kFirstSlotCode);
		const std::uint8_t down = keyboard->GetButton(slot).state != 0 ? 1 : 0;
		if (down == keyDown[slot])
			return;
		keyDown[slot] = down;
		handleKey(code, down != 0);
	});
}

#include "Game/HUD/CHudManager.h"

#include <string>

#include "standin/CallRecorder.h"

namespace
{
CHudManager* gHud = nullptr;
}

CHudManager* CHudManager::getInstance()
{
	return gHud;
}

CHudManager* CHudManager::create()
{
	if (gHud == nullptr)
		gHud = new CHudManager();
	return gHud;
}

void CHudManager::destroy()
{
	delete gHud;
	gHud = nullptr;
}

void CHudManager::init()
{
	CallRecorder::Record("CHudManager::init");
}

void CHudManager::showMarkerWithValue(std::uint32_t value)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::showMarkerWithValue", std::to_string(value));
}

namespace
{
bool hudButtonInRange(int button)
{
	return button >= 0 && button < CHudManager::kButtonCount;
}
} // namespace

void CHudManager::refreshLayout()
{
	CallRecorder::Record("CHudManager::refreshLayout");
}

void CHudManager::setMarkerVisible(int visible)
{
	markerVisible = visible != 0;
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::setMarkerVisible", std::to_string(visible));
}

void CHudManager::setInGame(bool value)
{
	inGame = value;
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::setInGame", value ? "1" : "0");
}

void CHudManager::registerWidgets()
{
	CallRecorder::Record("CHudManager::registerWidgets");
}

void CHudManager::hideAll()
{
	for (bool& shown : buttonShown)
		shown = false;
	markerVisible = false;
	CallRecorder::Record("CHudManager::hideAll");
}

void CHudManager::updateFullScreenTouchZone()
{
	CallRecorder::Record("CHudManager::updateFullScreenTouchZone");
}

void CHudManager::setFullScreenTouchZoneEnabled(bool enabled)
{
	fullScreenTouchZone = enabled;
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::setFullScreenTouchZoneEnabled", enabled ? "1" : "0");
}

void CHudManager::showButton(int button)
{
	if (hudButtonInRange(button))
		buttonShown[button] = true;
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::showButton", std::to_string(button));
}

void CHudManager::hideButton(int button)
{
	if (hudButtonInRange(button))
		buttonShown[button] = false;
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::hideButton", std::to_string(button));
}

bool CHudManager::isButtonShown(int button) const
{
	return hudButtonInRange(button) && buttonShown[button];
}

bool CHudManager::isButtonPressed(int button) const
{
	return hudButtonInRange(button) && buttonPressed[button];
}

void CHudManager::setButtonPressed(int button, bool pressed)
{
	if (hudButtonInRange(button))
		buttonPressed[button] = pressed;
}

Message* CHudManager::getMessage(int slot)
{
	const int index = slot - kFirstMessageSlot;
	return index >= 0 && index < kMessageCount ? &messages[index] : nullptr;
}

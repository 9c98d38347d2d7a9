/*
 * Holds the HUD state that other code sets and queries: the marker, button flags, the in-game flag
 * and the layout. One process-wide instance is made by create() and removed by destroy();
 * getInstance() returns null outside that span. Setters store their value before any report to the
 * call recorder, and nothing is drawn.
 */
#include "Game/HUD/CHudManager.h"

#include <string>

#include "Game/HUD/Message.h"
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
	// Deleting null does nothing, so destroy() may be called without an instance.
	delete gHud;
	gHud = nullptr;
}

// Indexed by layout value, so the order must follow the EHL enumerators.
const char* const HudLayoutNames[EHL_COUNT] = {"foot", "car", "helicopter", "targeting", "camera targeting"};

// The three messages belong to this object and are reached through getMessage().
CHudManager::CHudManager() : messages(new Message[3]) {}

CHudManager::~CHudManager()
{
	delete[] messages;
}

void CHudManager::init()
{
	CallRecorder::Record("CHudManager::init");
}

void CHudManager::showMarkerWithValue(std::uint32_t value)
{
	markerVisible = true;
	markerValue = value;
	// Counts calls, not changes, so showing the same value twice still raises it by two.
	++markerValueCount;
	if (CallRecorder::Listening())
		CallRecorder::Record("CHudManager::showMarkerWithValue", std::to_string(value));
}

// Shares the visible flag with the single-value marker but has its own values and counter.
void CHudManager::showMarkerWithValues(std::uint32_t top, std::uint32_t middle, std::uint32_t bottom)
{
	markerVisible = true;
	markerValues = {top, middle, bottom};
	++markerValuesCount;
}

bool CHudManager::isMarkerVisible() const
{
	return markerVisible;
}

CHudManager::SMarkerValues CHudManager::getMarkerValues() const
{
	return markerValues;
}

int CHudManager::getMarkerValuesCount() const
{
	return markerValuesCount;
}

std::uint32_t CHudManager::getMarkerValue() const
{
	return markerValue;
}

int CHudManager::getMarkerValueCount() const
{
	return markerValueCount;
}

bool CHudManager::isMinimapPressed() const
{
	return minimapPressed;
}

bool CHudManager::isTargetingLayoutCurrent() const
{
	return standInLayout == EHL_TARGETING;
}

bool CHudManager::isCameraTargetingLayoutCurrent() const
{
	return standInLayout == EHL_CAMERA_TARGETING;
}

bool CHudManager::isInGame() const
{
	return inGame;
}

namespace
{
// Guards the button arrays: for a number outside them the setters change nothing and the queries
// answer false.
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
	// Any non-zero number shows the marker, while the record keeps the number as given.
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

// The pressed flags are left alone, so a held button still reads as pressed after hiding.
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
	// Recorded even when the number is out of range and no flag has changed.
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

Message* CHudManager::getMessage(int slot) const
{
	// Slots 9 to 11 map to indexes 0 to 2; slot 8 gives -1 and slot 12 gives 3, and both return
	// null.
	const int index = slot - 9;
	return index >= 0 && index < 3 ? &messages[index] : nullptr;
}

void CHudManager::Update(double dtMs)
{
	frameTime = dtMs;
}

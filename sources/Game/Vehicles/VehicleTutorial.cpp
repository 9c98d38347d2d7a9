/*
 * Shows each of two vehicle tutorials at most once until clearAll resets the marks. showOnce
 * checks the index, the tutorial setting, the mark and the cinematic state, and sets the mark only
 * when all allow it, so a refused tutorial can still appear on a later call.
 */
#include "Game/Vehicles/VehicleTutorial.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "lumora/os/Printer.h"

// Indexed by E_VEHICLE_TUTORIAL, as are the save tags, so both lists must keep the enum's order.
const char* const VehicleTutorial::kNames[EVT_COUNT] = {"first ride", "first flight"};
const char* const VehicleTutorial::kSaveTags[EVT_COUNT] = {"TMOT", "THEL"};
std::uint8_t VehicleTutorial::firstRideShown = 0;
std::uint8_t VehicleTutorial::firstFlightShown = 0;

std::uint8_t& VehicleTutorial::marker(E_VEHICLE_TUTORIAL which)
{
	switch (which)
	{
	case EVT_FIRST_RIDE:
		return firstRideShown;
	case EVT_FIRST_FLIGHT:
		return firstFlightShown;
	default:
		break;
	}
	// Gives an unknown index something to refer to; it is zeroed on each such call, so a write to
	// it never carries over.
	static std::uint8_t spare = 0;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle tutorial %d: no such tutorial", static_cast<int>(which));
	spare = 0;
	return spare;
}

bool VehicleTutorial::showOnce(E_VEHICLE_TUTORIAL which, int titleId, int bodyId)
{
	if (which < 0 || which >= EVT_COUNT)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "vehicle tutorial %d: no such tutorial", static_cast<int>(which));
		return false;
	}
	StoryManager* story = StoryManager::getInstance();
	if (story == nullptr || !story->areTutorialsOn())
		return false;
	std::uint8_t& shown = marker(which);
	if (shown != 0)
		return false;
	if (ScriptManager* scripts = ScriptManager::getInstance(); scripts != nullptr && scripts->isInCinematic())
		return false;
	shown = 1;
	MenuManager& menus = MenuManager::getInstance();
	menus.setTutorialTexts(titleId, bodyId);
	if (menus.getMenuDepth() >= 1)
		menus.closeAllMenus(false);
	// The tutorial menu goes over the game silently.
	menus.pushMenu("Tutorial", true);
	return true;
}

void VehicleTutorial::clearAll()
{
	firstRideShown = 0;
	firstFlightShown = 0;
}

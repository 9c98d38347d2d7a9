// The two markers of a vehicle, a highlight and a minimap blip: the player's own vehicle and a
// mission target.
#include "Game/Vehicles/Vehicle.h"

#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/MiniMap.h"

// Named: the unity build puts other files' helpers of the same names beside these.
namespace vehiclemarkers
{
constexpr int kMissionHighlight = 0;
constexpr int kPlayerVehicleHighlight = 1;

//! Takes the object's blip off the minimap and, when shown, puts one back.
void setMinimapBlip(LevelObject* object, bool show)
{
	MiniMap* map = CHudManager::currentMiniMap();
	if (map == nullptr)
		return;
	map->removeBlip(object);
	if (show)
		map->addBlip(object);
}
} // namespace vehiclemarkers

void Vehicle::setPlayerVehicleMarker(bool on)
{
	using namespace vehiclemarkers;
	if (on)
		vehicleFlags |= kPlayerMarker;
	else
		vehicleFlags &= ~kPlayerMarker;
	setHighlight(on ? kPlayerVehicleHighlight : -1);
	setMinimapBlip(this, on);
}

void Vehicle::setMissionMarker(bool on)
{
	using namespace vehiclemarkers;
	if (on)
	{
		vehicleFlags |= kMissionMarker;
		flags |= kFlagVulnerable;
		setHighlight(kMissionHighlight);
	}
	else
	{
		vehicleFlags &= ~kMissionMarker;
		setHighlight(-1);
	}
	setMinimapBlip(this, on);
}

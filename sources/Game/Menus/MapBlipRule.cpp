/*
 * Decides from an object's kind, category and state and the wanted level whether its blip is
 * hidden, placed or drawn, settling vehicles before the category switch so that their category is
 * never looked at.
 */
#include "Game/Menus/MapBlipRule.h"

#include "Game/Vehicles/Vehicle.h"
#include "Game/World/Collectible.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ServicePoint.h"

// Indexed by E_BLIP_SHOW, so the order must follow the enum.
const char* const MapBlipRule::kShowNames[E_BLIP_SHOW_COUNT] = {"hidden", "placed", "drawn"};

MapBlipRule::E_BLIP_SHOW MapBlipRule::decide(const LevelObject& object, int wantedLevel)
{
	if (object.isVehicle())
	{
		const auto* vehicle = dynamic_cast<const Vehicle*>(&object);
		return vehicle != nullptr && vehicle->getDriver() != nullptr ? E_BLIP_DRAWN : E_BLIP_HIDDEN;
	}
	switch (object.getCategory())
	{
	case kCollectibleCategory:
		if (object.getState() != kWantedCollectibleState)
			return E_BLIP_DRAWN;
		{
			// A ready collectible in state 5 is hidden at wanted level 0 and drawn from 1.
			const auto* collectible = dynamic_cast<const Collectible*>(&object);
			return wantedLevel >= 1 && collectible != nullptr && collectible->isReady() ? E_BLIP_DRAWN : E_BLIP_HIDDEN;
		}
	case kServicePointCategory:
	{
		const auto* point = dynamic_cast<const ServicePoint*>(&object);
		return point != nullptr && point->isActive() ? E_BLIP_DRAWN : E_BLIP_HIDDEN;
	}
	case kFixedCategory:
		return E_BLIP_PLACED;
	default:
		return E_BLIP_DRAWN;
	}
}

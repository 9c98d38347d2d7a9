// The events an NPC listens to: an attacked ally's alert, and vehicles that leave the game.

#include "Game/Characters/FactionsManager.h"
#include "Game/Events/GameEvent.h"
#include "Game/AI/NPC.h"
#include "Game/Vehicles/Vehicle.h"
#include "lumora/scene/ISceneNode.h"

void NPC::forgetObject(const GameEvent& event)
{
	switch (event.getType())
	{
	case EVENT_ALERT:
		answerAlert(static_cast<const AlertEvent&>(event).npc);
		break;
	case EVENT_VEHICLE_DESTROYED:
		forgetRemovedObject(static_cast<const VehicleDestroyedEvent&>(event).vehicle);
		Character::forgetObject(event);
		break;
	case EVENT_VEHICLE_BODY_RELEASED:
		forgetRemovedObject(static_cast<const VehicleBodyReleasedEvent&>(event).vehicle);
		Character::forgetObject(event);
		break;
	default:
		break;
	}
}

void NPC::forgetRemovedObject(const LevelObject* object)
{
	if (object == nullptr)
		return;
	if (target == object)
		target = nullptr;
	if (lastHitVehicle == object)
		lastHitVehicle = nullptr;
	// A driver forgets it too: the vehicle is gone, so nobody sits in it any more.
	if (vehicle == object)
	{
		setVehicle(nullptr);
		flags &= ~(kDriverFlag | kPassengerFlag);
	}
	if (destinationObject == object)
		setDestinationObject(nullptr);
	if (vehicleTarget == object)
		vehicleTarget = nullptr;
	if (ownVehicle == object)
		ownVehicle = nullptr;
	if (reservedVehicle == object)
		reservedVehicle = nullptr;
	if (anchorObject == object)
		anchorObject = nullptr;
	if (goalObject == object)
		goalObject = nullptr;
	if (assignedTarget == object)
		assignedTarget = nullptr;
}

void NPC::answerAlert(const NPC* attacked)
{
	if (attacked == nullptr || !isEnabled())
		return;
	const bool seated = seatedForAi();
	if (!seated && (sceneNode == nullptr || !sceneNode->isVisible()))
		return;
	FactionsManager* factions = FactionsManager::getInstance();
	if (factions == nullptr || !factions->isFactionActive(faction) || provoked != 0)
		return;
	if (attacked->target == nullptr || !factions->areAllies(faction, attacked->faction))
		return;
	const float reach = seated ? kAlertReachSeated : kAlertReach;
	if (squaredDistanceTo(attacked) > reach * reach)
		return;
	provoked = 1;
	target = attacked->target;
}

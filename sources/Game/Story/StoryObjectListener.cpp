/*
 * Registers this object with the event dispatcher for as long as it lives and passes the vehicle
 * carried by either of two vehicle events on to the story manager.
 */
#include "Game/Story/StoryObjectListener.h"

#include "Game/Vehicles/Vehicle.h"
#include "Game/Story/StoryManager.h"

StoryObjectListener::StoryObjectListener()
{
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	dispatcher->addListener(EVENT_VEHICLE_DESTROYED, this);
	dispatcher->addListener(EVENT_VEHICLE_BODY_RELEASED, this);
}

StoryObjectListener::~StoryObjectListener()
{
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	dispatcher->removeListener(EVENT_VEHICLE_DESTROYED, this);
	dispatcher->removeListener(EVENT_VEHICLE_BODY_RELEASED, this);
	dispatcher->flushPending();
}

bool StoryObjectListener::handleEvent(const GameEvent& event, EventDispatcher&)
{
	// Stays null for an event of another type, so such an event is answered with true and nothing
	// else happens. The same goes when no story manager exists.
	const Vehicle* vehicle = nullptr;
	if (event.getType() == EVENT_VEHICLE_DESTROYED)
		vehicle = static_cast<const VehicleDestroyedEvent&>(event).vehicle;
	else if (event.getType() == EVENT_VEHICLE_BODY_RELEASED)
		vehicle = static_cast<const VehicleBodyReleasedEvent&>(event).vehicle;
	if (vehicle != nullptr)
		if (StoryManager* story = StoryManager::peekInstance())
			story->forgetObject(vehicle);
	return true;
}

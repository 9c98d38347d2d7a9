/*
 * Registers a trace source that goes through the object lists, picks out two classes by
 * dynamic_cast and writes their flags as "1" or "0" under each object's own trace subject.
 */
#include "Game/Dev/PickupTrace.h"

#include "Game/Dev/WorldTrace.h"
#include "Game/World/Collectible.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PairedTrigger.h"

namespace pickuptrace
{
const char* flag(bool value)
{
	return value ? "1" : "0";
}

void tracePickups(WorldTrace& trace)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	// Lists are numbered from 0 to kListCount - 1, and each is followed until getNext gives null;
	// an empty list ends at once.
	for (int list = 0; list < GameObjectManager::kListCount; ++list)
		for (LevelObject* object = objects->getFirstObject(list); object != nullptr; object = GameObjectManager::getNext(object))
		{
			// The trigger is tried only when this cast fails, so an object gets the rows of one
			// class at most.
			if (const auto* pickup = dynamic_cast<const Collectible*>(object))
				trace.report(trace.subjectOf(*pickup), "ready", flag(pickup->isReady()));
			else if (const auto* trigger = dynamic_cast<const PairedTrigger*>(object))
			{
				const std::string subject = trace.subjectOf(*trigger);
				trace.report(subject, "armed", flag(trigger->isArmed()));
				trace.report(subject, "inScene", flag(trigger->isInScene()));
			}
		}
}
} // namespace pickuptrace

void addPickupTrace(WorldTrace& trace)
{
	trace.addSource(&pickuptrace::tracePickups);
}

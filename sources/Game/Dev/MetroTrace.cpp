/*
 * Goes over the metro manager's tracks for two users: a name lookup handed to the dev run, and a
 * trace source that writes the rows of each track's train. Both read the tracks afresh on each
 * call and keep nothing in between. Without a manager, or on a track without a train, they simply
 * find nothing.
 */
#include "Game/Dev/MetroTrace.h"

#include <string>

#include "Game/Dev/DevRun.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/World/Metro/Metro.h"
#include "Game/World/Metro/MetroManager.h"

namespace metrotrace
{
//! The first train of that name: the dev script's follow form finds trains, which no list holds.
LevelObject* findTrain(const std::string& name)
{
	MetroManager* metro = MetroManager::getInstance();
	for (int i = 0; metro != nullptr && i < metro->getTrackCount(); ++i)
	{
		Metro* train = metro->getTrack(i)->train;
		// A name may be null, and comparing a std::string with a null pointer is undefined, so
		// that test has to stay ahead of the comparison.
		if (train != nullptr && train->getName() != nullptr && name == train->getName())
			return train;
	}
	return nullptr;
}

// The comma expression registers the lookup while this constant is initialised, so no set-up call
// is needed; the value true only gives the constant something to hold.
const bool kTrainLookupAdded = (DevRun::getInstance().addObjectLookup(&findTrain), true);
} // namespace metrotrace

void traceMetroTrains(WorldTrace& trace)
{
	MetroManager* metro = MetroManager::getInstance();
	if (metro == nullptr)
		return;
	for (int i = 0; i < metro->getTrackCount(); ++i)
	{
		const MetroTrack* track = metro->getTrack(i);
		if (track->train == nullptr)
			continue;
		const std::string subject = trace.subjectOf(*track->train);
		for (const WorldTrace::SObjectField& field : trace.getObjectFields())
			trace.report(subject, field.name, field.read(*track->train, -1));
		trace.report(subject, "index", std::to_string(track->index));
		trace.report(subject, "step", std::to_string(track->step));
	}
}

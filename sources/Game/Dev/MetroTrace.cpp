#include "Game/Dev/MetroTrace.h"

#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/Kestrane/Metro.h"
#include "Game/Kestrane/MetroManager.h"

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

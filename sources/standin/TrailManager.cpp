/*
 * Remembers the trail count and records construction, setup, updates and destruction; no trail is
 * built or drawn.
 */
#include "Game/Trail/TrailManager.h"

#include <cstdio>
#include <string>

#include "standin/CallRecorder.h"

TrailManager::TrailManager(int count) : trailCount(count)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("TrailManager::TrailManager", std::to_string(count));
}

TrailManager::~TrailManager()
{
	CallRecorder::Record("TrailManager::~TrailManager");
}

void TrailManager::init(int maxPoints, int firstPoint, int lifeMs, float width, float fade)
{
	// Leaves before the text is formatted when nobody records.
	if (!CallRecorder::Listening())
		return;
	char text[96];
	// snprintf cuts the text to the buffer, and %g keeps floats short: a width of 0.5 prints as
	// 0.5.
	std::snprintf(text, sizeof(text), "%d %d %d %g %g", maxPoints, firstPoint, lifeMs, static_cast<double>(width),
				  static_cast<double>(fade));
	CallRecorder::Record("TrailManager::init", text);
}

void TrailManager::update(int dtMs)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("TrailManager::update", std::to_string(dtMs));
}

/*
 * Owns a fixed set of trails made at construction and notes by index which are handed out; a trail
 * goes out again only when it has been released and its newest point has no life left.
 */
#include "Game/Trail/TrailManager.h"

#include "Game/Trail/Trail.h"
#include "lumora/os/Printer.h"

TrailManager::TrailManager(int trailCount)
{
	if (trailCount < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "TrailManager: %d trails asked: none made", trailCount);
		trailCount = 0;
	}
	for (int i = 0; i < trailCount; ++i)
		trails.push_back(std::make_unique<Trail>());
	inUse.assign(trails.size(), false);
}

TrailManager::~TrailManager() = default;

void TrailManager::init(int pointCount, int textureRow, int lifetime, float width, float minDistance)
{
	for (const auto& trail : trails)
		trail->init(pointCount, textureRow, lifetime, width, minDistance);
}

Trail* TrailManager::acquire()
{
	// The newest point outlives the others, so its life tells for the whole ribbon. A trail whose
	// init failed has no points, reports 0 and can be handed out too.
	for (std::size_t i = 0; i < trails.size(); ++i)
		if (!inUse[i] && trails[i]->getNewestLife() < 1)
		{
			inUse[i] = true;
			return trails[i].get();
		}
	return nullptr;
}

void TrailManager::release(Trail* trail)
{
	for (std::size_t i = 0; i < trails.size(); ++i)
		if (trails[i].get() == trail)
			inUse[i] = false;
}

void TrailManager::fadeAll()
{
	for (const auto& trail : trails)
		trail->fade();
}

void TrailManager::setWidthAll(float width)
{
	for (const auto& trail : trails)
		trail->setWidth(width);
}

void TrailManager::update(int)
{
	fadeAll();
}

Trail* TrailManager::getTrail(int i) const
{
	return i >= 0 && i < getTrailCount() ? trails[i].get() : nullptr;
}

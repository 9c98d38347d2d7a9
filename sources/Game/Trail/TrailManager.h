#ifndef GAME_TRAIL_TRAILMANAGER_H
#define GAME_TRAIL_TRAILMANAGER_H

#include <memory>
#include <vector>

class Trail;

//! The level's pool of skid-mark trails: a wheel takes a fully faded free trail, lays its ribbon
//! and gives it back, after which the ribbon goes on fading until it is handed out again.
class TrailManager
{
public:
	explicit TrailManager(int trailCount);
	~TrailManager();
	TrailManager(const TrailManager&) = delete;
	TrailManager& operator=(const TrailManager&) = delete;

	//! Initialises every trail alike (see Trail::init).
	void init(int pointCount, int textureRow, int lifetime, float width, float minDistance);
	//! A free trail whose ribbon has faded completely, now in use; null when there is none.
	Trail* acquire();
	//! Gives the trail back; its ribbon keeps fading. A trail of another pool is ignored.
	void release(Trail* trail);
	//! Once a frame: every trail fades one step.
	void fadeAll();
	void setWidthAll(float width);
	//! The in-game frame's call: fades every trail.
	void update(int dtMs);

	int getTrailCount() const { return static_cast<int>(trails.size()); }
	Trail* getTrail(int i) const;
	bool isInUse(int i) const { return i >= 0 && i < getTrailCount() && inUse[i]; }

private:
	std::vector<std::unique_ptr<Trail>> trails;
	std::vector<bool> inUse;
};

#endif

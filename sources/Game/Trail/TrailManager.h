#ifndef GAME_TRAIL_TRAILMANAGER_H
#define GAME_TRAIL_TRAILMANAGER_H

//! Stands in for the skid-mark trails until they are built: keeps its set-up, draws no mark.
class TrailManager
{
public:
	explicit TrailManager(int trailCount);
	~TrailManager();
	TrailManager(const TrailManager&) = delete;
	TrailManager& operator=(const TrailManager&) = delete;

	void init(int maxPoints, int firstPoint, int lifeMs, float width, float fade);
	void update(int dtMs);
	int getTrailCount() const { return trailCount; }

private:
	int trailCount;
};

#endif

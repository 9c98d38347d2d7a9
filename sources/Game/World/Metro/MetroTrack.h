#ifndef GAME_WORLD_METRO_METROTRACK_H
#define GAME_WORLD_METRO_METROTRACK_H

#include <string>
#include <vector>

#include "lumora/core/vector3d.h"

class Metro;
class Path;

//! One train on its path: it runs from point 0 to the last point and back for ever, slowing near
//! its stations, waiting at them and leaving again at half speed.
struct MetroTrack
{
	//! Velocity updates at a station before the train leaves (stationWait / 4).
	static constexpr int kStationWait = 300;
	//! Squared distance (units of 2000) inside which the train is at the platform: about 632 units.
	static constexpr float kPlatformRatio = 0.1f;
	static constexpr float kSlowingDistanceSquared = 4000000.0f;
	static constexpr float kLeavingFactor = 0.5f;

	Metro* train = nullptr; //!< owned by the manager
	Path* path = nullptr;   //!< not owned
	int step = 1;
	//! World units per second.
	float speed = 0.0f;
	std::string name;
	std::vector<int> stations;
	int stationWait = kStationWait;
	int waitCounter = 0;
	//! The point the current segment starts at; it runs to point index + step.
	int index = 0;

	//! Puts the train at point 0, heading for point 1.
	void start();
	//! Moves on to the next segment once the train has reached the current one's end, turning
	//! round at either end of the path.
	void advance();
	//! The body's velocity along the segment between two points, slowed by a station at either.
	void setVelocity(int from, int to);
	//! Before the frame's physics steps.
	void preStep();
	//! After them: the train's track points, sound and model follow.
	void postStep();

	//! Point i of the path; false past its ends (or without a path).
	bool point(int i, lumora::core::vector3df& out) const;
	//! Where the train is: its body in the plane, its model in height.
	lumora::core::vector3df trainPosition() const;
	//! The point of the current segment nearest to the train; false when a point is missing.
	bool nearestOnSegment(lumora::core::vector3df& nearest, lumora::core::vector3df& end) const;
};

#endif

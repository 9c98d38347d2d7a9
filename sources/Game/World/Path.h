#ifndef GAME_WORLD_PATH_H
#define GAME_WORLD_PATH_H

#include <vector>

#include "Game/World/PlacedObject.h"

struct SPathRecord;

//! A list of points with the distance along the path to each, followed by characters and the
//! metro.
class Path : public PlacedObject
{
public:
	Path() = default;
	~Path() override;

	//! The head, then the record's values taken three at a time as whole-unit points (fewer than
	//! three values make an empty path); the values are freed.
	void initFromRecord(SLevelObjectRecord& record, SPathRecord& path);
	//! Appends the point with its distance from the first point along the path.
	void addPoint(const lumora::core::vector3df& point);
	//! False, out untouched, past the last point.
	bool getPoint(int index, lumora::core::vector3df& out) const;
	int getPointCount() const { return static_cast<int>(points.size()); }
	//! The distance along the path to point index; 0 past the end.
	float getLength(int index) const;

private:
	std::vector<lumora::core::vector3df> points;
	std::vector<float> lengths;
};

#endif

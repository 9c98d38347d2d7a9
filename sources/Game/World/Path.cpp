/*
 * Keeps two arrays of equal length, the points and the running distance to each, so a distance
 * along the path is a plain look-up.
 */
#include "Game/World/Path.h"

#include "Game/World/ObjectRecords.h"

Path::~Path() = default;

void Path::initFromRecord(SLevelObjectRecord& record, SPathRecord& path)
{
	LevelObject::initFromRecord(record);
	const std::size_t n = path.values.size();
	// Seven values make two points; the seventh is dropped.
	if (n > 2)
		for (std::size_t i = 0; i < n / 3; ++i)
			addPoint(lumora::core::vector3df(static_cast<float>(path.values[3 * i]),
				static_cast<float>(path.values[3 * i + 1]), static_cast<float>(path.values[3 * i + 2])));
	std::vector<std::int32_t>().swap(path.values);
}

void Path::addPoint(const lumora::core::vector3df& point)
{
	// Must run before the point is pushed, while points.back() is still the previous one: (0,0,0),
	// (300,400,0), (300,400,100) give 0, 500, 600.
	lengths.push_back(points.empty() ? 0.0f : lengths.back() + (point - points.back()).getLength());
	points.push_back(point);
}

bool Path::getPoint(int index, lumora::core::vector3df& out) const
{
	if (index < 0 || index >= getPointCount())
		return false;
	out = points[static_cast<std::size_t>(index)];
	return true;
}

float Path::getLength(int index) const
{
	return index >= 0 && index < getPointCount() ? lengths[static_cast<std::size_t>(index)] : 0.0f;
}

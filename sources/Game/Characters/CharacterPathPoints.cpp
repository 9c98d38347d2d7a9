/*
 * Walks a character along its path by index: it reads the current point, looks one ahead, or steps
 * on.
 */
#include "Game/Characters/Character.h"
#include "Game/World/Path.h"

bool Character::getCurrentPathPoint(lumora::core::vector3df& out) const
{
	return path != nullptr && path->getPoint(pathIndex, out);
}

bool Character::peekNextPathPoint(lumora::core::vector3df& out) const
{
	if (path == nullptr)
		return false;
	int next = pathIndex + 1;
	if (next >= path->getPointCount() && pathLoops != 0)
		next = 0;
	return path->getPoint(next, out);
}

bool Character::advancePathPoint(lumora::core::vector3df& out)
{
	// A path without points is no path: nothing moves and no end is told.
	if (path == nullptr || path->getPointCount() == 0)
		return false;
	++pathIndex;
	if (pathIndex >= path->getPointCount())
	{
		// With three points, index 3 wraps to 0 when pathLoops is set; otherwise it stays 3 and
		// goes to onEvent.
		if (pathLoops != 0)
			pathIndex = 0;
		else
			onEvent(pathIndex);
	}
	return path->getPoint(pathIndex, out);
}

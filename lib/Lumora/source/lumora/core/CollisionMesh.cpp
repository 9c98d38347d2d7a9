/*
 * Clips a segment against a box by narrowing one range of fractions, t0 to t1, through the axes in
 * turn, and reports a miss once the range is empty.
 */
#include "lumora/core/CollisionMesh.h"

#include <algorithm>

namespace lumora
{
namespace core
{
namespace
{
// One slab; false on a miss. The divisions only run where s and e differ.
bool clipAxis(float s, float e, float lo, float hi, float& t0, float& t1)
{
	float enter = 0.0f, exit = 1.0f;
	if (s < e)
	{
		if (s > hi || e < lo)
			return false;
		// With s = 0, e = 10 and a slab from 2 to 5, enter becomes 0.2 and exit 0.5.
		if (s < lo)
			enter = (lo - s) / (e - s);
		if (e > hi)
			exit = (hi - s) / (e - s);
	}
	else
	{
		// Equal s and e come here too; passing this test puts s within lo..hi, so both divisions
		// are skipped.
		if (e > hi || s < lo)
			return false;
		if (s > hi)
			enter = (hi - s) / (e - s);
		if (e < lo)
			exit = (lo - s) / (e - s);
	}
	t0 = std::max(t0, enter);
	t1 = std::min(t1, exit);
	return t1 >= t0;
}
} // namespace

bool CollisionMesh::clipSegmentToBox(const aabbox3d<float>& box, const line3d<float>& segment, float& enter, float& exit)
{
	float t0 = 0.0f, t1 = 1.0f;
	const vector3d<float>& s = segment.start;
	const vector3d<float>& e = segment.end;
	if (!clipAxis(s.X, e.X, box.MinEdge.X, box.MaxEdge.X, t0, t1) ||
		!clipAxis(s.Y, e.Y, box.MinEdge.Y, box.MaxEdge.Y, t0, t1) ||
		!clipAxis(s.Z, e.Z, box.MinEdge.Z, box.MaxEdge.Z, t0, t1))
		return false;
	enter = t0;
	exit = t1;
	return true;
}

} // namespace core
} // namespace lumora

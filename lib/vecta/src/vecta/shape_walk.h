#ifndef VECTA_SHAPE_WALK_H
#define VECTA_SHAPE_WALK_H

//! The shape walk both tessellators share: a shape's paths fed in order to a tessellator's entry
//! points. A path flagged as a new sub-shape ends the shape so far and starts another, which
//! takes the flagged path's own edges; the paths' 1-based styles go in 0-based (none becomes -1,
//! a cleared style -2).

#include "vecta/array.h"
#include "vecta/shape_path.h"

namespace vecta
{
namespace tesselate
{

//! The entry points of one tessellator, over its own kind of accepter.
template <class Accepter>
struct tesselator_entries
{
	void (*begin_shape)(Accepter* accepter, float errorTolerance);
	void (*begin_path)(int leftStyle, int rightStyle, int lineStyle, float x, float y);
	void (*add_curve_segment)(float cx, float cy, float ax, float ay);
	void (*end_path)();
	void (*end_shape)();
};

template <class Accepter>
void walk_paths(const array<path>& paths, float errorTolerance, Accepter* accepter,
	const tesselator_entries<Accepter>& tesselator)
{
	tesselator.begin_shape(accepter, errorTolerance);
	for (int i = 0; i < paths.size(); ++i)
	{
		const path& p = paths[i];
		if (p.m_new_shape)
		{
			tesselator.end_shape();
			tesselator.begin_shape(accepter, errorTolerance);
			if (p.is_empty())
				continue;
		}
		tesselator.begin_path(p.m_fill0 - 1, p.m_fill1 - 1, p.m_line - 1, p.m_ax, p.m_ay);
		for (int k = 0; k < p.m_edges.size(); ++k)
		{
			const edge& e = p.m_edges[k];
			tesselator.add_curve_segment(e.m_cx, e.m_cy, e.m_ax, e.m_ay);
		}
		tesselator.end_path();
	}
	tesselator.end_shape();
}

} // namespace tesselate
} // namespace vecta

#endif

#ifndef VECTA_TRI_STRIPPER_H
#define VECTA_TRI_STRIPPER_H

//! Collects the trapezoids of one fill style into strips, chaining a trapezoid onto the strip
//! whose last edge is its top, and joins the strips into one triangle strip with degenerate
//! triangles, so each style draws with one call.

#include "vecta/array.h"
#include "vecta/point.h"

namespace vecta
{

class mesh_set;

class tri_stripper
{
public:
	//! Corners compared bit for bit; a top whose corners meet always starts a strip.
	void add_trapezoid(const point& leftTop, const point& rightTop, const point& leftBottom, const point& rightBottom);
	//! Stores the joined strip as the style's mesh in the set's last layer; nothing without strips.
	void flush(mesh_set* set, int style) const;

	const array<array<point>>& get_strips() const { return Strips; }

private:
	array<array<point>> Strips;
	int LastStripUsed = -1;
};

} // namespace vecta

#endif

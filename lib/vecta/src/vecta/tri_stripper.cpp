/*
 * Builds strips out of trapezoids while a style is being tessellated, then joins them in flush.
 * Each strip holds at least four points, its last two being the bottom edge on which the next
 * trapezoid can continue.
 */
#include "vecta/tri_stripper.h"

#include "vecta/mesh_set.h"

namespace vecta
{

namespace
{
bool samePoint(const point& a, const point& b)
{
	return a.m_x == b.m_x && a.m_y == b.m_y;
}

bool endsWith(const array<point>& strip, const point& a, const point& b)
{
	const int n = strip.size();
	return n >= 2 && strip[n - 2].bitwise_equal(a) && strip[n - 1].bitwise_equal(b);
}

void appendFrom(array<point>& out, const array<point>& strip, int first)
{
	for (int i = first; i < strip.size(); ++i)
		out.push_back(strip[i]);
}
} // namespace

void tri_stripper::add_trapezoid(const point& leftTop, const point& rightTop, const point& leftBottom, const point& rightBottom)
{
	if (!leftTop.bitwise_equal(rightTop))
	{
		// The search starts behind the strip used last and wraps round to it, so neighbouring
		// trapezoids that arrive in the same order on each row are found quickly.
		const int count = Strips.size();
		int found = -1;
		for (int i = LastStripUsed + 1; i < count && found < 0; ++i)
			if (endsWith(Strips[i], leftTop, rightTop))
				found = i;
		for (int i = 0; i <= LastStripUsed && i < count && found < 0; ++i)
			if (endsWith(Strips[i], leftTop, rightTop))
				found = i;
		if (found >= 0)
		{
			Strips[found].push_back(leftBottom);
			Strips[found].push_back(rightBottom);
			LastStripUsed = found;
			return;
		}
	}
	Strips.resize(Strips.size() + 1);
	array<point>& strip = Strips.back();
	strip.push_back(leftTop);
	strip.push_back(rightTop);
	strip.push_back(leftBottom);
	strip.push_back(rightBottom);
}

void tri_stripper::flush(mesh_set* set, int style) const
{
	if (Strips.empty() || !set)
		return;
	array<point> out = Strips[0];
	for (int s = 1; s < Strips.size(); ++s)
	{
		const array<point>& strip = Strips[s];
		const point last = out.back();
		const point previous = out[out.size() - 2];
		if (samePoint(last, strip[1]) && samePoint(previous, strip[0]))
		{
			appendFrom(out, strip, 2);
		}
		else if (samePoint(last, strip[0]) && samePoint(previous, strip[1]))
		{
			// The edge matches with its ends swapped; repeating the previous point turns ..., P, L
			// into ..., P, L, P, so the strip goes on from L, P.
			out.push_back(previous);
			appendFrom(out, strip, 2);
		}
		else
		{
			// Repeating L and S0 gives P, L, L, S0, S0, S1: four triangles without area bridge the
			// gap.
			out.push_back(last);
			out.push_back(strip[0]);
			appendFrom(out, strip, 0);
		}
	}
	set->set_tri_strip(style, out.data(), out.size());
}

} // namespace vecta

/*
 * Turns the paths of one shape into trapezoids for its fills and point strips for its lines,
 * handing both to an accepter. begin_shape must come first; each path then runs begin_path, its
 * segments and end_path, and end_shape finishes. Straight or curved, an edge ends up in
 * add_line_segment, which stores it in the shared s_state. Strips go out at end_path, while fills
 * wait for end_shape, since the sweep needs the edges of the whole shape at once.
 */
#include "vecta/tesselate.h"

#include <algorithm>
#include <cmath>

#include "vecta/array.h"
#include "vecta/shape_walk.h"

namespace vecta
{
namespace tesselate
{

namespace
{
struct working_state
{
	trapezoid_accepter* accepter = nullptr;
	float tolerance = 1.0f;
	int leftStyle = -1;
	int rightStyle = -1;
	int lineStyle = -1;
	// Stays set until the next begin_shape, so one filled path is enough to have the whole shape
	// swept.
	bool shapeHasFill = false;
	point last;
	array<point> pathPoints;
	array<fill_segment> segments;
	array<fill_segment> band;
};

working_state s_state;

bool beginsBefore(const fill_segment& a, const fill_segment& b)
{
	if (a.m_begin.m_y != b.m_begin.m_y)
		return a.m_begin.m_y < b.m_begin.m_y;
	return a.m_end.m_y < b.m_end.m_y;
}

// Equal tops are settled by the bottom x: of two edges leaving (5, 0) for x = 2 and x = 8, the
// first is the left one.
bool leftOf(const fill_segment& a, const fill_segment& b)
{
	if (a.m_begin.m_x != b.m_begin.m_x)
		return a.m_begin.m_x < b.m_begin.m_x;
	return a.m_end.m_x < b.m_end.m_x;
}

// q is the curve's own midpoint, and its distance from the chord's midpoint is the error. Each
// halving quarters it: from (0,0) over (10,20) to (20,0) it runs 10, 2.5, 0.625, so a tolerance of
// 1 gives four segments. s may refer to s_state.last, which add_line_segment overwrites, so s must
// not be read after the first recursive call.
void flattenCurve(const point& s, const point& c, const point& e, int depth)
{
	const point mid((s.m_x + e.m_x) * 0.5f, (s.m_y + e.m_y) * 0.5f);
	const point q((c.m_x + mid.m_x) * 0.5f, (c.m_y + mid.m_y) * 0.5f);
	const float error = std::fabs(mid.m_x - q.m_x) + std::fabs(mid.m_y - q.m_y);
	// A non-finite error never drops below the tolerance; the depth bound ends it too.
	if (error < s_state.tolerance || depth >= kMaxCurveDepth || !std::isfinite(error))
	{
		add_line_segment(e.m_x, e.m_y);
		return;
	}
	flattenCurve(s, point((s.m_x + c.m_x) * 0.5f, (s.m_y + c.m_y) * 0.5f), q, depth + 1);
	flattenCurve(q, point((c.m_x + e.m_x) * 0.5f, (c.m_y + e.m_y) * 0.5f), e, depth + 1);
}

void repairBand(array<fill_segment>& list)
{
	int k = 0;
	while (k + 1 < list.size())
	{
		fill_segment& a = list[k];
		fill_segment& b = list[k + 1];
		if (a.m_end.m_x > b.m_end.m_x)
		{
			// The edges cross within the band, so the ends lying closer together are exchanged: 0
			// to 10 and 1 to 2 become 0 to 2 and 1 to 10.
			if (std::fabs(a.m_begin.m_x - b.m_begin.m_x) < std::fabs(a.m_end.m_x - b.m_end.m_x))
			{
				std::swap(a.m_begin.m_x, b.m_begin.m_x);
				std::swap(a, b);
			}
			else
			{
				std::swap(a.m_end.m_x, b.m_end.m_x);
			}
		}
		else if (a.m_begin.m_x == b.m_begin.m_x && a.m_end.m_x == b.m_end.m_x && b.m_right_style == a.m_left_style
			&& b.m_left_style == a.m_right_style)
		{
			// Coincident edges with opposite styles cancel out; k stays put so that the pair now
			// meeting here is tested too.
			for (int i = k + 2; i < list.size(); ++i)
				list[i - 2] = list[i];
			list.resize(list.size() - 2);
			continue;
		}
		++k;
	}
}

void emitBand(int first, int last, float y0, float y1)
{
	if (y0 == y1)
		return;
	array<fill_segment>& band = s_state.band;
	band.clear();
	for (int i = first; i < last; ++i)
	{
		fill_segment& seg = s_state.segments[i];
		const float dy = seg.m_end.m_y - seg.m_begin.m_y;
		const float t = dy > 0.0f ? (y1 - seg.m_begin.m_y) / dy : 1.0f;
		const float x1 = seg.m_begin.m_x + (seg.m_end.m_x - seg.m_begin.m_x) * t;
		fill_segment piece = seg;
		piece.m_end = point(x1, y1);
		band.push_back(piece);
		// What is left of the segment starts at y1, ready for the next band.
		seg.m_begin = point(x1, y1);
	}
	std::sort(band.data(), band.data() + band.size(), leftOf);
	repairBand(band);
	if (band.empty())
		return;
	// The left edge of each pair names the fill between them. When the leftmost edge has only a
	// right style, the whole band is read through right styles.
	const bool useRight = band[0].m_left_style == -1 && band[0].m_right_style >= 0;
	for (int k = 0; k + 1 < band.size(); ++k)
	{
		const fill_segment& l = band[k];
		const fill_segment& r = band[k + 1];
		const int style = useRight ? l.m_right_style : l.m_left_style;
		if (style < 0)
			continue;
		trapezoid tr;
		tr.m_y0 = l.m_begin.m_y;
		tr.m_y1 = l.m_end.m_y;
		tr.m_lx0 = l.m_begin.m_x;
		tr.m_lx1 = l.m_end.m_x;
		tr.m_rx0 = r.m_begin.m_x;
		tr.m_rx1 = r.m_end.m_x;
		s_state.accepter->accept_trapezoid(style, tr);
	}
}

void sweep()
{
	array<fill_segment>& segs = s_state.segments;
	std::sort(segs.data(), segs.data() + segs.size(), beginsBefore);
	int i = 0;
	while (i < segs.size())
	{
		const float y0 = segs[i].m_begin.m_y;
		int n = 1;
		while (i + n < segs.size() && segs[i + n].m_begin.m_y <= y0)
			++n;
		// These n share the same begin y, so this orders them by end and puts the first to finish
		// at i.
		std::sort(segs.data() + i, segs.data() + i + n, beginsBefore);
		const float y1 = segs[i].m_end.m_y;
		// A segment beginning inside the band cuts it: edges from 0 to 10 and another starting at
		// 4 give a band 0 to 4, then one from 4 with all of them.
		if (i + n < segs.size() && segs[i + n].m_begin.m_y < y1)
		{
			emitBand(i, i + n, y0, segs[i + n].m_begin.m_y);
			continue;
		}
		emitBand(i, i + n, y0, y1);
		const int before = i;
		while (i < segs.size() && segs[i].m_end.m_y <= y1)
			++i;
		if (i == before)
			++i;
	}
}
} // namespace

void begin_shape(trapezoid_accepter* accepter, float errorTolerance)
{
	s_state.accepter = accepter;
	s_state.segments.clear();
	s_state.pathPoints.clear();
	s_state.tolerance = errorTolerance > 0.0f ? errorTolerance : 1.0f;
	s_state.leftStyle = -1;
	s_state.rightStyle = -1;
	s_state.lineStyle = -1;
	s_state.shapeHasFill = false;
}

void begin_path(int leftStyle, int rightStyle, int lineStyle, float x, float y)
{
	s_state.leftStyle = leftStyle;
	s_state.rightStyle = rightStyle;
	s_state.lineStyle = lineStyle;
	s_state.last = point(x, y);
	s_state.pathPoints.clear();
	s_state.pathPoints.push_back(s_state.last);
	if (leftStyle != -1 || rightStyle != -1)
		s_state.shapeHasFill = true;
}

void add_line_segment(float x, float y)
{
	// Midpoint sums of huge coordinates may overflow; a non-finite point would break the sort.
	x = std::isfinite(x) ? x : 0.0f;
	y = std::isfinite(y) ? y : 0.0f;
	fill_segment seg;
	const point p(x, y);
	if (s_state.last.m_y <= y)
	{
		seg.m_begin = s_state.last;
		seg.m_end = p;
		seg.m_left_style = s_state.leftStyle;
		seg.m_right_style = s_state.rightStyle;
	}
	else
	{
		// Reversing an upward edge exchanges its sides, so the styles are exchanged with it.
		seg.m_begin = p;
		seg.m_end = s_state.last;
		seg.m_left_style = s_state.rightStyle;
		seg.m_right_style = s_state.leftStyle;
	}
	seg.m_line_style = s_state.lineStyle;
	s_state.segments.push_back(seg);
	s_state.last = p;
	s_state.pathPoints.push_back(p);
}

void add_curve_segment(float cx, float cy, float ax, float ay)
{
	if (cx == ax && cy == ay)
	{
		add_line_segment(ax, ay);
		return;
	}
	flattenCurve(s_state.last, point(cx, cy), point(ax, ay), 0);
}

void end_path()
{
	// The strip points into pathPoints, which is cleared right after, so the accepter must use or
	// copy it during the call.
	if (s_state.accepter && s_state.lineStyle >= 0 && s_state.pathPoints.size() >= 2)
		s_state.accepter->accept_line_strip(s_state.lineStyle, s_state.pathPoints.data(), s_state.pathPoints.size());
	s_state.pathPoints.clear();
}

void end_shape()
{
	if (s_state.shapeHasFill && s_state.accepter)
		sweep();
	s_state.segments.clear();
	s_state.band.clear();
	s_state.accepter = nullptr;
	s_state.pathPoints.clear();
}

void walk(const array<path>& paths, float errorTolerance, trapezoid_accepter* accepter)
{
	static const tesselator_entries<trapezoid_accepter> entries = {
		&begin_shape, &begin_path, &add_curve_segment, &end_path, &end_shape};
	walk_paths(paths, errorTolerance, accepter, entries);
}

} // namespace tesselate
} // namespace vecta

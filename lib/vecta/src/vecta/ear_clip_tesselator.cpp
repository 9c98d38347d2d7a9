/*
 * Collects a shape's paths as chains of points in one static state and turns them into triangle
 * lists and line strips for the accepter. The calls must come in order: begin_shape clears the
 * state, begin_path opens a part, add_curve_segment extends the newest part and end_path sends its
 * line strip at once. Fills wait for end_shape, because a closed outline may be spread over
 * several parts: it turns the fills to one side, joins the chains end to end and triangulates them
 * style by style.
 */
#include "vecta/ear_clip_tesselator.h"

#include <cmath>

#include "vecta/ear_clip_triangulate.h"
#include "vecta/shape_walk.h"

namespace vecta
{
namespace tesselate_new
{

namespace
{
// Deep enough for any drawable curve; huge coordinates or zooms cannot recurse without end.
constexpr int kMaxFlattenDepth = 10;

struct tesselator_state
{
	mesh_accepter* accepter = nullptr;
	float tolerance = 1.0f;
	point last;
	array<path_part> parts;
};

tesselator_state& state()
{
	static tesselator_state s_state;
	return s_state;
}

bool samePoint(const point& a, const point& b)
{
	return a.m_x == b.m_x && a.m_y == b.m_y;
}

void appendPoint(float x, float y)
{
	tesselator_state& s = state();
	s.last = point(x, y);
	if (!s.parts.empty())
		s.parts[s.parts.size() - 1].m_points.push_back(s.last);
}

void flatten(float sx, float sy, float cx, float cy, float ex, float ey, int depth)
{
	// (mx, my) is the middle of the chord and (qx, qy) the curve's point at its half; their
	// distance along x plus y measures the bend. From (0,0) by (10,20) to (20,0) it is 10, then
	// 2.5 and 0.625 after each halving, so a tolerance of 1 gives four segments.
	const float mx = (sx + ex) * 0.5f, my = (sy + ey) * 0.5f;
	const float qx = (cx + mx) * 0.5f, qy = (cy + my) * 0.5f;
	// Written as a negated >= so that a NaN distance counts as flat and ends the recursion.
	if (depth >= kMaxFlattenDepth || !(std::fabs(mx - qx) + std::fabs(my - qy) >= state().tolerance))
	{
		// Only the end goes in; the start is already the chain's last point.
		appendPoint(ex, ey);
		return;
	}
	flatten(sx, sy, (sx + cx) * 0.5f, (sy + cy) * 0.5f, qx, qy, depth + 1);
	flatten(qx, qy, (cx + ex) * 0.5f, (cy + ey) * 0.5f, ex, ey, depth + 1);
}

void reverse(array<point>& points)
{
	for (int i = 0, j = points.size() - 1; i < j; ++i, --j)
	{
		const point t = points[i];
		points[i] = points[j];
		points[j] = t;
	}
}

//! Every part carries its fill on the right; a part filled on both sides gets a reversed twin.
void orientParts(array<path_part>& parts)
{
	// The count is taken before twins are appended, so the loop visits just the original parts.
	const int count = parts.size();
	for (int i = 0; i < count; ++i)
	{
		if (parts[i].m_left_style < 0)
			continue;
		if (parts[i].m_right_style < 0)
		{
			parts[i].m_right_style = parts[i].m_left_style;
			parts[i].m_left_style = -1;
			reverse(parts[i].m_points);
			continue;
		}
		// The twin gets no line style, as end_path has already sent the strip. It is complete
		// before push_back, which may move the parts in memory.
		path_part twin;
		twin.m_right_style = parts[i].m_left_style;
		twin.m_points = parts[i].m_points;
		reverse(twin.m_points);
		parts[i].m_left_style = -1;
		parts.push_back(twin);
	}
}

bool open(const path_part& part)
{
	return !part.m_closed && part.m_right_style >= 0 && !part.m_points.empty();
}

void appendFromSecond(array<point>& to, const array<point>& from)
{
	// Starts at 1 because the first point equals the last one of the chain being extended.
	for (int k = 1; k < from.size(); ++k)
		to.push_back(from[k]);
}

//! One pass of closing and merging the open chains; true when it changed something.
bool combinePass(array<path_part>& parts)
{
	// Each change either closes a part or retires one with style -1, so the number of open parts
	// falls and the repeated passes in end_shape come to an end. A chain that becomes a loop by
	// merging is closed when a later visit compares its ends.
	bool changed = false;
	for (int i = 0; i < parts.size(); ++i)
	{
		path_part& part = parts[i];
		if (!open(part))
			continue;
		// Ends must match exactly; there is no tolerance. A chain that never closes is not filled.
		if (samePoint(part.m_points[0], part.m_points.back()))
		{
			part.m_closed = true;
			changed = true;
			continue;
		}
		for (int j = 0; j < parts.size(); ++j)
		{
			path_part& other = parts[j];
			if (j == i || !open(other) || other.m_right_style != part.m_right_style)
				continue;
			if (samePoint(part.m_points.back(), other.m_points[0]))
			{
				appendFromSecond(part.m_points, other.m_points);
				other.m_right_style = -1;
				changed = true;
				break;
			}
			if (samePoint(other.m_points.back(), part.m_points[0]))
			{
				appendFromSecond(other.m_points, part.m_points);
				part.m_right_style = -1;
				changed = true;
				break;
			}
		}
	}
	return changed;
}

bool fillable(const path_part& part)
{
	return !part.m_processed && part.m_right_style >= 0 && part.m_closed && !part.m_points.empty();
}

void ringOf(const path_part& part, array<float>& ring)
{
	// A closed chain repeats its first point at the end, and the triangulator wants it once, so
	// the last point is left out.
	for (int k = 0; k + 1 < part.m_points.size(); ++k)
	{
		ring.push_back(part.m_points[k].m_x);
		ring.push_back(part.m_points[k].m_y);
	}
}

void triangulateParts(array<path_part>& parts, mesh_accepter* accepter)
{
	for (int i = 0; i < parts.size(); ++i)
	{
		if (!fillable(parts[i]))
			continue;
		const int style = parts[i].m_right_style;
		// All closed parts of one style go into a single call, which is what lets holes be cut out
		// of their outlines. The processed flag keeps a part from being filled again under a later
		// i.
		parts[i].m_processed = true;
		array<array<float>> rings;
		rings.resize(1);
		ringOf(parts[i], rings[0]);
		for (int j = i + 1; j < parts.size(); ++j)
		{
			if (!fillable(parts[j]) || parts[j].m_right_style != style)
				continue;
			parts[j].m_processed = true;
			rings.resize(rings.size() + 1);
			ringOf(parts[j], rings[rings.size() - 1]);
		}
		array<float> triangles;
		ear_clip_triangulate::compute(&triangles, rings.size(), rings.data(), -1, nullptr);
		if (triangles.size() < 6 || !accepter)
			continue;
		array<point> points;
		points.reserve(triangles.size() / 2);
		for (int k = 0; k + 1 < triangles.size(); k += 2)
			points.push_back(point(triangles[k], triangles[k + 1]));
		accepter->begin_trilist(style, triangles.size() / 6);
		accepter->accept_trilist_batch(points.data(), points.size());
		accepter->end_trilist();
	}
}
} // namespace

void begin_shape(mesh_accepter* accepter, float errorTolerance)
{
	tesselator_state& s = state();
	s.accepter = accepter;
	s.tolerance = errorTolerance > 0.0f ? errorTolerance : 1.0f;
	s.parts.clear();
	s.last = point();
}

void begin_path(int leftStyle, int rightStyle, int lineStyle, float x, float y)
{
	tesselator_state& s = state();
	path_part part;
	part.m_left_style = leftStyle;
	part.m_right_style = rightStyle;
	part.m_line_style = lineStyle;
	s.parts.push_back(part);
	appendPoint(x, y);
}

void add_curve_segment(float cx, float cy, float ax, float ay)
{
	const point last = state().last;
	if (cx == ax && cy == ay)
		appendPoint(ax, ay);
	else
		flatten(last.m_x, last.m_y, cx, cy, ax, ay, 0);
}

void end_path()
{
	tesselator_state& s = state();
	if (s.parts.empty())
		return;
	// The strip is sent before end_shape reverses and merges the points, so it keeps the path's
	// own order.
	const path_part& part = s.parts[s.parts.size() - 1];
	if (part.m_line_style >= 0 && part.m_points.size() >= 2 && s.accepter)
		s.accepter->accept_line_strip(part.m_line_style, part.m_points.data(), part.m_points.size());
}

void end_shape()
{
	tesselator_state& s = state();
	orientParts(s.parts);
	while (combinePass(s.parts))
	{
	}
	triangulateParts(s.parts, s.accepter);
	if (s.accepter)
		s.accepter->end_shape();
	s.accepter = nullptr;
	s.parts.clear();
}

void walk(const array<path>& paths, float errorTolerance, mesh_accepter* accepter)
{
	static const tesselate::tesselator_entries<mesh_accepter> entries = {
		&begin_shape, &begin_path, &add_curve_segment, &end_path, &end_shape};
	tesselate::walk_paths(paths, errorTolerance, accepter, entries);
}

const array<path_part>& get_path_parts()
{
	return state().parts;
}

} // namespace tesselate_new
} // namespace vecta

// The drawing canvas stand-in: styles, paths and edges kept as drawn, no tessellation.
#include "vecta/canvas.h"

#include "vecta/log.h"

namespace vecta
{

// Counts each style, path and edge against one shared limit. The first refusal moves Items past
// kMaxItems, so the log line is not repeated.
bool canvas::takeItem()
{
	if (Items < kMaxItems)
	{
		++Items;
		return true;
	}
	if (Items++ == kMaxItems)
		log_error("error: drawing of more than %d styles, paths and edges into one clip; the rest is ignored\n", kMaxItems);
	return false;
}

void canvas::begin_fill(const rgba& color)
{
	if (!takeItem())
		return;
	m_fill_styles.push_back(color);
	// Style numbers are 1-based: the first fill is 1, and 0 means no fill.
	m_current_fill = m_fill_styles.size();
	add_path(true);
}

void canvas::set_line_style(std::uint16_t widthTwips, const rgba& color)
{
	if (!takeItem())
		return;
	canvas_line_style style;
	style.m_width = widthTwips;
	style.m_color = color;
	m_line_styles.push_back(style);
	m_current_line = m_line_styles.size();
	add_path(false);
}

void canvas::closePath()
{
	if (m_current_path < 0 || m_current_path >= m_paths.size())
		return;
	canvas_path& path = m_paths[m_current_path];
	if (path.m_edges.empty())
		return;
	const canvas_edge& last = path.m_edges.back();
	// Closing costs an item like any edge. A path from (0,0) that ends at (100,50) gets a straight
	// edge back to (0,0), but the pen stays at (100,50).
	if ((last.m_ax != path.m_start_x || last.m_ay != path.m_start_y) && takeItem())
	{
		const canvas_edge back = {path.m_start_x, path.m_start_y, path.m_start_x, path.m_start_y};
		path.m_edges.push_back(back);
	}
}

void canvas::add_path(bool newShape)
{
	if (m_current_path >= 0 && m_current_fill != 0)
		closePath();
	if (!takeItem())
	{
		// With no current path, later edges cannot land in the previous path under the wrong
		// style.
		m_current_path = -1;
		return;
	}
	canvas_path path;
	path.m_fill0 = m_current_fill;
	path.m_fill1 = 0;
	path.m_line = m_current_line;
	path.m_new_shape = newShape;
	path.m_start_x = m_current_x;
	path.m_start_y = m_current_y;
	m_paths.push_back(path);
	m_current_path = m_paths.size() - 1;
}

void canvas::end_fill()
{
	closePath();
	m_current_path = -1;
	m_current_fill = 0;
}

void canvas::move_to(float x, float y)
{
	// Moving to the pen's own position keeps the current path, so drawing goes on in it.
	if (x == m_current_x && y == m_current_y)
		return;
	m_current_x = x;
	m_current_y = y;
	add_path(false);
}

void canvas::addEdge(float cx, float cy, float ax, float ay)
{
	// After end_fill there is no path, so the first edge opens one at the pen. The second test is
	// needed because add_path can be refused.
	if (m_current_path < 0)
		add_path(true);
	if (m_current_path < 0 || !takeItem())
		return;
	includePoint(m_current_x, m_current_y);
	// Counting the control point keeps the curve inside the box, though loosely: from (0,0) by
	// (50,100) to (100,0) the box reaches y 100, the curve only 50.
	includePoint(cx, cy);
	includePoint(ax, ay);
	m_current_x = ax;
	m_current_y = ay;
	const canvas_edge edge = {cx, cy, ax, ay};
	m_paths[m_current_path].m_edges.push_back(edge);
}

void canvas::line_to(float x, float y)
{
	// A straight edge is stored as a curve whose control point equals its end.
	addEdge(x, y, x, y);
}

void canvas::curve_to(float cx, float cy, float ax, float ay)
{
	addEdge(cx, cy, ax, ay);
}

void canvas::includePoint(float x, float y)
{
	if (!HasPoints)
	{
		// The first point replaces the box, so the origin is not included by accident.
		m_bound.m_x_min = m_bound.m_x_max = x;
		m_bound.m_y_min = m_bound.m_y_max = y;
		HasPoints = true;
		return;
	}
	m_bound.expand_to_point(x, y);
}

void canvas::copy_from(const canvas& other)
{
	m_bound = other.m_bound;
	HasPoints = other.HasPoints;
	m_current_x = other.m_current_x;
	m_current_y = other.m_current_y;
	m_current_fill = other.m_current_fill;
	m_current_line = other.m_current_line;
	// An index, not a pointer, so it fits the copied paths as well.
	m_current_path = other.m_current_path;
	m_fill_styles = other.m_fill_styles;
	m_line_styles = other.m_line_styles;
	m_paths = other.m_paths;
	Items = other.Items;
}

} // namespace vecta

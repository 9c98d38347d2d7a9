/*
 * Turns pen-style drawing calls into the styles, paths and edges of a shape. Styles and moves open
 * paths through add_path, lines and curves go through addEdge, and both flush the mesh cache once
 * the outline has changed. takeItem is asked before a style, path or edge is stored.
 */
#include "vecta/canvas.h"

#include "vecta/log.h"

namespace vecta
{

bool canvas::takeItem()
{
	if (Items < kMaxItems)
	{
		++Items;
		return true;
	}
	// The first refusal finds Items equal to kMaxItems and logs; the increment moves it past that
	// value, which keeps the next ones silent.
	if (Items++ == kMaxItems)
		log_error("error: drawing of more than %d styles, paths and edges into one clip; the rest is ignored\n", kMaxItems);
	return false;
}

void canvas::begin_fill(const rgba& color)
{
	if (!takeItem())
		return;
	fill_style fill;
	fill.m_type = fill_style::SOLID;
	fill.m_color = color;
	m_fill_styles.push_back(fill);
	m_current_fill = m_fill_styles.size();
	add_path(true);
}

void canvas::set_line_style(std::uint16_t widthTwips, const rgba& color)
{
	if (!takeItem())
		return;
	m_line_styles.push_back(line_style(widthTwips, color));
	m_current_line = m_line_styles.size();
	add_path(false);
}

void canvas::closePath()
{
	if (m_current_path < 0 || m_current_path >= m_paths.size())
		return;
	path& p = m_paths[m_current_path];
	if (p.m_edges.empty())
		return;
	const edge& last = p.m_edges.back();
	// A path from (0, 0) through (100, 0) to (100, 100) gets an edge back to (0, 0); one that
	// already ends at its start gets none. The pen does not move.
	if ((last.m_ax != p.m_ax || last.m_ay != p.m_ay) && takeItem())
	{
		p.m_edges.push_back(edge(p.m_ax, p.m_ay, p.m_ax, p.m_ay));
		flush_cache();
	}
}

void canvas::add_path(bool newShape)
{
	if (m_current_path >= 0 && m_current_fill > 0)
		closePath();
	if (!takeItem())
	{
		m_current_path = -1;
		return;
	}
	path p(m_current_x, m_current_y, m_current_fill, 0, m_current_line);
	p.m_new_shape = newShape;
	m_paths.push_back(p);
	m_current_path = m_paths.size() - 1;
	flush_cache();
}

void canvas::end_fill()
{
	closePath();
	m_current_path = -1;
	m_current_fill = 0;
}

void canvas::move_to(float x, float y)
{
	if (x == m_current_x && y == m_current_y)
		return;
	m_current_x = x;
	m_current_y = y;
	add_path(false);
}

void canvas::addEdge(float cx, float cy, float ax, float ay)
{
	if (m_current_path < 0)
		add_path(true);
	if (m_current_path < 0 || !takeItem())
		return;
	const edge e(cx, cy, ax, ay);
	// A quadratic curve stays within the triangle of its three points, so including the control
	// point covers it, if loosely: from (0, 0) through (50, 100) to (100, 0) the box reaches 100
	// while the curve peaks at 50.
	includePoint(m_current_x, m_current_y);
	includePoint(e.m_cx, e.m_cy);
	includePoint(e.m_ax, e.m_ay);
	m_current_x = e.m_ax;
	m_current_y = e.m_ay;
	m_paths[m_current_path].m_edges.push_back(e);
	flush_cache();
}

void canvas::line_to(float x, float y)
{
	addEdge(x, y, x, y);
}

void canvas::curve_to(float cx, float cy, float ax, float ay)
{
	addEdge(cx, cy, ax, ay);
}

void canvas::includePoint(float x, float y)
{
	// The first point sets the box instead of widening it, so the initial box does not count.
	if (!HasPoints)
	{
		m_bound.m_x_min = m_bound.m_x_max = x;
		m_bound.m_y_min = m_bound.m_y_max = y;
		HasPoints = true;
		return;
	}
	m_bound.expand_to_point(x, y);
}

void canvas::copy_from(const canvas& other)
{
	shape_character_def::operator=(other);
	HasPoints = other.HasPoints;
	m_current_x = other.m_current_x;
	m_current_y = other.m_current_y;
	m_current_fill = other.m_current_fill;
	m_current_line = other.m_current_line;
	// The index stays valid because the base assignment has copied the paths it points into.
	m_current_path = other.m_current_path;
	Items = other.Items;
}

} // namespace vecta

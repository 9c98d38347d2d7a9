#ifndef VECTA_CANVAS_H
#define VECTA_CANVAS_H

//! Stands in for the drawing-API shape of the vector renderer until it is built: the shape a
//! clip's drawing methods draw into. It keeps the pen, the fill and line styles, and paths of
//! straight and quadratic edges, with the current fill, line style and open path, and grows its
//! bounds over every point drawn; it tessellates and draws nothing yet. A clip makes one on first
//! use and shows it above its children. Positions are twips.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/rgba.h"
#include "vecta/shape_character_def.h"

namespace vecta
{

//! One edge: to the anchor, through the control point (the anchor itself for a straight edge).
struct canvas_edge
{
	float m_cx, m_cy;
	float m_ax, m_ay;
};

//! A line style: width in twips and colour.
struct canvas_line_style
{
	std::uint16_t m_width = 0;
	rgba m_color;
};

//! A path: its styles (1-based, 0 none), whether it starts a new shape, its start and its edges.
struct canvas_path
{
	int m_fill0 = 0;
	int m_fill1 = 0;
	int m_line = 0;
	bool m_new_shape = false;
	float m_start_x = 0.0f;
	float m_start_y = 0.0f;
	array<canvas_edge> m_edges;
};

class canvas : public shape_character_def
{
public:
	//! Styles, paths and edges one canvas keeps at most; drawing beyond is ignored (logged once),
	//! so a script that draws without end cannot take the memory.
	static constexpr int kMaxItems = 1 << 18;

	explicit canvas(player* owner) : shape_character_def(owner) {}

	//! Class ids 20 and 10.
	bool is(int classId) const override { return classId == AS_CANVAS || shape_character_def::is(classId); }

	//! Appends a solid fill of the colour, makes it current and opens a new shape's path.
	void begin_fill(const rgba& color);
	//! Appends a line style, makes it current and opens a path.
	void set_line_style(std::uint16_t widthTwips, const rgba& color);
	//! Closes an open filled path (an edge back to its start), then opens a path at the pen with
	//! the current fill as its left fill and the current line style.
	void add_path(bool newShape);
	//! Closes the open path whatever its fill; no path is open and no fill current afterwards.
	void end_fill();
	//! Nothing at the pen; else the pen moves and a path opens there.
	void move_to(float x, float y);
	//! A straight edge from the pen (opening a path when none is open); the pen moves.
	void line_to(float x, float y);
	//! A quadratic edge through (cx, cy) to (ax, ay).
	void curve_to(float cx, float cy, float ax, float ay);

	//! Takes over the other canvas's shape and drawing state (a duplicated clip's drawing).
	void copy_from(const canvas& other);

	float m_current_x = 0.0f; //!< pen, twips
	float m_current_y = 0.0f;
	int m_current_fill = 0; //!< 1-based into the fill styles; 0 none
	int m_current_line = 0; //!< 1-based into the line styles; 0 none
	int m_current_path = -1; //!< the open path; -1 none
	array<rgba> m_fill_styles;
	array<canvas_line_style> m_line_styles;
	array<canvas_path> m_paths;

private:
	void closePath();
	void addEdge(float cx, float cy, float ax, float ay);
	void includePoint(float x, float y);
	// Counts one more item; false (logged once) past kMaxItems.
	bool takeItem();

	bool HasPoints = false;
	int Items = 0;
};

} // namespace vecta

#endif

#ifndef VECTA_CANVAS_H
#define VECTA_CANVAS_H

//! The shape a clip's drawing methods draw into (twips): fill and line styles and paths that
//! grow call by call from a pen, the current fill and the current line style. Every change of
//! outline flushes the mesh cache, so the next display tessellates afresh. Its bounds grow over
//! every point drawn. A clip makes one on first use and shows it above its children.

#include <cstdint>

#include "vecta/rgba.h"
#include "vecta/shape_character_def.h"

namespace vecta
{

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

	//! Takes over the other canvas's shape (not its mesh cache) and drawing state (a duplicated
	//! clip's drawing).
	void copy_from(const canvas& other);

	float m_current_x = 0.0f; //!< pen, twips
	float m_current_y = 0.0f;
	int m_current_fill = 0; //!< 1-based into the fill styles; 0 none
	int m_current_line = 0; //!< 1-based into the line styles; 0 none
	int m_current_path = -1; //!< the open path; -1 none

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

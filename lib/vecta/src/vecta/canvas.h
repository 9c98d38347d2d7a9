#ifndef VECTA_CANVAS_H
#define VECTA_CANVAS_H

//! Stands in for the drawing-API shape of the vector renderer until it is built: the shape a
//! clip's drawing methods draw into, with the pen position and the current fill, line style and
//! open path. It draws nothing yet; a clip makes one on first use and shows it above its children.

#include "vecta/shape_character_def.h"

namespace vecta
{

class canvas : public shape_character_def
{
public:
	explicit canvas(player* owner) : shape_character_def(owner) {}

	//! Class ids 20 and 10.
	bool is(int classId) const override { return classId == AS_CANVAS || shape_character_def::is(classId); }

	//! Takes over the other canvas's shape and drawing state (a duplicated clip's drawing).
	void copy_from(const canvas& other)
	{
		Bounds = other.Bounds;
		m_current_x = other.m_current_x;
		m_current_y = other.m_current_y;
		m_current_fill = other.m_current_fill;
		m_current_line = other.m_current_line;
		m_current_path = other.m_current_path;
	}

	float m_current_x = 0.0f; //!< pen, twips
	float m_current_y = 0.0f;
	int m_current_fill = 0; //!< 1-based into the fill styles; 0 none
	int m_current_line = 0; //!< 1-based into the line styles; 0 none
	int m_current_path = -1; //!< the open path; -1 none
};

} // namespace vecta

#endif

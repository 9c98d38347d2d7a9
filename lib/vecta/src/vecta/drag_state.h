#ifndef VECTA_DRAG_STATE_H
#define VECTA_DRAG_STATE_H

//! The clip a startDrag follows with the mouse, and how: kept by the root, copied out and in by
//! the characters (get_drag_state, set_drag_state) and read every frame by the dragged clip.

#include "vecta/weak_ptr.h"

namespace vecta
{

class character;

struct drag_state
{
	//! The dragged character; null when nothing is dragged.
	weak_ptr<character> m_character;
	//! Set on the first frame of a drag that does not lock the centre, once the offset is known.
	bool m_origin_set = false;
	bool m_lock_center = false;
	bool m_bound = false;
	//! The bounding rectangle in pixels: minimum x and y, maximum x and y.
	float m_bound_x0 = 0.0f;
	float m_bound_y0 = 0.0f;
	float m_bound_x1 = 0.0f;
	float m_bound_y1 = 0.0f;
	//! Mouse minus translation at the start of the drag, in twips.
	float m_origin_offset_x = 0.0f;
	float m_origin_offset_y = 0.0f;
};

} // namespace vecta

#endif

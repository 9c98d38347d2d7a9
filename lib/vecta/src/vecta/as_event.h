#ifndef VECTA_AS_EVENT_H
#define VECTA_AS_EVENT_H

//! The Events object of the flash package and its MouseEvent, whose one member CLICK is "click".

#include "vecta/as_object.h"

namespace vecta
{

class as_event : public as_object
{
public:
	explicit as_event(player* owner) : as_object(owner) {}
	//! Class ids 39 and 0.
	bool is(int classId) const override;
};

class as_mouse_event : public as_event
{
public:
	explicit as_mouse_event(player* owner) : as_event(owner) {}
	//! Class ids 40, 39 and 0.
	bool is(int classId) const override;
};

//! The Events object with its "MouseEvent".
as_object* event_init(player* p);
//! The MouseEvent object with "CLICK".
as_object* mouse_event_init(player* p);

} // namespace vecta

#endif

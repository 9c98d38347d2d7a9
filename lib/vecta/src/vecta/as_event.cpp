/*
 * Builds the Events object with MouseEvent as a built-in member; each is() accepts its own id,
 * then asks its base class.
 */
#include "vecta/as_event.h"

#include "vecta/as_class_ids.h"
#include "vecta/as_value.h"
#include "vecta/player.h"

namespace vecta
{

bool as_event::is(int classId) const
{
	return classId == AS_EVENT || as_object::is(classId);
}

bool as_mouse_event::is(int classId) const
{
	return classId == AS_MOUSE_EVENT || as_event::is(classId);
}

as_object* event_init(player* p)
{
	as_event* events = new (swf::MEMHINT_NONE) as_event(p);
	events->builtin_member("MouseEvent", as_value(mouse_event_init(p)));
	return events;
}

as_object* mouse_event_init(player* p)
{
	as_mouse_event* mouse = new (swf::MEMHINT_NONE) as_mouse_event(p);
	// With a player the text comes from its string cache; without one the value is built from the
	// literal.
	mouse->builtin_member("CLICK", p ? as_value(p->get_string_cache().get("click")) : as_value("click"));
	return mouse;
}

} // namespace vecta

/*
 * Decides whether a character takes mouse events: a case-sensitive match in its name is tested
 * before its handler flag.
 */
#include "vecta/sprite_mouse_callback.h"

#include <cstring>

#include "vecta/sprite_instance.h"

namespace vecta
{

bool sprite_can_handle_mouse_event_callback(character* ch)
{
	if (!ch)
		return false;
	if (std::strstr(ch->get_name().c_str(), "btn"))
		return ch->is(AS_SPRITE) ? static_cast<sprite_instance*>(ch)->get_enabled() : true;
	return ch->get_mouse_handler();
}

} // namespace vecta

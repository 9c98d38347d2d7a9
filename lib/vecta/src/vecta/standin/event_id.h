#ifndef VECTA_STANDIN_EVENT_ID_H
#define VECTA_STANDIN_EVENT_ID_H

//! Stand-in for the event identifier of clip and button events until the character classes
//! exist: the event code, the handler-name table and the arguments an event passes.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/as_value.h"
#include "vecta/qs_string.h"

namespace vecta
{

struct event_id
{
	enum id_code
	{
		INVALID = 0,
		PRESS,
		RELEASE,
		RELEASE_OUTSIDE,
		ROLL_OVER,
		ROLL_OUT,
		DRAG_OVER,
		DRAG_OUT,
		KEY_PRESS,
		INITIALIZE,
		LOAD,
		UNLOAD,
		ENTER_FRAME,
		MOUSE_DOWN,
		MOUSE_UP,
		MOUSE_MOVE,
		KEY_DOWN,
		KEY_UP,
		DATA,
		CONSTRUCT,
		SETFOCUS,
		KILLFOCUS,
		ONLOAD_COMPLETE,
		ONLOAD_ERROR,
		ONLOAD_INIT,
		ONLOAD_PROGRESS,
		ONLOAD_START,
		EVENT_COUNT
	};

	std::uint8_t m_id = INVALID;
	array<as_value> m_args; //!< argument 0 first

	event_id() = default;
	explicit event_id(std::uint8_t id) : m_id(id) {}

	//! The handler name of the event code ("onPress", ...); empty for a code out of range.
	const qs_stringi& get_function_name() const;
};

} // namespace vecta

#endif

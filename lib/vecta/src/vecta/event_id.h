#ifndef VECTA_EVENT_ID_H
#define VECTA_EVENT_ID_H

//! The identifier of a clip, button or listener event: its code (0 to 26), the key code that
//! key-press events of clips and buttons carry, and the arguments a few events pass (none for the
//! events of the display list and the timeline). The code names the handler ("onPress", ...).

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
	std::uint8_t m_key_code = 0;
	//! Argument 0 first; null for an event without arguments. Not owned: the sender keeps the
	//! array alive while the event is handled.
	const array<as_value>* m_args = nullptr;

	event_id() = default;
	explicit event_id(std::uint8_t id, std::uint8_t keyCode = 0, const array<as_value>* args = nullptr)
		: m_id(id), m_key_code(keyCode), m_args(args)
	{
	}

	//! Same code, key code and argument list.
	bool operator==(const event_id& other) const
	{
		return m_id == other.m_id && m_key_code == other.m_key_code && m_args == other.m_args;
	}
	bool operator!=(const event_id& other) const { return !(*this == other); }

	int get_arg_count() const { return m_args ? m_args->size() : 0; }
	//! The handler name of the event code ("onPress", ...); empty for a code out of range.
	const qs_stringi& get_function_name() const;
};

} // namespace vecta

#endif

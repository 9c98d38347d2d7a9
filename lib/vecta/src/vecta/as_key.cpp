/*
 * Implements the script's Key object: key_init fills it with constants and native methods, and
 * each native finds its as_key through keyOf. Key states are single bits in Keys, and LastKey
 * serves both getCode and getAscii. A native called on something else returns without touching the
 * result.
 */
#include "vecta/as_key.h"

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/native_call_support.h"

namespace vecta
{

namespace
{
// Highest code the table accepts: 222 / 8 is 27, the last of the 28 bytes in Keys, so raising it
// past 223 needs a larger array.
constexpr int kLastCode = 222;

struct SKeyConstant
{
	const char* name;
	int code;
};

// PGDN and PGUP hold each other's usual codes; movies made for this player rely on them.
const SKeyConstant kConstants[] = {
	{"BACKSPACE", 8}, {"CAPSLOCK", 20}, {"CONTROL", 17}, {"DELETEKEY", 46}, {"DOWN", 40}, {"END", 35},
	{"ENTER", 13}, {"ESCAPE", 27}, {"HOME", 36}, {"INSERT", 45}, {"LEFT", 37}, {"PGDN", 33}, {"PGUP", 34},
	{"RIGHT", 39}, {"SHIFT", 16}, {"SPACE", 32}, {"TAB", 9}, {"UP", 38},
};

const SNativeMethod kMethods[] = {
	{"addListener", key_add_listener}, {"getAscii", key_get_ascii}, {"getCode", key_get_code},
	{"isDown", key_is_down}, {"isToggled", key_is_toggled}, {"removeListener", key_remove_listener},
};

as_key* keyOf(const fn_call& fn)
{
	return objectAs<as_key>(fn.this_ptr, AS_KEY);
}
} // namespace

as_key::as_key(player* owner) : as_object(owner) {}

bool as_key::is(int classId) const
{
	return classId == AS_KEY || as_object::is(classId);
}

bool as_key::is_key_down(int code) const
{
	if (code < 0 || code > kLastCode)
		return false;
	// Eight codes share a byte: code 37 is bit 5 of byte 4, mask 32.
	return (Keys[code / 8] & (1 << (code % 8))) != 0;
}

void as_key::set_key_down(int code, bool down)
{
	if (code < 0 || code > kLastCode)
		return;
	if (down)
		Keys[code / 8] = static_cast<std::uint8_t>(Keys[code / 8] | (1 << (code % 8)));
	else
		Keys[code / 8] = static_cast<std::uint8_t>(Keys[code / 8] & ~(1 << (code % 8)));
	// Releasing a key makes it the last key as well, not just pressing it.
	LastKey = code;
}

// The constants go in through set_member as plain members, then the methods are installed from
// their table.
as_object* key_init(player* p)
{
	as_key* key = new (swf::MEMHINT_NONE) as_key(p);
	key->reserve_members(48);
	for (const SKeyConstant& constant : kConstants)
		key->set_member(constant.name, as_value(constant.code));
	installNativeMethods(key, p, kMethods);
	return key;
}

void key_add_listener(const fn_call& fn)
{
	as_key* key = keyOf(fn);
	if (!key)
		return;
	if (fn.nargs < 1)
	{
		log_error("key_add_listener needs one argument (the listener object)\n");
		return;
	}
	as_object* object = fn.arg(0).to_object();
	if (!object)
	{
		log_error("key_add_listener passed a NULL object; ignored\n");
		return;
	}
	key->get_listeners().add(object);
}

void key_remove_listener(const fn_call& fn)
{
	as_key* key = keyOf(fn);
	if (!key)
		return;
	if (fn.nargs < 1)
	{
		log_error("key_remove_listener needs one argument (the listener object)\n");
		return;
	}
	key->get_listeners().remove(fn.arg(0).to_object());
}

void key_is_down(const fn_call& fn)
{
	as_key* key = keyOf(fn);
	if (!key)
		return;
	if (fn.nargs < 1)
	{
		log_error("key_is_down needs one argument (the key code)\n");
		return;
	}
	// The argument is turned into a number and then an int, so a numeric string works as a code
	// too.
	if (fn.result)
		fn.result->set_bool(key->is_key_down(to_int(fn.arg(0).to_number())));
}

void key_is_toggled(const fn_call& fn)
{
	// Toggle state is not tracked, so any Key object answers false.
	if (keyOf(fn) && fn.result)
		fn.result->set_bool(false);
}

void key_get_code(const fn_call& fn)
{
	if (as_key* key = keyOf(fn))
		if (fn.result)
			fn.result->set_double(key->get_last_key());
}

void key_get_ascii(const fn_call& fn)
{
	as_key* key = keyOf(fn);
	// Before any key has been recorded the code is 0, and the result stays as the caller set it.
	if (!key || !fn.result || key->get_last_key() < 1)
		return;
	// The low byte of the key code is used directly as the character, regardless of shift: 65
	// gives "A".
	const char text[2] = {static_cast<char>(key->get_last_key() & 0xFF), 0};
	fn.result->set_string(text);
}

} // namespace vecta

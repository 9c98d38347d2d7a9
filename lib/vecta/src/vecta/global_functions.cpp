/*
 * Implements script-callable functions that read their arguments from the fn_call and answer
 * through its result slot, which may be null. The interval pair works on shared state: setInterval
 * builds an as_timer and adds it to the root's frame listeners, and clearInterval takes that same
 * timer object back as its argument. The number readers start from NaN and replace it only when
 * the whole text converts.
 */
#include "vecta/global_functions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "vecta/as_environment.h"
#include "vecta/as_timer.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/native_call_support.h"
#include "vecta/player.h"
#include "vecta/root.h"

namespace vecta
{

namespace
{
// Clears first and sets second, so a bit in both masks ends up set: flags 6 with set 1 and clear 2
// give 5. A null member, such as a listed name the object lacks, is skipped.
void changeFlags(as_value* member, int setMask, int clearMask)
{
	if (member)
		member->set_flags(static_cast<std::uint8_t>((member->get_flags() & ~clearMask) | setMask));
}
} // namespace

void as_global_assetpropflags(const fn_call& fn)
{
	root* r = rootOf(fn);
	const int version = r ? r->get_movie_version() : 0;
	as_object* object = fn.arg(0).to_object();
	if (!object)
	{
		log_error("error: assetpropflags for NULL object\n");
		return;
	}
	as_object* names = fn.arg(1).to_object();
	int setMask = to_int(fn.arg(2).to_number()) & 7;
	// With three arguments the clear mask depends on the movie version: 7 for version 5, so the
	// set mask replaces all three bits, and 0 otherwise. Other counts read argument 3.
	int clearMask = fn.nargs == 3 ? (version == 5 ? 7 : 0) : to_int(fn.arg(3).to_number()) & 7;
	// Two empty masks mean "set bit 1 on every own member", whatever names were passed.
	if (setMask == 0 && clearMask == 0)
	{
		setMask = 1;
		names = nullptr;
	}
	const smart_ptr<as_object> hold(object);
	if (!names)
	{
		for (auto it = object->get_members().begin(); it != object->get_members().end(); ++it)
			changeFlags(object->find_own_member(*it->first.pointer), setMask, clearMask);
		return;
	}
	const smart_ptr<as_object> holdNames(names);
	for (auto it = names->get_members().begin(); it != names->get_members().end(); ++it)
		if (it->second.is_string())
			changeFlags(object->find_own_member(qs_stringi(it->second.to_qs_string().c_str())), setMask, clearMask);
}

void as_global_setinterval(const fn_call& fn)
{
	if (!fn.result)
		return;
	// Null is stored first, so each early return below answers null.
	fn.result->set_as_object(nullptr);
	as_value target;
	as_value function;
	int intervalAt = 1;
	if (fn.arg(0).is_function())
		function = fn.arg(0);
	else
	{
		target = fn.arg(0);
		intervalAt = 2;
		if (as_object* object = target.to_object())
		{
			const qs_stringi name(fn.arg(1).is_string() ? fn.arg(1).to_qs_string().c_str() : "");
			object->get_member(name, &function);
		}
	}
	root* r = rootOf(fn);
	// An interval must follow the function or method name. For (object, "tick", 500, 7) intervalAt
	// is 2, the interval becomes 0.5 seconds and the parameters start at index 3.
	if (!function.is_function() || fn.nargs <= intervalAt || !r)
		return;
	const float interval = static_cast<float>(fn.arg(intervalAt).to_number() / 1000.0);
	as_timer* timer = new (swf::MEMHINT_NONE) as_timer(fn.env->get_player(), interval, target, function);
	fn.result->set_as_object(timer);
	for (int i = intervalAt + 1; i < fn.nargs; ++i)
		timer->add_parameter(fn.arg(i));
	r->get_frame_listeners().add(timer);
}

void as_global_clearinterval(const fn_call& fn)
{
	as_object* object = fn.arg(0).to_object();
	// The class id is tested before the cast, so other objects and null are ignored.
	if (fn.nargs == 1 && object && object->is(AS_TIMER))
		static_cast<as_timer*>(object)->clear();
}

void as_global_get_version(const fn_call& fn)
{
	if (fn.result)
		fn.result->set_string(get_vecta_version());
}

void as_global_get_active_controller(const fn_call& fn)
{
	root* r = rootOf(fn);
	if (fn.result)
		fn.result->set_double(r ? r->get_active_controller() : 0);
}

void as_global_parse_float(const fn_call& fn)
{
	if (!fn.result)
		return;
	double number = NAN;
	if (fn.nargs == 1)
	{
		qs_string buffer;
		if (!string_to_number(&number, fn.arg(0).to_string(buffer).c_str()))
			number = NAN;
	}
	fn.result->set_double(number);
}

void as_global_parse_int(const fn_call& fn)
{
	if (fn.nargs == 2)
		log_error("parseInt: radix is not yet supported\n");
	if (!fn.result)
		return;
	double number = NAN;
	if (fn.nargs >= 1)
	{
		qs_string buffer;
		const char* text = fn.arg(0).to_string(buffer).c_str();
		char* end = nullptr;
		errno = 0;
		const long long value = std::strtoll(text, &end, 10);
		// Both tests are needed: "" converts nothing and leaves end at text, while "12px" stops at
		// the p. Both stay NaN.
		if (end != text && *end == 0)
			number = static_cast<double>(value);
	}
	fn.result->set_double(number);
}

void as_global_isnan(const fn_call& fn)
{
	if (fn.result)
		fn.result->set_bool(fn.nargs == 1 ? std::isnan(fn.arg(0).to_number()) : true);
}

} // namespace vecta

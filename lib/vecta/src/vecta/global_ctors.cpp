/*
 * Converts a call's single argument to a primitive and writes it to the call's result, doing
 * nothing when there is no result slot.
 */
#include "vecta/global_ctors.h"

#include "vecta/as_value.h"
#include "vecta/fn_call.h"

namespace vecta
{

void as_global_boolean_ctor(const fn_call& fn)
{
	if (fn.result)
		fn.result->set_bool(fn.nargs == 1 ? fn.arg(0).to_bool() : false);
}

void as_global_number_ctor(const fn_call& fn)
{
	if (fn.result)
		fn.result->set_double(fn.nargs == 1 ? fn.arg(0).to_number() : 0.0);
}

void as_global_string_ctor(const fn_call& fn)
{
	if (!fn.result)
		return;
	// Two arguments also give the empty string, not the first one converted.
	if (fn.nargs != 1)
	{
		fn.result->set_string("");
		return;
	}
	qs_string buffer;
	const qs_string text = fn.arg(0).to_string(buffer);
	fn.result->set_qs_string(text);
}

} // namespace vecta

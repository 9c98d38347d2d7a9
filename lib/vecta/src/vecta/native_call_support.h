#ifndef VECTA_NATIVE_CALL_SUPPORT_H
#define VECTA_NATIVE_CALL_SUPPORT_H

// The few steps every native built-in takes with its call: find the player, answer a value, and
// wrap a C function as a script value.

#include "vecta/as_c_function.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"

namespace vecta
{

inline player* playerOf(const fn_call& fn)
{
	return fn.env ? fn.env->get_player() : nullptr;
}

inline void setResult(const fn_call& fn, const as_value& value)
{
	if (fn.result)
		*fn.result = value;
}

inline as_value nativeFunction(player* p, as_c_function_ptr function)
{
	return as_value(new (swf::MEMHINT_NONE) as_c_function(p, function));
}

} // namespace vecta

#endif

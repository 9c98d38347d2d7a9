/*
 * Finds a call's argument on the environment's stack, or answers a shared undefined value.
 */
#include "vecta/fn_call.h"

#include "vecta/as_environment.h"
#include "vecta/as_value.h"

namespace vecta
{

const as_value& fn_call::arg(int n) const
{
	static const as_value s_undefined;
	if (!env || n < 0 || n >= nargs)
		return s_undefined;
	// With first_arg_bottom_index 7, argument 2 is entry 5.
	const int index = first_arg_bottom_index - n;
	if (index < 0 || index >= env->get_stack_size())
		return s_undefined;
	return env->bottom(index);
}

} // namespace vecta

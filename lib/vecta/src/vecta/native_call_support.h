#ifndef VECTA_NATIVE_CALL_SUPPORT_H
#define VECTA_NATIVE_CALL_SUPPORT_H

// The few steps every native built-in takes with its call: find the player or its root, answer a
// value, wrap a C function as a script value, and install a table of such functions on an object.

#include <cstddef>

#include "vecta/as_c_function.h"
#include "vecta/as_environment.h"
#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"
#include "vecta/player.h"

namespace vecta
{

inline player* playerOf(const fn_call& fn)
{
	return fn.env ? fn.env->get_player() : nullptr;
}

//! The calling player's current root, or null.
inline root* rootOf(const fn_call& fn)
{
	player* p = playerOf(fn);
	return p ? p->get_root() : nullptr;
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

//! One named native of a built-in object's method table.
struct SNativeMethod
{
	const char* name;
	as_c_function_ptr function;
};

//! Installs each method of the table on the object as a built-in member.
template <std::size_t N>
void installNativeMethods(as_object* object, player* p, const SNativeMethod (&methods)[N])
{
	for (const SNativeMethod& method : methods)
		object->builtin_member(method.name, nativeFunction(p, method.function));
}

} // namespace vecta

#endif

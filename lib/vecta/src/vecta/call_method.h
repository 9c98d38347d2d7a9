#ifndef VECTA_CALL_METHOD_H
#define VECTA_CALL_METHOD_H

//! Native code calling ActionScript functions: by value with the arguments already on the stack,
//! and by name with an array of values or with a printf-like list of native arguments. The
//! by-name calls look the method up as a variable from the environment's target (so a path such
//! as clip.method works), push the arguments, call, and cut the stack back.

#include <cstdarg>

#include "vecta/as_value.h"
#include "vecta/qs_string.h"

namespace vecta
{

class as_environment;
class as_object;

//! Calls the function held by method with nargs arguments already on env's stack, argument 0 at
//! firstArgBottomIndex; undefined and no call when method holds no function.
as_value call_method(const as_value& method, as_environment* env, const as_value& thisValue,
	int nargs, int firstArgBottomIndex, const char* name);

//! Calls the method of that name with args (argument 0 first); the result's own string, empty
//! when the result is no string or nothing was called.
qs_string call_method(as_environment* env, as_object* thisPtr, const char* methodName,
	const as_value* args, int nargs);

//! Calls the method of that name with arguments read from a format: %d an int, %f a double,
//! %s a C string, %ls a wide string; blanks, tabs and commas are skipped, anything else is
//! reported and skipped. Returns the result's own string in a static buffer, valid until the
//! next call.
const char* call_method_parsed(as_environment* env, as_object* thisPtr, const char* methodName,
	const char* format, va_list args);

} // namespace vecta

#endif

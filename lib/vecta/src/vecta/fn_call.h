#ifndef VECTA_FN_CALL_H
#define VECTA_FN_CALL_H

//! The record every call receives, native or scripted: where the result goes, the this object,
//! the environment whose stack holds the arguments, and their count. Argument i is the stack
//! entry at first_arg_bottom_index - i (argument 0 highest). Built on the caller's stack for the
//! duration of one call.

namespace vecta
{

class as_value;
class as_object;
class as_environment;

struct fn_call
{
	as_value* result = nullptr;         //!< may be null (setter calls)
	as_object* this_ptr = nullptr;      //!< may be null
	const as_value* this_value = nullptr; //!< the same this as a value; may be null
	as_environment* env = nullptr;      //!< may be null for getters called through a value
	int nargs = 0;
	int first_arg_bottom_index = 0;
	const char* name = nullptr;         //!< the name the function was called under, for messages

	fn_call() = default;
	fn_call(as_value* result, as_object* thisPtr, const as_value* thisValue, as_environment* env,
		int nargs, int firstArgBottomIndex, const char* name)
		: result(result), this_ptr(thisPtr), this_value(thisValue), env(env), nargs(nargs),
		  first_arg_bottom_index(firstArgBottomIndex), name(name) {}

	//! Argument n; an undefined value when n is not below nargs or the stack has no such entry.
	const as_value& arg(int n) const;
};

} // namespace vecta

#endif

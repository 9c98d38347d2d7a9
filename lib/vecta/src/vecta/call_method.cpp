/*
 * Calls script functions from native code through fn_call, which carries the result slot, the this
 * object, the environment and where argument 0 lies on the stack. The two by-name forms note the
 * stack size, push their arguments so that argument 0 ends on top, and share callByName for
 * lookup, call and clean-up. The by-value form leaves the stack to its caller, who pushed the
 * arguments.
 */
#include "vecta/call_method.h"

#include "vecta/as_environment.h"
#include "vecta/as_function.h"
#include "vecta/as_object.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

namespace
{
const array<with_stack_entry>& emptyWithStack()
{
	static const array<with_stack_entry> s_empty;
	return s_empty;
}

// Looks the method up from the environment's target, calls it with the pushed arguments
// (argument 0 on top) and cuts the stack back to stackSize.
as_value callByName(as_environment* env, as_object* thisPtr, const char* methodName, int nargs, int stackSize, const char* callName)
{
	const as_value method = env->get_variable(qs_string(methodName), emptyWithStack());
	const as_value thisValue(thisPtr);
	as_value result;
	// A name that resolves to no function skips the call, yet the stack is still cut below, so the
	// pushed arguments do not stay behind.
	if (as_function* function = method.to_function())
	{
		fn_call call(&result, thisPtr, &thisValue, env, nargs, env->get_top_index(), callName);
		(*function)(call);
	}
	env->set_stack_size(stackSize);
	return result;
}
} // namespace

as_value call_method(const as_value& method, as_environment* env, const as_value& thisValue,
	int nargs, int firstArgBottomIndex, const char* name)
{
	as_value result;
	as_function* function = method.to_function();
	if (!function)
		return result;
	const as_value hold(method); // the function stays alive for the call
	fn_call call(&result, thisValue.to_object(), &thisValue, env, nargs, firstArgBottomIndex, name);
	(*function)(call);
	return result;
}

qs_string call_method(as_environment* env, as_object* thisPtr, const char* methodName,
	const as_value* args, int nargs)
{
	if (!env || !methodName)
		return qs_string();
	const int stackSize = env->get_stack_size();
	if (!args)
		nargs = 0;
	// Pushed from last to first: three arguments go on as args[2], args[1], args[0], which leaves
	// argument 0 on top as callByName expects. A negative nargs pushes nothing and is passed on as
	// 0.
	for (int i = nargs - 1; i >= 0; --i)
		env->push(args[i]);
	const as_value result = callByName(env, thisPtr, methodName, nargs < 0 ? 0 : nargs, stackSize, methodName);
	return result.to_qs_string();
}

const char* call_method_parsed(as_environment* env, as_object* thisPtr, const char* methodName,
	const char* format, va_list args)
{
	static qs_string* s_result = new (swf::MEMHINT_NONE) qs_string();
	if (!env || !methodName)
	{
		*s_result = "";
		return s_result->c_str();
	}
	if (!format)
		format = "";
	const int stackSize = env->get_stack_size();
	for (const char* p = format; *p; ++p)
	{
		const char c = *p;
		if (c == ' ' || c == '\t' || c == ',')
			continue;
		if (c != '%')
		{
			log_error("call_method_parsed('%s','%s') -- invalid char '%c'\n", methodName, format, c);
			continue;
		}
		// A lone % at the end has no directive; stopping there keeps the loop from stepping past
		// the terminator.
		const char directive = p[1];
		if (directive == 0)
		{
			log_error("call_method_parsed('%s','%s') -- invalid fmt '%%'\n", methodName, format);
			break;
		}
		++p;
		if (directive == 'd')
			env->push(as_value(va_arg(args, int)));
		else if (directive == 'f')
			env->push(as_value(va_arg(args, double)));
		else if (directive == 's')
			env->push(as_value(va_arg(args, const char*)));
		else if (directive == 'l')
		{
			const char wide = p[1];
			if (wide == 0)
			{
				log_error("call_method_parsed('%s','%s') -- invalid fmt '%%l'\n", methodName, format);
				break;
			}
			++p;
			if (wide == 's')
				env->push(as_value(va_arg(args, const wchar_t*)));
			else
				log_error("call_method_parsed('%s','%s') -- invalid fmt '%%l%c'\n", methodName, format, wide);
		}
		else
			log_error("call_method_parsed('%s','%s') -- invalid fmt '%%%c'\n", methodName, format, directive);
	}

	// The first argument goes on top.
	const int pushed = env->get_stack_size() - stackSize;
	// The format is read left to right, so the last argument lies on top until this reverses the
	// run. With stackSize 5 and three pushed, entries 5 and 7 change places and 6 stays.
	for (int low = stackSize, high = env->get_top_index(); low < high; ++low, --high)
	{
		as_value swap = env->bottom(low);
		env->bottom(low) = env->bottom(high);
		env->bottom(high) = swap;
	}
	// The static string is written after the function returns, so a nested call made by that
	// function cannot replace this result.
	const as_value result = callByName(env, thisPtr, methodName, pushed, stackSize, "???");
	*s_result = result.to_qs_string();
	return s_result->c_str();
}

} // namespace vecta

// The call actions: CallFunction, CallMethod, NewObject and NewMethod. Each call passes its
// arguments where they lie on the stack (argument 0 highest) and afterwards leaves the one result
// in the place of the arguments, the count and the callee.
#include "vecta/action_run.h"
#include "vecta/as_environment.h"
#include "vecta/as_function.h"
#include "vecta/call_method.h"
#include "vecta/character.h"
#include "vecta/log.h"
#include "vecta/player.h"

namespace vecta
{

namespace
{
// The argument count of a call: within what the stack holds below the call's other operands.
int argumentCount(as_environment* env, int countDistance)
{
	// countDistance is how many operands lie above the count. With 5 values and a distance of 1, 3
	// can be arguments, so a count of 10 becomes 3 and a negative one 0. The inner test covers a
	// stack too short to hold even the operands.
	const int count = to_int(env->top(countDistance).to_number());
	const int available = env->get_stack_size() - countDistance - 1;
	if (count < 0)
		return 0;
	return count > available ? (available > 0 ? available : 0) : count;
}

// Cuts the stack to size and leaves result on its top.
void leaveResult(as_environment* env, int size, const as_value& result)
{
	// With no slot left to overwrite, the result is pushed onto an emptied stack. Otherwise size
	// already includes the result's slot, whose old value is replaced.
	if (size <= 0)
	{
		env->set_stack_size(0);
		env->push(result);
		return;
	}
	env->set_stack_size(size);
	env->top(0) = result;
}

void stampNew(player* owner, const as_value& result)
{
	if (as_object* object = result.to_object())
		if (owner)
			object->set_collection_stamp(owner->get_collection_stamp());
}

// A new object of a script class: its prototype from the constructor (linked back to it), then
// the constructor run with it as this.
as_value constructScripted(action_run& run, const as_value& constructor, int nargs, int firstArg, const char* name,
	bool recordConstructor)
{
	// The local smart pointer keeps the new object alive while its constructor runs. What the
	// constructor returns is ignored; the object itself is the result.
	const smart_ptr<as_object> object(new (swf::MEMHINT_NONE) as_object(run.get_player()));
	as_object* prototype = object->create_proto(constructor);
	prototype->set_this_ptr(object.get_ptr());
	call_method(constructor, run.env, as_value(object.get_ptr()), nargs, firstArg, name);
	// NewObject asks for this link, NewMethod doesn't.
	if (recordConstructor)
		object->set_ctor(constructor);
	return as_value(object.get_ptr());
}

void callFunction(action_run& run)
{
	as_environment* env = run.env;
	const int size = env->get_stack_size();
	const as_value nameValue = env->top(0);
	const int count = argumentCount(env, 1);
	as_value function = nameValue;
	as_value thisValue(static_cast<as_object*>(nullptr));
	qs_string name("?");
	smart_ptr<as_object> savedTarget;
	bool switched = false;
	if (nameValue.is_string())
	{
		name = nameValue.to_qs_string();
		int withIndex = -1;
		function = env->get_variable(name, run.with_stack, &withIndex);
		// The name was found through a with block. The target is saved even if that object is no
		// character and the target isn't changed; restoring it is then harmless.
		if (withIndex >= 0 && withIndex < run.with_stack.size())
		{
			savedTarget = env->get_target_object();
			switched = true;
			as_object* scope = run.with_stack[withIndex].object.get_ptr();
			if (scope && scope->is(AS_CHARACTER))
				env->set_target(scope);
		}
	}
	if (as_object* object = function.to_object())
	{
		as_value constructor;
		// An object that carries a constructor is called through that constructor. For "super",
		// the object also becomes this and gets its prototype link before the call.
		if (object->get_ctor(&constructor))
		{
			if (name == "super")
			{
				thisValue = function;
				object->create_proto(constructor);
			}
			function = constructor;
		}
	}
	as_value result;
	if (!function.is_function())
		log_error("error in call_function: '%s' is not a function\n", name.c_str());
	else
		result = call_method(function, env, thisValue, count, size - 3, name.c_str());
	// Uses the size measured before the call, so values the callee left above are cut off too.
	// With 6 values and 2 arguments, argument 0 is at index 3 and the final size is 3: the 2
	// values beneath plus the result.
	leaveResult(env, size - 1 - count, result);
	if (switched)
		env->set_target(savedTarget.get_ptr());
}

void callMethod(action_run& run)
{
	as_environment* env = run.env;
	const int size = env->get_stack_size();
	const as_value nameValue = env->top(0);
	const as_value objectValue = env->top(1);
	const int count = argumentCount(env, 2);
	const qs_string name(nameValue.is_string() ? nameValue.to_qs_string() : qs_string());
	// Name, object and count occupy the top three slots, so argument 0 sits one lower than in
	// callFunction.
	const int firstArg = size - 4;

	as_value result;
	as_value method;
	if (objectValue.get_member(name, &method))
	{
		// A property is first resolved against the object, and the value it yields is what gets
		// called.
		if (method.is_property())
		{
			as_value resolved;
			method.get_property(objectValue, &resolved);
			method = resolved;
		}
		if (method.is_function())
			result = call_method(method, env, objectValue, count, firstArg, name.c_str());
	}
	else if (!nameValue.is_undefined() && name.length() > 0)
		log_error("error: can't find method %s\n", name.c_str());
	else
	{
		// No name: the object is the callee, or a super object that runs its class's constructor.
		as_object* object = objectValue.to_object();
		as_value constructor;
		if (object && object->is(AS_FUNCTION))
			result = call_method(objectValue, env, objectValue, count, firstArg, name.c_str());
		else if (object && object->get_this_ptr() && object->get_ctor(&constructor))
		{
			object->create_proto(constructor);
			result = call_method(constructor, env, objectValue, count, firstArg, name.c_str());
		}
		else
		{
			if (object && !object->get_this_ptr())
				object->set_this_ptr(nullptr);
			log_error("error: call_method can't call constructor 0x%p.%s\n", static_cast<void*>(object), name.c_str());
		}
	}
	leaveResult(env, size - count - 2, result);
}

void newObject(action_run& run)
{
	as_environment* env = run.env;
	const as_value nameValue = env->pop();
	// The name is already popped, so the count is on top; once it is dropped too, argument 0 is
	// the top value and firstArg is simply the last index.
	const int count = argumentCount(env, 0);
	env->drop(1);
	qs_string buffer;
	const qs_string className = nameValue.to_string(buffer);
	const as_value constructor = env->get_variable(className, run.with_stack);
	const int firstArg = env->get_stack_size() - 1;
	as_object* callee = constructor.to_object();
	as_value result;
	// A native constructor gets an undefined this and supplies the object as its return value,
	// whereas a script constructor is given an object made beforehand.
	if (callee && callee->is(AS_C_FUNCTION))
		result = call_method(constructor, env, as_value(), count, firstArg, "new");
	else if (callee && callee->is(AS_S_FUNCTION))
		result = constructScripted(run, constructor, count, firstArg, className.c_str(), true);
	else
	{
		array<as_value> args;
		// top(0) is argument 0, so the array comes out in argument order.
		for (int i = 0; i < count; ++i)
			args.push_back(env->top(i));
		// No plug-in is ever loaded: an unknown class makes nothing.
		if (as_object* made = action_buffer::load_as_plugin(run.get_player(), nameValue.to_qs_string(), args))
			result = as_value(made);
		else
			log_error("can't create object with unknown class '%s'\n", className.c_str());
	}
	stampNew(run.get_player(), result);
	env->drop(count);
	env->push(result);
}

void newMethod(action_run& run)
{
	as_environment* env = run.env;
	const as_value nameValue = env->pop();
	const as_value objectValue = env->pop();
	const int count = argumentCount(env, 0);
	env->drop(1);
	const int firstArg = env->get_stack_size() - 1;
	as_value callee = nameValue;
	// The name operand may itself be a function, in which case no member lookup takes place.
	if (!callee.is_function())
	{
		callee = as_value();
		if (as_object* object = objectValue.to_object())
		{
			const smart_ptr<as_object> hold(object);
			object->get_member(qs_stringi(nameValue.to_qs_string()), &callee);
		}
	}
	as_object* function = callee.to_object();
	// Starts as a null object, so a callee that can't be resolved, or a native one that returns no
	// object, pushes null; newObject starts from undefined instead.
	as_value result(static_cast<as_object*>(nullptr));
	if (function && function->is(AS_C_FUNCTION))
	{
		const as_value made = call_method(callee, env, as_value(), count, firstArg, "???");
		if (made.to_object())
			result = made;
	}
	else if (function && function->is(AS_S_FUNCTION))
		result = constructScripted(run, callee, count, firstArg, "???", false);
	stampNew(run.get_player(), result);
	env->drop(count);
	env->push(result);
}
} // namespace

// The answer says whether the code belongs here, not whether the call succeeded. dispatchAction
// relies on this: a false for a known code would make it offer the action to the next family after
// it had already run.
bool execute_call_action(action_run& run, int code)
{
	switch (code)
	{
	case 0x3D: // CallFunction
		callFunction(run);
		return true;
	case 0x52: // CallMethod
		callMethod(run);
		return true;
	case 0x40: // NewObject
		newObject(run);
		return true;
	case 0x53: // NewMethod
		newMethod(run);
		return true;
	default:
		return false;
	}
}

} // namespace vecta

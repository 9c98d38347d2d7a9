// The actions on variables, locals, members and objects: reading and writing them, deleting them,
// building arrays and objects, typeof, enumeration, instance tests, casts and Extends.
#include <cmath>
#include <utility>

#include "vecta/action_run.h"
#include "vecta/array_methods.h"
#include "vecta/as_array.h"
#include "vecta/as_environment.h"
#include "vecta/as_function.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/player.h"

namespace vecta
{

namespace
{
// A member name that is a number goes to the index form first.
bool isIndex(const as_value& name)
{
	return name.is_number() && !std::isnan(name.to_number());
}

// The name operand of a variable or member action, copied: a getter or setter may run script on
// this stack. A permanent name is copied without any call.
as_value nameOperand(const as_value& slot)
{
	if (const qs_string* text = slot.permanent_string())
		return as_value(text);
	return slot;
}

// The name form of getObjectMember, then the object's __resolve function.
void getNamedMember(as_environment* env, as_object* object, const qs_stringi& key, as_value* result)
{
	if (object->get_member(key, result))
		return;
	as_value resolve;
	if (!object->get_member(qs_stringi("__resolve"), &resolve) || !resolve.is_function())
		return;
	const int stackSize = env->get_stack_size();
	env->push(as_value(key));
	const as_value thisValue(object);
	fn_call call(result, object, &thisValue, env, 1, env->get_top_index(), "__resolve");
	(*resolve.to_function())(call);
	env->set_stack_size(stackSize);
}

// The member of object named by name: the index form for numbers, the name form otherwise (and
// when the index form knows no such member), then the object's __resolve function.
as_value getObjectMember(as_environment* env, as_object* object, const as_value& name)
{
	const smart_ptr<as_object> hold(object);
	as_value result;
	if (isIndex(name) && object->get_member(to_int(name.to_number()), &result))
		return result;
	if (name.is_string())
	{
		getNamedMember(env, object, as_stringi(name.to_qs_string()), &result);
		return result;
	}
	qs_string buffer;
	getNamedMember(env, object, as_stringi(name.to_string(buffer)), &result);
	return result;
}

void getMember(as_environment* env)
{
	const as_value name = nameOperand(env->top(0));
	as_value result;
	if (as_object* object = env->top(1).to_object())
		result = getObjectMember(env, object, name); // which holds the object
	else
	{
		// A copy: the getter of a property runs with it as this.
		const as_value objectValue = env->top(1);
		as_value found;
		if (objectValue.get_member(name.to_qs_string(), &found))
		{
			if (found.is_property())
				found.get_property(objectValue, &result);
			else
				result = found;
		}
	}
	env->top(1) = std::move(result);
	env->drop(1);
}

void setMember(as_environment* env)
{
	if (as_object* object = env->top(2).to_object())
	{
		const smart_ptr<as_object> hold(object);
		const as_value name = nameOperand(env->top(1));
		const as_value value = env->top(0);
		// The index form first for numbers; a kind without indexed members keeps them by name.
		if (!isIndex(name))
			object->set_member(as_stringi(name.to_qs_string()), value);
		else if (!object->set_member(to_int(name.to_number()), value))
		{
			qs_string buffer;
			object->set_member(as_stringi(name.to_string(buffer)), value);
		}
	}
	env->drop(3);
}

void deleteMember(as_environment* env)
{
	const qs_stringi name(env->top(0).to_qs_string());
	env->drop(1);
	bool deleted = false;
	if (as_object* object = env->top(0).to_object())
	{
		const smart_ptr<as_object> hold(object);
		as_value existing;
		if (object->get_member(name, &existing))
		{
			object->set_member(name, as_value());
			deleted = true;
		}
	}
	env->top(0) = as_value(deleted);
}

void deleteVariable(action_run& run)
{
	as_environment* env = run.env;
	const qs_string name(env->top(0).to_qs_string());
	bool deleted = false;
	if (!env->get_variable_raw(name, run.with_stack).is_undefined())
	{
		const int local = env->find_local(name, true);
		as_value existing;
		if (local >= 0)
		{
			env->set_local_value(local, as_value());
			deleted = true;
		}
		else if (env->get_member(qs_stringi(name), &existing))
		{
			env->set_member(qs_stringi(name), as_value());
			deleted = true;
		}
	}
	env->top(0) = as_value(deleted);
}

// InitArray: the count, then that many elements (the first popped is element 0), through the
// Array constructor.
void initArray(action_run& run)
{
	as_environment* env = run.env;
	as_value result;
	fn_call call(&result, nullptr, nullptr, env, -1, -1, "Array");
	as_global_array_ctor(call);
	env->push(result);
}

// InitObject: the count, then that many value and name pairs.
void initObject(action_run& run)
{
	as_environment* env = run.env;
	int count = to_int(env->pop().to_number());
	if (count < 0)
		count = 0;
	if (count > env->get_stack_size() / 2)
	{
		log_error("error: InitObject of %d members finds only %d on the stack\n", count, env->get_stack_size() / 2);
		count = env->get_stack_size() / 2;
	}
	const smart_ptr<as_object> object(new (swf::MEMHINT_NONE) as_object(run.get_player()));
	for (int i = 0; i < count; ++i)
	{
		object->set_member(qs_stringi(env->top(1).to_qs_string()), env->top(0));
		env->drop(2);
	}
	env->push(as_value(object.get_ptr()));
}

// Pushes null, then the enumerable names of what value holds.
void enumerateValue(as_environment* env, const as_value& value)
{
	const smart_ptr<as_object> hold(value.to_object());
	env->push(as_value(static_cast<as_object*>(nullptr)));
	if (hold)
		hold->enumerate(env);
}

void extends(action_run& run)
{
	as_environment* env = run.env;
	const as_value superclass = env->top(0);
	as_object* subclass = env->top(1).to_object();
	env->drop(2);
	if (!subclass)
	{
		log_error("error: extends: the subclass is no object\n");
		return;
	}
	const smart_ptr<as_object> holdSubclass(subclass);
	const smart_ptr<as_object> prototype(new (swf::MEMHINT_NONE) as_object(run.get_player()));
	if (as_object* super = superclass.to_object())
	{
		as_value superPrototype;
		if (super->get_member(qs_stringi("prototype"), &superPrototype) && superPrototype.to_object())
			prototype->set_proto(superPrototype.to_object());
	}
	prototype->set_ctor(superclass);
	subclass->set_member(qs_stringi("prototype"), as_value(prototype.get_ptr()));
}
} // namespace

void execute_get_variable(action_run& run)
{
	as_environment* env = run.env;
	if (const qs_string* permanent = env->top(0).permanent_string())
	{
		// The name outlives whatever a getter does to this stack.
		as_value value = env->get_variable(*permanent, run.with_stack);
		env->top(0) = std::move(value);
		return;
	}
	const as_value name = env->top(0);
	as_value value = env->get_variable(name.to_qs_string(), run.with_stack);
	env->top(0) = std::move(value);
}

void execute_set_variable(action_run& run)
{
	as_environment* env = run.env;
	const as_value name = nameOperand(env->top(1));
	const as_value value = env->top(0);
	env->set_variable(name.to_qs_string(), value, run.with_stack);
	env->drop(2);
}

void execute_get_member(action_run& run)
{
	getMember(run.env);
}

void execute_set_member(action_run& run)
{
	setMember(run.env);
}

bool execute_object_action(action_run& run, int code)
{
	as_environment* env = run.env;
	switch (code)
	{
	case 0x1C: // GetVariable
		execute_get_variable(run);
		return true;
	case 0x1D: // SetVariable
		execute_set_variable(run);
		return true;
	case 0x3C: // DefineLocal
	{
		const as_value name = env->top(1);
		const as_value value = env->top(0);
		env->set_local(name.to_qs_string(), value);
		env->drop(2);
		return true;
	}
	case 0x41: // DefineLocal2
		env->declare_local(env->top(0).to_qs_string());
		env->drop(1);
		return true;
	case 0x3A: // Delete
		deleteMember(env);
		return true;
	case 0x3B: // Delete2
		deleteVariable(run);
		return true;
	case 0x4E: // GetMember
		execute_get_member(run);
		return true;
	case 0x4F: // SetMember
		execute_set_member(run);
		return true;
	case 0x42: // InitArray
		initArray(run);
		return true;
	case 0x43: // InitObject
		initObject(run);
		return true;
	case 0x44: // TypeOf
	{
		const char* name = env->top(0)._typeof();
		env->top(0) = as_value(run.intern(qs_string(name ? name : "undefined")));
		return true;
	}
	case 0x46: // Enumerate
	{
		const as_value name = env->top(0);
		const as_value value = env->get_variable(name.to_qs_string(), run.with_stack);
		env->drop(1);
		enumerateValue(env, value);
		return true;
	}
	case 0x55: // Enumerate2
		enumerateValue(env, env->pop());
		return true;
	case 0x54: // InstanceOf
	{
		const bool result = env->top(1).is_instance_of(env->top(0).to_function());
		env->top(1) = as_value(result);
		env->drop(1);
		return true;
	}
	case 0x2B: // CastOp
	{
		as_object* object = env->top(0).to_object();
		const as_function* constructor = env->top(1).to_function();
		const smart_ptr<as_object> hold(object);
		env->drop(1);
		const bool instance = object && constructor && object->is_instance_of(constructor);
		env->top(0) = as_value(instance ? object : nullptr);
		return true;
	}
	case 0x69: // Extends
		extends(run);
		return true;
	default:
		return false;
	}
}

} // namespace vecta

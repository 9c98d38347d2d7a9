/*
 * Carries out calls of byte-code functions. The body may run in an environment that belongs to the
 * caller or to a clip, so whatever a call adds there has to be taken off again before it returns.
 * The call operator therefore settles this and the environment first, notes the sizes, binds the
 * arguments by one of two schemes, executes the buffer and then resets the sizes. Function.call
 * enters through the function's own call operator with its arguments shifted by one.
 */
#include "vecta/as_s_function.h"

#include <optional>

#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/builtin_methods.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/as_array.h"
#include "vecta/character.h"
#include "vecta/root.h"
#include "vecta/script_limits.h"

namespace vecta
{

namespace
{
// A reference for the length of a call; an object nobody holds yet is left alone, since a
// reference taken and dropped here would destroy it.
as_object* shared(as_object* object)
{
	return object && object->get_ref_count() > 0 ? object : nullptr;
}

as_object* rootMovieOf(player* p)
{
	root* r = p ? p->get_root() : nullptr;
	return r ? r->get_root_movie() : nullptr;
}
} // namespace

as_s_function::as_s_function(player* owner, const action_buffer& buffer, int startPc, const array<with_stack_entry>& withStack)
	: as_function(owner), ActionBuffer(buffer), WithStack(withStack), StartPc(startPc)
{
	// The link is weak, so the function does not keep itself alive.
	set_this_ptr(this);
	Prototype = new (swf::MEMHINT_NONE) as_object(owner);
}

as_s_function::~as_s_function() = default;

bool as_s_function::is(int classId) const
{
	return classId == AS_S_FUNCTION || as_function::is(classId);
}

bool as_s_function::get_member(const qs_stringi& name, as_value* value)
{
	if (get_builtin(METHODS_FUNCTION, name, value))
		return true;
	return as_function::get_member(name, value);
}

void as_s_function::add_arg(int registerNumber, const char* name)
{
	arg_spec param;
	param.m_register = registerNumber;
	param.m_name = name ? name : "";
	Args.push_back(param);
}

// The last match wins: the caller's environment, then that of the this object, then that of the
// defining clip. The clip counts only while its depth is not 0 or while it is the root movie, told
// by having no parent and the id -1.
as_environment* as_s_function::chooseEnvironment(const fn_call& fn, as_object* target) const
{
	as_environment* env = fn.env;
	if (fn.this_ptr)
		if (as_environment* own = fn.this_ptr->get_environment())
			env = own;
	if (!target || !target->is(AS_CHARACTER))
		return env;
	character* definingClip = static_cast<character*>(target);
	const bool placed = definingClip->get_depth() != 0;
	const bool rootMovie = !definingClip->get_parent() && definingClip->get_id() == -1;
	if (placed || rootMovie)
		if (as_environment* own = definingClip->get_environment())
			env = own;
	return env;
}

void as_s_function::operator()(const fn_call& fn)
{
	// A call entered from outside any script begins a run; a stopped run calls nothing more.
	script_limits::scope run;
	script_limits::call_scope depth;
	if (!depth.entered())
		return;
	// The function and its defining clip stay alive for the call, whatever the body does.
	smart_ptr<as_object> self(shared(this));
	as_object* definingTarget = Target.get_ptr();
	smart_ptr<as_object> targetHold(shared(definingTarget));

	// This first choice leaves the defining clip out, because a call without a this object takes
	// the target of this environment as its this. The clip's environment is considered only
	// afterwards, for running the body.
	as_environment* env = chooseEnvironment(fn, nullptr);
	as_object* thisObject = fn.this_ptr;
	if (thisObject)
	{
		if (as_object* redirected = thisObject->get_this_ptr())
			thisObject = redirected;
	}
	else if (env)
		thisObject = env->get_target();
	env = chooseEnvironment(fn, definingTarget);

	// A getter called through a value has no environment: give it one of its own.
	std::optional<as_environment> temporary;
	if (!env)
		env = &temporary.emplace(get_player());
	smart_ptr<as_object> thisHold(shared(thisObject));

	// Recorded before the barrier goes in, so that resetting to it below removes the barrier
	// together with the locals.
	const int localFrameTop = env->get_local_frame_top();
	env->add_frame_barrier();
	if (IsFunction2)
		bindFunction2(fn, env, thisObject);
	else
		bindFunction(fn, env, thisObject);

	const int stackSize = env->get_stack_size();
	ActionBuffer.execute(env, StartPc, Length, fn.result, WithStack, IsFunction2);

	// A body can end with values still on the stack; they must not stay in an environment the
	// caller may share.
	if (env->get_stack_size() != stackSize)
		env->set_stack_size(stackSize);
	env->set_local_frame_top(localFrameTop);
	if (IsFunction2)
		env->drop_local_registers(LocalRegisterCount + 1);
}

void as_s_function::bindFunction2(const fn_call& fn, as_environment* env, as_object* thisObject)
{
	// Register 0 stands for a named local, so a count of 4 needs 5 slots and parameters may use 1
	// to 4.
	const int registerCount = LocalRegisterCount + 1;
	env->add_local_registers(registerCount);

	const int bound = fn.nargs < Args.size() ? fn.nargs : Args.size();
	for (int i = 0; i < bound; ++i)
	{
		const arg_spec& param = Args[i];
		if (param.m_register == 0)
			env->add_local(param.m_name, fn.arg(i));
		else if (param.m_register > 0 && param.m_register < registerCount)
			env->local_register(param.m_register) = fn.arg(i);
		else
			log_error("error: parameter register %d outside the %d registers of the function\n",
				param.m_register, registerCount);
	}

	const std::uint16_t flags = Function2Flags;
	// The super value comes from the object the call was made on, not from the one its
	// this-pointer redirects to.
	as_object* super = fn.this_ptr ? fn.this_ptr->get_proto() : nullptr;
	const bool hasSuper = fn.this_ptr != nullptr;
	smart_ptr<as_object> arguments;
	if ((flags & PRELOAD_ARGUMENTS) || !(flags & SUPPRESS_ARGUMENTS))
	{
		as_array* list = new (swf::MEMHINT_NONE) as_array(env->get_player());
		arguments = list;
		for (int i = 0; i < fn.nargs; ++i)
			list->push(fn.arg(i));
	}

	// Preloads take consecutive registers from 1, in this order.
	int next = 1;
	// Parameters are bound already, so a preload into the same register replaces the argument.
	// With only PRELOAD_THIS and PRELOAD_ROOT set, this goes to register 1 and the root movie to
	// 2.
	auto preload = [&](const as_value& value) {
		if (next < registerCount)
			env->local_register(next) = value;
		++next;
	};
	if (flags & PRELOAD_THIS)
		preload(as_value(thisObject));
	if (flags & PRELOAD_ARGUMENTS)
		preload(as_value(arguments.get_ptr()));
	// Without a this object the register is still used up, by an empty value, so the later
	// preloads keep their numbers.
	if (flags & PRELOAD_SUPER)
		preload(hasSuper ? as_value(super) : as_value());
	if (flags & PRELOAD_ROOT)
		preload(as_value(rootMovieOf(env->get_player())));
	if (flags & PRELOAD_PARENT)
		preload(env->get_variable(qs_string("_parent"), array<with_stack_entry>()));
	if (flags & PRELOAD_GLOBAL)
	{
		player* p = env->get_player();
		preload(as_value(p ? p->get_global() : nullptr));
	}

	// Preload and suppress flags are tested separately: a value can sit in a register and be a
	// named local too.
	if (!(flags & SUPPRESS_THIS))
		env->add_local(qs_string("this"), as_value(thisObject));
	if (!(flags & SUPPRESS_ARGUMENTS))
		env->add_local(qs_string("arguments"), as_value(arguments.get_ptr()));
	if (!(flags & SUPPRESS_SUPER) && hasSuper)
		env->add_local(qs_string("super"), as_value(super));
}

void as_s_function::bindFunction(const fn_call& fn, as_environment* env, as_object* thisObject)
{
	const int bound = fn.nargs < Args.size() ? fn.nargs : Args.size();
	for (int i = 0; i < bound; ++i)
		env->add_local(Args[i].m_name, fn.arg(i));
	env->set_local(qs_string("this"), as_value(thisObject));
	if (fn.this_ptr)
		env->add_local(qs_string("super"), as_value(fn.this_ptr->get_proto()));
}

void as_s_function_call(const fn_call& fn)
{
	if (fn.nargs < 1 || !fn.this_ptr || !fn.this_ptr->is(AS_FUNCTION))
		return;
	const smart_ptr<as_function> function(static_cast<as_function*>(fn.this_ptr));
	// A first value that is no object gives no this.
	const as_value thisValue = fn.arg(0).to_object() ? fn.arg(0) : as_value(static_cast<as_object*>(nullptr));
	const int nargs = fn.nargs - 1;
	// Arguments lie downwards from the first index, so one less skips the this value: call(o, 5,
	// 6) with first index 9 passes on 2 arguments from index 8, and 5 becomes argument 0.
	fn_call call(fn.result, thisValue.to_object(), &thisValue, fn.env, nargs, fn.first_arg_bottom_index - 1, "call");
	(*function)(call);
}

} // namespace vecta

/*
 * Stores listeners and broadcasts messages to them, one message at a time. broadcast copies its
 * arguments into an array, and deliver pushes them on the environment's stack and notifies the
 * listeners. A broadcast made during a delivery waits in Pending, and the outermost call drains
 * that queue in order.
 */
#include "vecta/as_listener.h"

#include <cstdlib>

#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"

namespace vecta
{

as_listener::as_listener(player* owner) : as_object(owner) {}

as_listener::~as_listener()
{
	Pending.clear();
}

bool as_listener::is(int classId) const
{
	return classId == AS_LISTENER || as_object::is(classId);
}

bool as_listener::get_member(const qs_stringi& name, as_value* value)
{
	if (!value)
		return true;
	if (qs_string::stricmp(name.c_str(), "length") == 0)
	{
		value->set_double(Listeners.size());
		return true;
	}
	value->set_as_object(Listeners[name]);
	return true;
}

void as_listener::enumerate(as_environment* env)
{
	Listeners.enumerate(env);
}

void as_listener::deliver(const fn_call& fn, const array<as_value>& message)
{
	as_environment* env = fn.env;
	if (!env || message.size() == 0)
		return;
	const qs_string name = message[0].is_string() ? message[0].to_qs_string() : qs_string();
	const int count = message.size() - 1;
	// Pushed last to first, leaving the first argument on top: for {name, a, b}, b goes in and
	// then a, and count is 2.
	for (int i = count; i >= 1; --i)
		env->push(message[i]);
	const int size = env->get_stack_size();
	fn_call call(nullptr, nullptr, nullptr, env, count, env->get_top_index(), fn.name);
	as_value nullThis;
	nullThis.set_as_object(nullptr);
	call.this_value = &nullThis;
	Listeners.notify(name, call);
	// Exactly what was pushed comes off, whatever the listeners left.
	env->set_stack_size(size - count);
}

void as_listener::broadcast(const fn_call& fn)
{
	array<as_value> message;
	for (int i = 0; i < fn.nargs; ++i)
		message.push_back(fn.arg(i));
	if (Broadcasting)
	{
		if (Pending.size() >= kMaxPending)
		{
			log_error("error: broadcastMessage: %d broadcasts already wait; this one is dropped\n", kMaxPending);
			return;
		}
		Pending.push(message);
		return;
	}
	// A listener may drop the last reference to this object, whose fields are still needed after
	// the delivery.
	const smart_ptr<as_object> hold(get_ref_count() > 0 ? this : nullptr);
	Broadcasting = true;
	deliver(fn, message);
	int delivered = 0;
	array<as_value> next;
	while (Pending.pop(&next))
	{
		// Counts queued messages only, not the first. The limit ends a chain in which each
		// delivery broadcasts again.
		if (++delivered > kMaxDeliveries)
		{
			log_error("error: broadcastMessage: more than %d broadcasts from one call; the rest are dropped\n",
				kMaxDeliveries);
			Pending.clear();
			break;
		}
		deliver(fn, next);
	}
	Broadcasting = false;
}

} // namespace vecta

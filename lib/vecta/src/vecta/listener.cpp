/*
 * Keeps weak references in reusable slots and calls out to the objects that are still alive.
 * Notifying and advancing share one helper that works on a copy of the slots, while the other
 * methods use the slots directly. Indexing and enumeration count live entries only, so an object's
 * number can change when an earlier one dies or is removed.
 */
#include "vecta/listener.h"

#include <cerrno>
#include <cstdlib>

#include "vecta/as_environment.h"
#include "vecta/call_method.h"
#include "vecta/fn_call.h"
#include "vecta/player.h"
#include "vecta/event_id.h"

namespace vecta
{

namespace
{
// Calls f on every object of a copy of the list that is still alive, holding it meanwhile.
template <class F>
void forEachLive(const array<weak_ptr<as_object>>& listeners, F f)
{
	// A listener removed during the round is still called if it is alive, and one added waits for
	// the next round.
	array<weak_ptr<as_object>> copy(listeners);
	for (int i = 0; i < copy.size(); ++i)
	{
		as_object* object = copy[i].get_ptr();
		if (!object)
			continue;
		// The strong reference keeps the object alive until its own call returns, even if the
		// handler drops the last other one.
		smart_ptr<as_object> hold(object);
		f(object);
	}
}
} // namespace

void listener::add(as_object* object)
{
	if (!object)
		return;
	int empty = -1;
	for (int i = 0; i < Listeners.size(); ++i)
	{
		as_object* listed = Listeners[i].get_ptr();
		if (listed == object)
			return;
		// The search goes on past an empty slot, because the object may be listed further along.
		if (!listed)
			empty = i;
	}
	if (empty >= 0)
		Listeners[empty] = object;
	else
		Listeners.push_back(weak_ptr<as_object>(object));
}

void listener::remove(as_object* object)
{
	for (int i = 0; i < Listeners.size(); ++i)
		if (Listeners[i].get_ptr() == object)
			Listeners[i] = nullptr;
}

int listener::size() const
{
	int live = 0;
	for (int i = 0; i < Listeners.size(); ++i)
		if (Listeners[i].get_ptr())
			++live;
	return live;
}

as_object* listener::operator[](const qs_string& name) const
{
	// strtol reports overflow through errno and does not clear it, so an old ERANGE would reject a
	// good index.
	errno = 0;
	const long number = std::strtol(name.c_str(), nullptr, 10);
	if (errno == ERANGE || number < 0 || number >= Listeners.size())
		return nullptr;
	long live = 0;
	for (int i = 0; i < Listeners.size(); ++i)
	{
		as_object* object = Listeners[i].get_ptr();
		if (!object)
			continue;
		// With slots A, empty, B, number 1 finds B: the empty slot is not counted.
		if (live == number)
			return object;
		++live;
	}
	return nullptr;
}

void listener::enumerate(as_environment* env) const
{
	if (!env)
		return;
	// Counting live entries rather than slots makes the pushed numbers match what operator[]
	// accepts.
	const int live = size();
	for (int i = 0; i < live; ++i)
		env->push(as_value(i));
}

void listener::notify(const event_id& id) const
{
	forEachLive(Listeners, [&](as_object* object) { object->on_event(id); });
}

void listener::notify(const qs_string& methodName, const fn_call& fn) const
{
	if (!fn.env)
		return;
	player* p = fn.env->get_player();
	if (!p || !p->get_root())
		return;
	const qs_stringi name(methodName);
	forEachLive(Listeners, [&](as_object* object) {
		as_value method;
		if (!object->get_member(name, &method))
			return;
		call_method(method, fn.env, as_value(object), fn.nargs, fn.env->get_top_index(), "???");
	});
}

void listener::advance(float deltaSeconds) const
{
	forEachLive(Listeners, [&](as_object* object) { object->advance(deltaSeconds); });
}

void listener::alive() const
{
	for (int i = 0; i < Listeners.size(); ++i)
		if (as_object* object = Listeners[i].get_ptr())
			object->this_alive();
}

} // namespace vecta

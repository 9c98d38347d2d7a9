/*
 * Counts advance time for one interval and calls a script function when it is reached, while
 * reporting the values it holds to the player's reference handling. The target, function and
 * parameters are kept as values, so clear_refs, this_alive and visit_references must each cover
 * all three.
 */
#include "vecta/as_timer.h"

#include "vecta/as_environment.h"
#include "vecta/call_method.h"
#include "vecta/listener.h"
#include "vecta/player.h"
#include "vecta/root.h"

namespace vecta
{

as_timer::as_timer(player* owner, float interval, const as_value& target, const as_value& function)
	: as_object(owner), Interval(interval), Target(target), Function(function)
{
}

void as_timer::advance(float deltaSeconds)
{
	Elapsed += deltaSeconds;
	// NaN intervals never fire: the comparison fails.
	if (!(Elapsed >= Interval))
		return;
	// Time beyond the interval is dropped: at interval 0.5, an elapsed 0.7 restarts from 0, not
	// 0.2.
	Elapsed = 0.0f;
	// Keeps the timer alive if the called function removes it from the listeners.
	const smart_ptr<as_object> hold(this);
	as_environment env(get_player());
	// Pushed last to first, so the first parameter ends on top, at the index passed to
	// call_method.
	for (int i = Parameters.size() - 1; i >= 0; --i)
		env.push(Parameters[i]);
	const as_value function(Function);
	const as_value target(Target);
	call_method(function, &env, target, Parameters.size(), env.get_top_index(), "timer");
}

void as_timer::clear()
{
	if (root* r = get_root())
		r->get_frame_listeners().remove(this);
}

void as_timer::clear_refs(visited_set* visited, as_object* target)
{
	// Ends the walk when references form a cycle.
	if (visited->find_index(this) >= 0)
		return;
	as_object::clear_refs(visited, target);
	auto breakValue = [&](as_value& value) {
		as_object* object = value.to_object();
		if (object == target)
			value.set_double(0);
		else if (object)
			object->clear_refs(visited, target);
	};
	breakValue(Target);
	breakValue(Function);
	for (int i = 0; i < Parameters.size(); ++i)
		breakValue(Parameters[i]);
}

void as_timer::this_alive()
{
	player* p = get_player();
	// An equal stamp means this collection has already marked the timer.
	if (!p || get_collection_stamp() == p->get_collection_stamp())
		return;
	as_object::this_alive();
	auto mark = [&](const as_value& value) {
		as_object* object = value.to_object();
		if (object && object->get_collection_stamp() != p->get_collection_stamp())
			object->this_alive();
	};
	mark(Target);
	mark(Function);
	for (int i = 0; i < Parameters.size(); ++i)
		mark(Parameters[i]);
}

void as_timer::visit_references(reference_visitor visit, void* user)
{
	as_object::visit_references(visit, user);
	if (as_object* object = Target.to_object())
		visit(object, user);
	if (as_object* object = Function.to_object())
		visit(object, user);
	for (int i = 0; i < Parameters.size(); ++i)
		if (as_object* object = Parameters[i].to_object())
			visit(object, user);
}

} // namespace vecta

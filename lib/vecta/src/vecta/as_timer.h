#ifndef VECTA_AS_TIMER_H
#define VECTA_AS_TIMER_H

//! The interval timer of setInterval: it sits on its root's frame listeners and, each time its
//! interval of advance time has passed, calls its function (or its target's method) with the
//! parameters it was given. It fires at most once per advance.

#include "vecta/array.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_object.h"

namespace vecta
{

class as_timer : public as_object
{
public:
	//! interval in seconds; target undefined for the function form.
	as_timer(player* owner, float interval, const as_value& target, const as_value& function);

	//! Class ids 37 and 0.
	bool is(int classId) const override { return classId == AS_TIMER || as_object::is(classId); }
	void clear_refs(visited_set* visited, as_object* target) override;
	void this_alive() override;
	void visit_references(reference_visitor visit, void* user) override;
	//! Adds the time; when the interval has passed, starts again from 0 and calls the function.
	void advance(float deltaSeconds) override;
	//! Takes the timer off its root's frame listeners.
	void clear();

	void add_parameter(const as_value& value) { Parameters.push_back(value); }

private:
	float Interval;
	as_value Target;
	as_value Function;
	float Elapsed = 0.0f;
	array<as_value> Parameters;
};

} // namespace vecta

#endif

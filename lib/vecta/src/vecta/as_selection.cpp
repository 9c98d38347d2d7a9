/*
 * Makes the Selection object and carries out its setFocus, which looks the target up through the
 * calling environment.
 */
#include "vecta/as_selection.h"

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/as_value.h"
#include "vecta/character.h"
#include "vecta/event_id.h"
#include "vecta/fn_call.h"
#include "vecta/native_call_support.h"

namespace vecta
{

bool as_selection::is(int classId) const
{
	return classId == AS_SELECTION || as_object::is(classId);
}

as_object* selection_init(player* p)
{
	as_selection* selection = new (swf::MEMHINT_NONE) as_selection(p);
	selection->builtin_member("setFocus", nativeFunction(p, as_selection_setfocus));
	return selection;
}

void as_selection_setfocus(const fn_call& fn)
{
	if (!fn.this_ptr || !fn.this_ptr->is(AS_SELECTION) || fn.nargs < 1 || !fn.env)
		return;
	as_object* target = fn.env->find_target(fn.arg(0));
	const bool found = target && target->is(AS_CHARACTER);
	if (found)
	{
		// The handler may drop the last other reference to the target. A target nobody references
		// is not held, since releasing the hold would destroy it.
		const smart_ptr<as_object> hold(target->get_ref_count() > 0 ? target : nullptr);
		target->on_event(event_id(event_id::SETFOCUS));
	}
	// True means that a character was found, even if it has no handler for the event.
	if (fn.result)
		fn.result->set_bool(found);
}

} // namespace vecta

/*
 * Runs a property's getter or setter as a script call in an environment made for that one call, so
 * the caller's stack is not touched.
 */
#include "vecta/as_property.h"

#include "vecta/as_environment.h"
#include "vecta/as_function.h"
#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"

namespace vecta
{

as_property::as_property(const as_value& getter, const as_value& setter)
	: Getter(getter.to_function()), Setter(setter.to_function())
{
}

void as_property::get(as_object* target, as_value* result) const
{
	if (!Getter)
		return;
	as_environment env(target ? target->get_player() : nullptr);
	// This extra reference keeps the function alive even if its body drops the property.
	smart_ptr<as_function> getter(Getter);
	const as_value thisValue(target); // holds the target for the call
	fn_call call(result, target, &thisValue, &env, 0, env.get_top_index(), "get");
	(*getter)(call);
}

void as_property::set(as_object* target, const as_value& value)
{
	as_environment env(target ? target->get_player() : nullptr);
	// The value must be pushed before get_top_index() is read below, since that index is where the
	// call finds its argument.
	env.push(value);
	if (!Setter)
		return;
	smart_ptr<as_function> setter(Setter);
	const as_value thisValue(target); // holds the target for the call
	fn_call call(nullptr, target, &thisValue, &env, 1, env.get_top_index(), "set");
	(*setter)(call);
}

} // namespace vecta

#include "vecta/as_c_function.h"

#include "vecta/as_class_ids.h"
#include "vecta/fn_call.h"

namespace vecta
{

as_c_function::as_c_function(player* owner, as_c_function_ptr handler) : as_function(owner), Handler(handler)
{
	Prototype = new (swf::MEMHINT_NONE) as_object(owner);
}

bool as_c_function::is(int classId) const
{
	return classId == AS_C_FUNCTION || as_function::is(classId);
}

void as_c_function::operator()(const fn_call& fn)
{
	if (Handler)
		Handler(fn);
}

} // namespace vecta

/*
 * Answers undefined to Boolean, Number and String constructor calls, whatever their arguments; a
 * call without a result slot is ignored.
 */
#include "vecta/global_ctors.h"

#include "vecta/as_value.h"
#include "vecta/fn_call.h"

namespace vecta
{

namespace
{
void answerUndefined(const fn_call& fn)
{
	if (fn.result)
		fn.result->set_undefined();
}
} // namespace

void as_global_boolean_ctor(const fn_call& fn)
{
	answerUndefined(fn);
}

void as_global_number_ctor(const fn_call& fn)
{
	answerUndefined(fn);
}

void as_global_string_ctor(const fn_call& fn)
{
	answerUndefined(fn);
}

} // namespace vecta

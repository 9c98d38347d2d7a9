#include "vecta/standin/action_buffer.h"

namespace vecta
{

void action_buffer::execute(as_environment* env, int startPc, int execBytes, as_value* retval,
	const array<with_stack_entry>& withStack, bool isFunction2) const
{
	if (Code)
		Code->execute(env, startPc, execBytes, retval, withStack, isFunction2);
}

} // namespace vecta

#include "vecta/execute_actions.h"

#include "vecta/action_buffer.h"
#include "vecta/as_environment.h"

namespace vecta
{

void execute_actions(as_environment* env, const array<action_buffer*>& buffers)
{
	if (!env)
		return;
	// The size is read again after each buffer: a block may queue more while it runs.
	for (int i = 0; i < buffers.size(); ++i)
		if (action_buffer* buffer = buffers[i])
		{
			// What a block leaves on the stack is of no use to the next: a clip that runs the same
			// frame for ever must not pile it up.
			const int stackSize = env->get_stack_size();
			buffer->execute(env);
			if (env->get_stack_size() > stackSize)
				env->set_stack_size(stackSize);
		}
}

} // namespace vecta

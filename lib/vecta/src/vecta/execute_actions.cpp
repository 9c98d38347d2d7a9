#include "vecta/execute_actions.h"

#include "vecta/action_buffer.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

void execute_actions(as_environment* env, const array<action_buffer*>& buffers)
{
	static const array<with_stack_entry> s_noWith;
	// The size is read again after each buffer: a block may queue more while it runs.
	for (int i = 0; i < buffers.size(); ++i)
		if (action_buffer* buffer = buffers[i])
			buffer->execute(env, 0, buffer->get_length(), nullptr, s_noWith, false);
}

} // namespace vecta

#ifndef VECTA_EXECUTE_ACTIONS_H
#define VECTA_EXECUTE_ACTIONS_H

//! Runs queued code blocks (frame actions, goto batches, init actions) on an environment.

#include "vecta/array.h"

namespace vecta
{

class action_buffer;
class as_environment;

//! Executes each buffer whole, in order, on env; null entries are passed over. Values a buffer
//! leaves on the stack are dropped after it.
void execute_actions(as_environment* env, const array<action_buffer*>& buffers);

} // namespace vecta

#endif

#ifndef VECTA_STANDIN_ACTION_BUFFER_H
#define VECTA_STANDIN_ACTION_BUFFER_H

//! Stand-in for the interpreter's action buffer until the byte-code interpreter exists: the
//! shared code block is an action_executor that runs a body, and copies of an action_buffer
//! share it by reference count, as script functions share the buffer that defined them.
//! Tests provide executors that inspect the environment a call set up.

#include "vecta/array.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

class as_environment;
class as_value;

//! Runs byte code of one code block.
class action_executor : public ref_counted
{
public:
	//! Runs execBytes bytes from startPc on env; a Return writes retval when it is not null.
	virtual void execute(as_environment* env, int startPc, int execBytes, as_value* retval,
		const array<with_stack_entry>& withStack, bool isFunction2) = 0;
};

class action_buffer
{
public:
	//! An empty code block: executing it does nothing.
	action_buffer() = default;
	explicit action_buffer(action_executor* code) : Code(code) {}

	//! Runs a part of the block (see action_executor::execute).
	void execute(as_environment* env, int startPc, int execBytes, as_value* retval,
		const array<with_stack_entry>& withStack, bool isFunction2) const;

	action_executor* get_code() const { return Code.get_ptr(); }

private:
	smart_ptr<action_executor> Code;
};

} // namespace vecta

#endif

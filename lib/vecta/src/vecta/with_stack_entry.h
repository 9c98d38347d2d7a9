#ifndef VECTA_WITH_STACK_ENTRY_H
#define VECTA_WITH_STACK_ENTRY_H

//! One entry of a with stack: the object of a with block and the action-buffer position where
//! the block ends.

#include "vecta/as_object.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

struct with_stack_entry
{
	smart_ptr<as_object> object; //!< may be null
	int block_end = 0;

	with_stack_entry() = default;
	with_stack_entry(as_object* obj, int end) : object(obj), block_end(end) {}
};

} // namespace vecta

#endif

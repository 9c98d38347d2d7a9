#ifndef VECTA_AS_C_FUNCTION_H
#define VECTA_AS_C_FUNCTION_H

//! A native handler of the player or the game, callable from scripts. A function made without a
//! player (as_value::set_as_c_function, registered natives) is never on a heap.

#include "vecta/as_function.h"

namespace vecta
{

typedef void (*as_c_function_ptr)(const fn_call& fn);

class as_c_function : public as_function
{
public:
	//! The player may be null; the prototype is a new empty object of the same player.
	as_c_function(player* owner, as_c_function_ptr handler);

	//! Class ids 5, 4 and 0.
	bool is(int classId) const override;
	//! Passes the record to the handler; a null handler does nothing.
	void operator()(const fn_call& fn) override;

	as_c_function_ptr get_handler() const { return Handler; }

private:
	as_c_function_ptr Handler;
};

} // namespace vecta

#endif

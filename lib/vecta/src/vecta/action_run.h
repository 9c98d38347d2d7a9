#ifndef VECTA_ACTION_RUN_H
#define VECTA_ACTION_RUN_H

//! The interpreter's inside: the state of one run of a part of a code block, the bounded reader of
//! an action's data, and the families of actions the loop of action_buffer::execute dispatches
//! to. Every family answers whether it knew the code.

#include <cstdint>

#include "vecta/action_buffer.h"
#include "vecta/array.h"
#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/smart_ptr.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

class as_environment;
class character;

//! Reads an action's data from front to back without ever passing its end: a value that is not
//! all there reads as 0, a string without its terminator ends at the data's end.
struct action_reader
{
	const std::uint8_t* at;
	const std::uint8_t* end;

	action_reader(const std::uint8_t* data, int length) : at(data), end(data + (length > 0 ? length : 0)) {}
	int left() const { return static_cast<int>(end - at); }
	std::uint8_t u8();
	std::uint16_t u16();
	std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
	std::uint32_t u32();
	//! The zero-terminated string here, copied; the reader moves past its terminator.
	qs_string string();
	//! The same without copying: its start and length (it may lack a terminator).
	const char* string_view(int* length);
};

//! One run of a part of a code block (action_buffer::execute).
struct action_run
{
	action_buffer self;       //!< a copy: the block stays alive whatever the script frees
	as_environment* env;
	std::uint8_t* const code; //!< the whole block (Push rewrites its records in place)
	int code_length;
	int start_pc;
	const int stop_pc;
	int action_pc = 0;        //!< where the running action starts
	int pc = 0;               //!< where the loop goes on (next_pc unless the action jumps)
	int next_pc = 0;          //!< the action after the running one
	const std::uint8_t* data = nullptr; //!< the running action's data
	int data_length = 0;
	as_value* retval;
	array<with_stack_entry> with_stack;
	bool is_function2;
	smart_ptr<as_object> entry_target;
	bool ended = false;       //!< Return or a branch out of the block: the loop ends

	action_run(const action_buffer& buffer, as_environment* environment, int start, int stop, as_value* result,
		const array<with_stack_entry>& withStack, bool function2);

	action_reader reader() const { return action_reader(data, data_length); }
	//! The environment's current target when it is a character.
	character* target() const;
	player* get_player() const;
	//! The permanent string of text: the player's cache, or the process-wide one without a player.
	const qs_string* intern(const qs_string& text) const;
	//! Register r of the running code: a local register of a DefineFunction2 body, else global
	//! 0..3; null for any other number.
	as_value* find_register(int r) const;
	//! Moves pc to next_pc + offset; false (logged, the run ends) when that lies before the start.
	bool branch(int offset);
};

//! Frame and movie control, SetTarget, properties, clips and dragging, the stack and registers,
//! ConstantPool, Return, Jump, If, With, Trace, random numbers, time, URLs and the two function
//! definitions (action_flow.cpp).
bool execute_flow_action(action_run& run, int code);
//! Push (action_flow.cpp).
void execute_push(action_run& run);
//! Arithmetic, comparison, logic, conversion, bit and string actions (action_values.cpp).
bool execute_value_action(action_run& run, int code);
//! Variables, locals, members, deletion, arrays and objects, typeof, enumeration, instance tests
//! and Extends (action_objects.cpp).
bool execute_object_action(action_run& run, int code);
//! CallFunction, CallMethod, NewObject and NewMethod (action_calls.cpp).
bool execute_call_action(action_run& run, int code);

// The actions a script loop runs at nearly every step, called straight from the interpreter loop
// (their families run the same functions for any other caller).
//! Jump and If (action_flow.cpp).
void execute_jump(action_run& run);
void execute_if(action_run& run);
//! Add2, Less2 and Greater, and the four arithmetic actions by code (action_values.cpp).
void execute_add2(action_run& run);
void execute_compare2(action_run& run, bool less);
void execute_arithmetic(action_run& run, int code);
//! GetVariable, SetVariable, GetMember and SetMember (action_objects.cpp).
void execute_get_variable(action_run& run);
void execute_set_variable(action_run& run);
void execute_get_member(action_run& run);
void execute_set_member(action_run& run);

} // namespace vecta

#endif

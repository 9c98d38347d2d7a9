#ifndef VECTA_AS_S_FUNCTION_H
#define VECTA_AS_S_FUNCTION_H

//! A function defined by ActionScript 1/2 byte code (DefineFunction or DefineFunction2). A call
//! opens a local frame (and, for DefineFunction2, a register frame) on the chosen environment,
//! binds the parameters and the implicit locals, runs the body through its action buffer, and
//! restores the stack size, locals and registers afterwards. The defining character is kept
//! weakly: once it dies, calls run in the caller's environment.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/as_function.h"
#include "vecta/action_buffer.h"
#include "vecta/script_limits.h"
#include "vecta/with_stack_entry.h"

namespace vecta
{

class as_s_function : public as_function
{
public:
	//! DefineFunction2 preload and suppress flags.
	enum function2_flag
	{
		PRELOAD_THIS = 0x01,
		SUPPRESS_THIS = 0x02,
		PRELOAD_ARGUMENTS = 0x04,
		SUPPRESS_ARGUMENTS = 0x08,
		PRELOAD_SUPER = 0x10,
		SUPPRESS_SUPER = 0x20,
		PRELOAD_ROOT = 0x40,
		PRELOAD_PARENT = 0x80,
		PRELOAD_GLOBAL = 0x100
	};

	//! A declared parameter: its register (0 = a named local) and name.
	struct arg_spec
	{
		int m_register = 0;
		qs_string m_name;
	};

	//! Shares the action buffer, copies the with stack, points the this-pointer at itself and
	//! makes an empty prototype.
	as_s_function(player* owner, const action_buffer& buffer, int startPc, const array<with_stack_entry>& withStack);
	~as_s_function() override;

	//! Class ids 6, 4 and 0.
	bool is(int classId) const override;
	using as_function::get_member;
	//! The function method table first, then as for any function.
	bool get_member(const qs_stringi& name, as_value* value) override;
	void operator()(const fn_call& fn) override;

	//! Appends a parameter (register 0 for none; a null name stays empty).
	void add_arg(int registerNumber, const char* name);
	void set_length(int length) { Length = length; }
	void set_is_function2(bool isFunction2) { IsFunction2 = isFunction2; }
	void set_local_register_count(std::uint8_t count) { LocalRegisterCount = count; }
	void set_function2_flags(std::uint16_t flags) { Function2Flags = flags; }
	//! The character whose environment defined the function.
	void set_target(as_object* target) { Target = target; }

	int get_start_pc() const { return StartPc; }
	const action_buffer& get_action_buffer() const { return ActionBuffer; }
	int get_length() const { return Length; }
	const array<arg_spec>& get_args() const { return Args; }

	//! Deepest nesting of script calls; a deeper call stops the whole run (script_limits).
	static constexpr int kMaxCallDepth = script_limits::kMaxCallDepth;

private:
	as_environment* chooseEnvironment(const fn_call& fn, as_object* target) const;
	void bindFunction2(const fn_call& fn, as_environment* env, as_object* thisObject);
	void bindFunction(const fn_call& fn, as_environment* env, as_object* thisObject);

	action_buffer ActionBuffer;
	array<with_stack_entry> WithStack;
	int StartPc;
	int Length = 0;
	array<arg_spec> Args;
	bool IsFunction2 = false;
	std::uint8_t LocalRegisterCount = 0;
	std::uint16_t Function2Flags = 0;
	weak_ptr<as_object> Target;
};

//! Function.call: runs the function it is called on with this = argument 0 and the remaining
//! arguments; its result is the function's. Nothing when called on anything but a function.
void as_s_function_call(const fn_call& fn);

} // namespace vecta

#endif

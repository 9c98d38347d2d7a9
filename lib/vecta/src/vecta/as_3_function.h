#ifndef VECTA_AS_3_FUNCTION_H
#define VECTA_AS_3_FUNCTION_H

//! One method of an ActionScript 3 block: its description (parameter and return types, name,
//! flags, optional values), its body (limits, code, exceptions, traits) and a small interpreter
//! for constants, scopes, property lookups, property initialisation and calls whose result is
//! dropped. Any other opcode, an operand index outside its pool and a stack that lacks the
//! values an opcode takes end the method with a log line. Code runs from its first byte to its
//! last: there are no branches.

#include <cstdint>

#include "vecta/abc_infos.h"
#include "vecta/array.h"
#include "vecta/as_function.h"
#include "vecta/as_value.h"
#include "vecta/membuf.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class abc_def;
class stream;

class as_3_function : public as_function
{
public:
	//! An optional parameter's value: its pool index and the kind of pool.
	struct option_detail
	{
		std::int32_t m_value = 0;
		std::uint8_t m_kind = 0;
	};

	enum method_flag
	{
		NEED_ARGUMENTS = 0x01,
		NEED_ACTIVATION = 0x02,
		NEED_REST = 0x04,
		HAS_OPTIONAL = 0x08,
		SET_DXNS = 0x40,
		HAS_PARAM_NAMES = 0x80
	};

	//! Links weakly to the block (which holds the function; a counted link back would keep both
	//! alive for ever) and to itself, and gets an empty prototype.
	as_3_function(abc_def* block, int methodIndex, player* owner);
	~as_3_function() override;

	//! Class ids 7, 4 and 0.
	bool is(int classId) const override;

	//! The method info (parameter names, when flagged, are read and dropped).
	void read(stream* in);
	//! The method body after its method index.
	void read_body(stream* in);

	void operator()(const fn_call& fn) override;
	//! Runs the code on the caller's registers, value stack and scope stack into result.
	void execute(array<as_value>& registers, array<as_value>& stack, array<as_value>& scope, as_value* result);

	abc_def* get_abc() const { return Abc.get_ptr(); }
	int get_method_index() const { return MethodIndex; }
	int get_param_count() const { return ParamTypes.size(); }
	std::int32_t get_return_type() const { return ReturnType; }
	std::int32_t get_name() const { return Name; }
	std::uint8_t get_flags() const { return Flags; }
	const array<option_detail>& get_options() const { return Options; }
	int get_max_stack() const { return MaxStack; }
	int get_local_count() const { return LocalCount; }
	int get_init_scope_depth() const { return InitScopeDepth; }
	int get_max_scope_depth() const { return MaxScopeDepth; }
	//! Bytes of code (the buffer holds five zero bytes more, for operand reads at the end).
	int get_code_length() const { return CodeLength; }
	const array<smart_ptr<except_info>>& get_exceptions() const { return Exceptions; }
	const array<smart_ptr<traits_info>>& get_traits() const { return Traits; }

private:
	weak_ptr<abc_def> Abc;
	std::int32_t ReturnType = 0;
	array<std::int32_t> ParamTypes;
	std::int32_t Name = 0;
	std::uint8_t Flags = 0;
	array<option_detail> Options;
	std::int32_t MethodIndex;
	std::int32_t MaxStack = 0;
	std::int32_t LocalCount = 0;
	std::int32_t InitScopeDepth = 0;
	std::int32_t MaxScopeDepth = 0;
	membuf Code;
	std::int32_t CodeLength = 0;
	array<smart_ptr<except_info>> Exceptions;
	array<smart_ptr<traits_info>> Traits;
};

} // namespace vecta

#endif

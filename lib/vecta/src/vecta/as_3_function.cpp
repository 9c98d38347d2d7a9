/*
 * Loads ActionScript 3 methods from a bytecode stream and interprets them. The signature and the
 * body are read separately, by read and read_body, and both must take the fields in file order to
 * stay in step with the stream. A call through operator() prepares the registers, an empty operand
 * stack and the starting scopes, then hands them to execute, which steps through Code until a
 * return, an error or the end. Names and constants are looked up in the pools of the abc_def
 * block, and script_limits can stop a run between instructions.
 */
#include "vecta/as_3_function.h"

#include "vecta/abc_def.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_environment.h"
#include "vecta/call_method.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/script_limits.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
// Operand bytes read past the code fall on this padding, which reads as zeros.
constexpr int kCodePadding = 5;

// The instruction bytes that execute understands. The getlocal codes are consecutive, so only the
// two ends of their range are named.
enum opcode
{
	OP_pushbyte = 0x24,
	OP_pushstring = 0x2C,
	OP_pushint = 0x2D,
	OP_pushdouble = 0x2F,
	OP_pushscope = 0x30,
	OP_returnvoid = 0x47,
	OP_constructsuper = 0x49,
	OP_callpropvoid = 0x4F,
	OP_findpropstrict = 0x5D,
	OP_findproperty = 0x5E,
	OP_getlex = 0x60,
	OP_getproperty = 0x66,
	OP_initproperty = 0x68,
	OP_getlocal_0 = 0xD0,
	OP_getlocal_3 = 0xD3
};

// Does not check for an empty stack: callers establish the depth first. The value is copied out
// because the resize destroys the element.
as_value popValue(array<as_value>& stack)
{
	as_value top = stack[stack.size() - 1];
	stack.resize(stack.size() - 1);
	return top;
}

// The scope entry (from the top) whose value has a member of that name, or -1.
int findScope(const array<as_value>& scope, const qs_string& name, as_value* member)
{
	// Goes from the innermost scope outwards, so an inner member hides an outer one of the same
	// name. The member output is written only on a hit.
	for (int i = scope.size() - 1; i >= 0; --i)
	{
		as_value found;
		if (scope[i].get_member(name, &found))
		{
			if (member)
				*member = found;
			return i;
		}
	}
	return -1;
}
} // namespace

as_3_function::as_3_function(abc_def* block, int methodIndex, player* owner)
	: as_function(owner), Abc(block), MethodIndex(methodIndex)
{
	set_this_ptr(this);
	builtin_member("prototype", as_value(new (swf::MEMHINT_NONE) as_object(owner)));
}

as_3_function::~as_3_function() = default;

bool as_3_function::is(int classId) const
{
	return classId == AS_3_FUNCTION || as_function::is(classId);
}

void as_3_function::read(stream* in)
{
	const std::uint32_t params = abc_bounded_count(in, in->read_vu32());
	ReturnType = abc_read_int(in);
	// Stops at the end of the tag as well, so a truncated tag can leave fewer types than the count
	// announced.
	for (std::uint32_t i = 0; i < params && !in->is_past_tag_end(); ++i)
		ParamTypes.push_back(abc_read_int(in));
	Name = abc_read_int(in);
	Flags = in->read_u8();
	if (Flags & HAS_OPTIONAL)
	{
		const std::uint32_t count = abc_bounded_count(in, in->read_vu32());
		for (std::uint32_t i = 0; i < count && !in->is_past_tag_end(); ++i)
		{
			option_detail option;
			option.m_value = abc_read_int(in);
			option.m_kind = in->read_u8();
			Options.push_back(option);
		}
	}
	// Parameter names are not used, but they are in the file: skip them to stay in step.
	if (Flags & HAS_PARAM_NAMES)
		for (int i = 0; i < ParamTypes.size() && !in->is_past_tag_end(); ++i)
			abc_read_int(in);
}

void as_3_function::read_body(stream* in)
{
	MaxStack = abc_read_int(in);
	LocalCount = abc_read_int(in);
	InitScopeDepth = abc_read_int(in);
	MaxScopeDepth = abc_read_int(in);
	std::uint32_t length = in->read_vu32();
	// The length comes from the file, so it is checked before it sizes the buffer. A body that is
	// too long is dropped, and with CodeLength 0 execute returns at once.
	if (in->get_open_tag_count() > 0 && length > static_cast<std::uint32_t>(in->get_tag_bytes_left()))
	{
		log_error("error: ActionScript 3 method body of %u code bytes is longer than its tag\n", length);
		abc_skip_past_tag(in);
		Code.resize(0);
		CodeLength = 0;
		return;
	}
	Code.resize(0);
	CodeLength = 0;
	if (!Code.resize(static_cast<int>(length) + kCodePadding))
		return;
	unsigned char* bytes = static_cast<unsigned char*>(Code.data());
	for (std::uint32_t i = 0; i < length; ++i)
		bytes[i] = in->read_u8();
	// A zero byte ends a variable-length number, so an operand cut off by the end of the code
	// still terminates inside the buffer. A callpropvoid in the last code byte reads its name
	// index and its count as 0 from the first two padding bytes.
	for (int i = 0; i < kCodePadding; ++i)
		bytes[length + i] = 0;
	// The padding is not counted, so the loop in execute never takes it for instructions.
	CodeLength = static_cast<std::int32_t>(length);

	Exceptions.resize(0);
	const std::uint32_t exceptions = abc_bounded_count(in, in->read_vu32());
	for (std::uint32_t i = 0; i < exceptions && !in->is_past_tag_end(); ++i)
	{
		smart_ptr<except_info> range = new (swf::MEMHINT_NONE) except_info();
		range->read(in, Abc.get_ptr());
		Exceptions.push_back(range);
	}
	Traits.resize(0);
	read_traits(in, Abc.get_ptr(), &Traits);
}

void as_3_function::operator()(const fn_call& fn)
{
	script_limits::scope run;
	script_limits::call_scope call;
	if (!call.entered())
		return;

	as_environment* env = fn.env;
	if (fn.this_ptr)
		if (as_environment* own = fn.this_ptr->get_environment())
			env = own;

	as_value thisValue;
	if (fn.this_ptr)
	{
		// The object's own this link comes first; without one, the object itself serves as this.
		as_object* self = fn.this_ptr->get_this_ptr();
		if (!self)
			fn.this_ptr->set_this_ptr(nullptr); // a dead link is cleared
		thisValue = as_value(self ? self : fn.this_ptr);
	}
	else if (env)
	{
		thisValue = as_value(static_cast<as_object*>(env->get_target_object()));
	}

	// Registers: the locals and register 0, this; the count is bounded by the code itself, since
	// only getlocal_0 to getlocal_3 read them.
	array<as_value> registers;
	// LocalCount 2 gives registers 0 to 2, while 100 or a negative count gives 4. Reading a
	// register beyond the count yields undefined.
	const int registerCount = LocalCount >= 0 && LocalCount < 4 ? LocalCount + 1 : 4;
	registers.resize(registerCount);
	registers[0] = thisValue;

	array<as_value> stack;
	array<as_value> scope;
	as_object* global = get_global();
	// The global object lies at the bottom and flash.Events above it, so a name is looked for
	// among the event classes first. If the lookup fails, an undefined value is pushed in its
	// place.
	scope.push_back(as_value(global));
	as_value flash;
	as_value events;
	if (global && global->get_member("flash", &flash))
		flash.get_member("Events", &events);
	scope.push_back(events);

	// execute writes through its result pointer without a check, so a call that wants no answer
	// still needs a place for it.
	as_value ignored;
	execute(registers, stack, scope, fn.result ? fn.result : &ignored);
}

void as_3_function::execute(array<as_value>& registers, array<as_value>& stack, array<as_value>& scope, as_value* result)
{
	abc_def* block = Abc.get_ptr();
	if (!block || CodeLength <= 0)
		return;
	script_limits::scope run; // the outermost entry into script code begins a run
	const unsigned char* code = static_cast<const unsigned char*>(Code.data());
	// Always the offset of the next unread byte; the operand helper below advances it by
	// reference.
	int pc = 0;
	// One operand index into the multiname pool, answered as its name (null: refused, logged).
	auto nameOperand = [&](const char* opName) -> const qs_string*
	{
		int index = 0;
		pc += read_vu30(index, code + pc);
		const qs_string* name = block->get_multiname_name(index);
		if (!name)
			log_error("error: %s names multiname %d outside the pool\n", opName, index);
		return name;
	};
	// Every instruction that takes values asks this first, because neither popValue nor the array
	// index checks the depth.
	auto needs = [&](int count, const char* opName) -> bool
	{
		if (stack.size() >= count)
			return true;
		log_error("error: %s needs %d values on a stack of %d\n", opName, count, stack.size());
		return false;
	};

	while (pc < CodeLength)
	{
		if (!script_limits::take_action())
			return;
		const int op = code[pc++];
		switch (op)
		{
		case OP_pushbyte:
			// The operand byte is signed: 0xFF pushes -1, not 255.
			stack.push_back(as_value(static_cast<double>(static_cast<std::int8_t>(code[pc++]))));
			break;
		case OP_pushstring:
		{
			int index = 0;
			pc += read_vu30(index, code + pc);
			const qs_string* text = block->get_string(index);
			if (!text)
			{
				log_error("error: pushstring of string %d outside the pool\n", index);
				return;
			}
			stack.push_back(as_value(*text));
			break;
		}
		case OP_pushint:
		{
			int index = 0;
			pc += read_vu30(index, code + pc);
			// The array does not check its index, so one outside the pool ends the method here.
			if (index < 0 || index >= block->m_integer.size())
			{
				log_error("error: pushint of int %d outside the pool\n", index);
				return;
			}
			stack.push_back(as_value(static_cast<double>(block->m_integer[index])));
			break;
		}
		case OP_pushdouble:
		{
			int index = 0;
			pc += read_vu30(index, code + pc);
			if (index < 0 || index >= block->m_double.size())
			{
				log_error("error: pushdouble of double %d outside the pool\n", index);
				return;
			}
			stack.push_back(as_value(block->m_double[index]));
			break;
		}
		case OP_pushscope:
			if (!needs(1, "pushscope"))
				return;
			scope.push_back(popValue(stack));
			break;
		case OP_returnvoid:
			result->set_undefined();
			return;
		case OP_constructsuper:
		{
			int count = 0;
			pc += read_vu30(count, code + pc);
			if (count < 0 || !needs(count + 1, "constructsuper"))
				return;
			stack.resize(stack.size() - count - 1);
			break;
		}
		case OP_callpropvoid:
		{
			// The name index precedes the argument count in the code, so the two reads must keep
			// this order.
			const qs_string* name = nameOperand("callpropvoid");
			int count = 0;
			pc += read_vu30(count, code + pc);
			if (!name)
				return;
			if (count < 0 || !needs(count + 1, "callpropvoid"))
				return;
			// A separate environment for the call holds nothing but its arguments.
			as_environment env(get_player());
			// Arguments are pushed last to first. With object, a1, a2 on the stack, a2 is pushed
			// before a1, which leaves a1 on top, where call_method is told the first argument
			// lies.
			for (int i = 0; i < count; ++i)
				env.push(stack[stack.size() - 1 - i]);
			// Once the arguments are gone, the object the method is called on is the top value.
			stack.resize(stack.size() - count);
			const as_value object = popValue(stack);
			as_value method;
			if (object.to_object() && object.to_object()->get_member(qs_stringi(*name), &method))
				call_method(method, &env, object, count, env.get_top_index(), "???");
			break;
		}
		case OP_findpropstrict:
		case OP_findproperty:
		{
			const qs_string* name = nameOperand(op == OP_findpropstrict ? "findpropstrict" : "findproperty");
			if (!name)
				return;
			// The scope entry itself is pushed, not the member, so that a later instruction can
			// use it as the object. A name found nowhere pushes a null object, which keeps the
			// stack depth the same in both cases.
			const int found = findScope(scope, *name, nullptr);
			as_value entry;
			if (found >= 0)
				entry = scope[found];
			else
				entry.set_as_object(nullptr);
			stack.push_back(entry);
			break;
		}
		case OP_getlex:
		{
			const qs_string* name = nameOperand("getlex");
			if (!name)
				return;
			as_value member;
			// Pushes the member's value in one step, or undefined when no scope has the name.
			findScope(scope, *name, &member);
			stack.push_back(member);
			break;
		}
		case OP_getproperty:
		{
			const qs_string* name = nameOperand("getproperty");
			if (!name || !needs(1, "getproperty"))
				return;
			as_value& top = stack[stack.size() - 1];
			// The counted pointer keeps the object alive while top, perhaps its last holder, is
			// overwritten with the member.
			if (smart_ptr<as_object> object = top.to_object())
			{
				as_value member;
				if (object->get_member(qs_stringi(*name), &member))
					top = member;
			}
			else
			{
				top.set_undefined();
			}
			break;
		}
		case OP_initproperty:
		{
			const qs_string* name = nameOperand("initproperty");
			if (!name || !needs(2, "initproperty"))
				return;
			// The value lies above the object, so it must be popped first. If the object turns out
			// not to be one, both are still consumed and nothing is stored.
			const as_value value = popValue(stack);
			const as_value object = popValue(stack);
			if (as_object* target = object.to_object())
				target->set_member(qs_stringi(*name), value);
			break;
		}
		default:
			if (op >= OP_getlocal_0 && op <= OP_getlocal_3)
			{
				// The low two bits are the register number: 0xD2 & 3 is 2.
				const int r = op & 3;
				stack.push_back(r < registers.size() ? registers[r] : as_value());
				break;
			}
			log_msg("TODO opcode 0x%02X\n", op);
			return;
		}
		// Checked after each instruction that completes, so a growing operand stack is caught
		// before the next one runs.
		if (!script_limits::take_stack(stack.size(), 0))
			return;
	}
}

} // namespace vecta

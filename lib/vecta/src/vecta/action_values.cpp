// The actions that compute values: arithmetic, comparison, logic, conversions, bit operations and
// strings. Operands are converted, never refused; the result takes top-1's place and one value is
// popped unless the action says otherwise.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "vecta/action_run.h"
#include "vecta/as_environment.h"
#include "vecta/script_limits.h"

namespace vecta
{

namespace
{
// Stores the result of a two-operand action into top-1 and pops the top.
void replaceTwo(as_environment* env, as_value&& result)
{
	env->top(1) = std::move(result);
	env->drop(1);
}

// The same for the number and boolean results of most actions, written in place.
void replaceTwo(as_environment* env, double result)
{
	env->top(1).assign_number(result);
	env->drop(1);
}

void replaceTwo(as_environment* env, bool result)
{
	env->top(1).assign_bool(result);
	env->drop(1);
}

std::uint32_t toUint32(double x)
{
	if (std::isnan(x) || x <= 0.0)
		return 0;
	if (x >= 4294967295.0)
		return 4294967295u;
	return static_cast<std::uint32_t>(x);
}

double bitResult(std::uint32_t bits)
{
	return static_cast<double>(static_cast<std::int32_t>(bits));
}

// a followed by b, when the run may make a string that long; false (the run stopped) otherwise.
bool concatenate(const qs_string& a, const qs_string& b, qs_string* result)
{
	if (!script_limits::take_string(static_cast<std::int64_t>(a.length()) + b.length()))
		return false;
	*result = a;
	*result += b;
	return true;
}

// Two numbers: the result is written over the left one; no conversion can run script.
bool bothNumbers(const as_value& a, const as_value& b)
{
	return a.is_number() && b.is_number();
}

double arithmetic(int code, double a, double b)
{
	switch (code)
	{
	case 0x0A: return a + b;
	case 0x0B: return a - b;
	case 0x0C: return a * b;
	default: return a / b; // IEEE: a zero divisor gives an infinity or NaN
	}
}

void binaryNumber(as_environment* env, int code)
{
	as_value& left = env->top(1);
	const as_value& right = env->top(0);
	if (bothNumbers(left, right))
	{
		left.assign_number(arithmetic(code, left.to_number(), right.to_number()));
		env->drop(1);
		return;
	}
	const double a = env->top(1).to_number();
	const double b = env->top(0).to_number();
	replaceTwo(env, arithmetic(code, a, b));
}

void add2(as_environment* env)
{
	as_value& left = env->top(1);
	if (bothNumbers(left, env->top(0)))
	{
		left.assign_number(left.to_number() + env->top(0).to_number());
		env->drop(1);
		return;
	}
	const as_value& a = env->top(1);
	const as_value& b = env->top(0);
	if (!a.is_string() && !b.is_string())
	{
		replaceTwo(env, a.to_number() + b.to_number());
		return;
	}
	qs_string bufferA, bufferB, joined;
	if (!concatenate(a.to_string(bufferA), b.to_string(bufferB), &joined))
		return;
	replaceTwo(env, as_value(joined));
}

// Less2 and Greater: strings compare byte-wise with the right operand's own string.
void compare2(as_environment* env, bool less)
{
	as_value& left = env->top(1);
	const as_value& right = env->top(0);
	if (bothNumbers(left, right))
	{
		const double x = left.to_number();
		const double y = right.to_number();
		left.assign_bool(less ? x < y : x > y);
		env->drop(1);
		return;
	}
	const as_value& a = env->top(1);
	const as_value& b = env->top(0);
	bool result = false;
	if (a.is_string())
	{
		const int order = std::strcmp(a.to_qs_string().c_str(), b.to_qs_string().c_str());
		result = less ? order < 0 : order > 0;
	}
	else
	{
		const double x = a.to_number();
		const double y = b.to_number();
		result = less ? x < y : x > y;
	}
	replaceTwo(env, result);
}

void bitOperation(as_environment* env, int code)
{
	const double left = env->top(1).to_number();
	const int right = to_int(env->top(0).to_number());
	const std::uint32_t a = static_cast<std::uint32_t>(to_int(left));
	const std::uint32_t b = static_cast<std::uint32_t>(right);
	const int count = right & 0xFF;
	std::uint32_t bits = 0;
	switch (code)
	{
	case 0x60: bits = a & b; break;
	case 0x61: bits = a | b; break;
	case 0x62: bits = a ^ b; break;
	case 0x63: bits = count >= 32 ? 0 : a << count; break;
	case 0x64: bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(a) >> (count > 31 ? 31 : count)); break;
	default: bits = count >= 32 ? 0 : toUint32(left) >> count; break;
	}
	replaceTwo(env, bitResult(bits));
}

// StringExtract: a run of bytes of top-2's own string; the pops leave the result in its place.
void stringExtract(as_environment* env)
{
	const qs_string& source = env->top(2).to_qs_string();
	const std::int64_t length = source.length();
	std::int64_t count = to_int(env->top(0).to_number());
	std::int64_t start = static_cast<std::int64_t>(to_int(env->top(1).to_number())) - 1;
	start = start < 0 ? 0 : (start > length ? length : start);
	// A negative count takes nothing, so the run stays inside the string.
	count = count < 0 ? 0 : (count > length - start ? length - start : count);
	qs_string part;
	part.resize(static_cast<int>(count));
	if (count > 0)
		std::memcpy(part.get_buffer(), source.c_str() + start, static_cast<std::size_t>(count));
	part.invalidate_hashi();
	const as_value result(part);
	env->drop(2);
	env->top(0) = result;
}
} // namespace

void execute_arithmetic(action_run& run, int code)
{
	binaryNumber(run.env, code);
}

void execute_add2(action_run& run)
{
	add2(run.env);
}

void execute_compare2(action_run& run, bool less)
{
	compare2(run.env, less);
}

bool execute_value_action(action_run& run, int code)
{
	as_environment* env = run.env;
	switch (code)
	{
	case 0x0A: // Add
	case 0x0B: // Subtract
	case 0x0C: // Multiply
	case 0x0D: // Divide
		execute_arithmetic(run, code);
		return true;
	case 0x3F: // Modulo
	{
		const double divisor = env->top(0).to_number();
		const double dividend = env->top(1).to_number();
		replaceTwo(env, divisor == 0.0 ? as_value() : as_value(std::fmod(dividend, divisor)));
		return true;
	}
	case 0x47: // Add2
		execute_add2(run);
		return true;
	case 0x0E: // Equals
	case 0x49: // Equals2
	case 0x66: // StrictEquals
		replaceTwo(env, env->top(1) == env->top(0));
		return true;
	case 0x0F: // Less
		replaceTwo(env, env->top(1).to_number() < env->top(0).to_number());
		return true;
	case 0x48: // Less2
	case 0x67: // Greater
		execute_compare2(run, code == 0x48);
		return true;
	case 0x10: // And
		replaceTwo(env, env->top(1).to_bool() && env->top(0).to_bool());
		return true;
	case 0x11: // Or
		replaceTwo(env, env->top(1).to_bool() || env->top(0).to_bool());
		return true;
	case 0x12: // Not
		env->top(0).assign_bool(!env->top(0).to_bool());
		return true;
	case 0x50: // Increment
	case 0x51: // Decrement
		env->top(0).assign_number(env->top(0).to_number() + (code == 0x50 ? 1.0 : -1.0));
		return true;
	case 0x18: // ToInteger: rounds down
		env->top(0) = as_value(static_cast<double>(to_int(std::floor(env->top(0).to_number()))));
		return true;
	case 0x4A: // ToNumber
		env->top(0) = as_value(env->top(0).to_number());
		return true;
	case 0x4B: // ToString
	{
		qs_string buffer;
		const as_value text(env->top(0).to_string(buffer));
		env->top(0) = text;
		return true;
	}
	case 0x60: // BitAnd
	case 0x61: // BitOr
	case 0x62: // BitXor
	case 0x63: // BitLShift
	case 0x64: // BitRShift
	case 0x65: // BitURShift
		bitOperation(env, code);
		return true;
	case 0x13: // StringEquals
	{
		const qs_string& a = env->top(1).to_qs_string();
		const qs_string& b = env->top(0).to_qs_string();
		replaceTwo(env, &a == &b || std::strcmp(a.c_str(), b.c_str()) == 0);
		return true;
	}
	case 0x14: // StringLength: UTF-8 characters
		env->top(0) = as_value(env->top(0).is_string() ? env->top(0).to_qs_string().utf8_length() : 0);
		return true;
	case 0x15: // StringExtract
		stringExtract(env);
		return true;
	case 0x21: // StringAdd
	{
		qs_string joined;
		if (concatenate(env->top(1).to_qs_string(), env->top(0).to_qs_string(), &joined))
			replaceTwo(env, as_value(joined));
		return true;
	}
	case 0x29: // StringLess
	case 0x68: // StringGreater
	{
		const int order = std::strcmp(env->top(1).to_qs_string().c_str(), env->top(0).to_qs_string().c_str());
		replaceTwo(env, code == 0x29 ? order < 0 : order > 0);
		return true;
	}
	case 0x32: // CharToAscii
	{
		qs_string buffer;
		const qs_string& text = env->top(0).to_string(buffer);
		env->top(0) = as_value(static_cast<double>(static_cast<signed char>(text.c_str()[0])));
		return true;
	}
	case 0x33: // AsciiToChar
	{
		const char text[2] = {static_cast<char>(to_int(env->top(0).to_number()) & 0xFF), 0};
		env->top(0) = as_value(text);
		return true;
	}
	default:
		return false;
	}
}

} // namespace vecta

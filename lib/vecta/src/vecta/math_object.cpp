/*
 * Builds the Math object and implements its functions as native calls. The functions that take
 * arguments read them as doubles through numberArg, and all store their result through answer.
 * Those with one argument share the unary template. math_init fills a new object from two tables,
 * constants first, then functions.
 */
#include "vecta/math_object.h"

#include <cmath>

#include "vecta/as_c_function.h"
#include "vecta/as_object.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"
#include "vecta/native_call_support.h"
#include "vecta/qs_random.h"

namespace vecta
{

namespace
{
double numberArg(const fn_call& fn, int n)
{
	return fn.arg(n).to_number();
}

void answer(const fn_call& fn, double x)
{
	// Without a result slot the value is dropped, but it has been computed by then: math_random
	// still draws its number.
	if (fn.result)
		fn.result->set_double(x);
}

// F's exact type picks the double overload of names such as std::fabs, which are overloaded.
template <double (*F)(double)>
void unary(const fn_call& fn)
{
	answer(fn, F(numberArg(fn, 0)));
}

double roundHalfUp(double x)
{
	// Halves go towards positive infinity: 2.5 gives 3, and -2.5 gives floor(-2.0) = -2, where
	// std::round would give -3.
	return std::floor(x + 0.5);
}

struct SMathConstant
{
	const char* name;
	double value;
};

const SMathConstant kConstants[] = {
	{"e", 2.718281828459045},
	{"ln2", 0.6931471805599453},
	{"log2e", 1.4426950408889634},
	{"ln10", 2.302585092994046},
	{"log10e", 0.4342944819032518},
	{"pi", 3.141592653589793},
	{"sqrt1_2", 0.7071067811865476},
	{"sqrt2", 1.4142135623730951},
};

const SNativeMethod kFunctions[] = {
	{"abs", math_fabs},
	{"acos", math_acos},
	{"asin", math_asin},
	{"atan", math_atan},
	{"ceil", math_ceil},
	{"cos", math_cos},
	{"exp", math_exp},
	{"floor", math_floor},
	{"log", math_log},
	{"random", math_random},
	{"round", math_round},
	{"sin", math_sin},
	{"sqrt", math_sqrt},
	{"tan", math_tan},
	{"atan2", math_atan2},
	{"max", math_max},
	{"min", math_min},
	{"pow", math_pow},
};
} // namespace

void math_fabs(const fn_call& fn) { unary<std::fabs>(fn); }
void math_acos(const fn_call& fn) { unary<std::acos>(fn); }
void math_asin(const fn_call& fn) { unary<std::asin>(fn); }
void math_atan(const fn_call& fn) { unary<std::atan>(fn); }
void math_ceil(const fn_call& fn) { unary<std::ceil>(fn); }
void math_cos(const fn_call& fn) { unary<std::cos>(fn); }
void math_exp(const fn_call& fn) { unary<std::exp>(fn); }
void math_floor(const fn_call& fn) { unary<std::floor>(fn); }
void math_log(const fn_call& fn) { unary<std::log>(fn); }
void math_round(const fn_call& fn) { unary<roundHalfUp>(fn); }
void math_sin(const fn_call& fn) { unary<std::sin>(fn); }
void math_sqrt(const fn_call& fn) { unary<std::sqrt>(fn); }
void math_tan(const fn_call& fn) { unary<std::tan>(fn); }

void math_random(const fn_call& fn)
{
	answer(fn, qs_random::next_random() / 4294967295.0);
}

void math_atan2(const fn_call& fn)
{
	answer(fn, std::atan2(numberArg(fn, 0), numberArg(fn, 1)));
}

void math_max(const fn_call& fn)
{
	const double a = numberArg(fn, 0), b = numberArg(fn, 1);
	// Equal arguments also yield b. With NaN the order matters: (NaN, 1) gives 1, (1, NaN) gives
	// NaN.
	answer(fn, a > b ? a : b);
}

void math_min(const fn_call& fn)
{
	const double a = numberArg(fn, 0), b = numberArg(fn, 1);
	answer(fn, a < b ? a : b);
}

void math_pow(const fn_call& fn)
{
	answer(fn, std::pow(numberArg(fn, 0), numberArg(fn, 1)));
}

as_object* math_init(player* p)
{
	as_object* math = new (swf::MEMHINT_NONE) as_object(p);
	// The tables below hold 8 constants and 18 functions, 26 members in all, within the 32 asked
	// for here.
	math->reserve_members(32);
	for (const SMathConstant& constant : kConstants)
		math->builtin_member(constant.name, as_value(constant.value));
	installNativeMethods(math, p, kFunctions);
	return math;
}

} // namespace vecta

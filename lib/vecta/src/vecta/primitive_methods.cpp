/*
 * Writes number and boolean receivers as text into the call's result; the two valueof functions
 * touch nothing. A missing receiver counts as NaN for numbers and as false for booleans.
 */
#include "vecta/primitive_methods.h"

#include <cmath>
#include <cstdio>

#include "vecta/as_value.h"
#include "vecta/fn_call.h"

namespace vecta
{

namespace
{
double thisNumber(const fn_call& fn)
{
	return fn.this_value ? fn.this_value->to_number() : NAN;
}
} // namespace

void as_number_to_string(const fn_call& fn)
{
	if (!fn.result)
		return;
	const double x = thisNumber(fn);
	if (fn.nargs < 1)
	{
		// The C library's spelling of NaN varies, so it is written out.
		char buffer[50];
		if (std::isnan(x))
			std::snprintf(buffer, sizeof buffer, "NaN");
		else
			std::snprintf(buffer, sizeof buffer, "%.14g", x);
		fn.result->set_string(buffer);
		return;
	}
	const int radix = to_int(fn.arg(0).to_number());
	if (radix < 2 || radix > 36)
	{
		fn.result->set_string("");
		return;
	}
	static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
	const long long v = to_int(x);
	unsigned long long magnitude = v < 0 ? static_cast<unsigned long long>(-v) : static_cast<unsigned long long>(v);
	char buffer[40];
	int at = sizeof buffer - 1;
	buffer[at] = 0;
	// Digits fill the buffer backwards from its end, lowest first: 255 in radix 16 gives F, then
	// F. Testing after the first digit makes zero come out as "0".
	do
	{
		buffer[--at] = kDigits[magnitude % static_cast<unsigned>(radix)];
		magnitude /= static_cast<unsigned>(radix);
	} while (magnitude > 0);
	if (v < 0)
		buffer[--at] = '-';
	fn.result->set_string(buffer + at);
}

void as_number_valueof(const fn_call& fn)
{
	(void)fn;
}

void as_boolean_to_string(const fn_call& fn)
{
	if (fn.result)
		fn.result->set_string(fn.this_value && fn.this_value->to_bool() ? "true" : "false");
}

void as_boolean_valueof(const fn_call& fn)
{
	(void)fn;
}

} // namespace vecta

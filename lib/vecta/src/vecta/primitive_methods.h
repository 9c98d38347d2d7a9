#ifndef VECTA_PRIMITIVE_METHODS_H
#define VECTA_PRIMITIVE_METHODS_H

//! The native methods of number and boolean values (the Number and Boolean method tables).

namespace vecta
{

struct fn_call;

//! Without arguments "%.14g" ("NaN" for NaN); with a radix from 2 to 36 the integer part in that
//! radix ("-" and the digits of the magnitude for a negative number); any other radix "".
void as_number_to_string(const fn_call& fn);
//! Leaves the result as the caller prepared it.
void as_number_valueof(const fn_call& fn);
//! "true" or "false".
void as_boolean_to_string(const fn_call& fn);
//! Leaves the result as the caller prepared it.
void as_boolean_valueof(const fn_call& fn);

} // namespace vecta

#endif

#ifndef VECTA_GLOBAL_CTORS_H
#define VECTA_GLOBAL_CTORS_H

//! Stand in for the global constructors of Boolean, Number and String until those classes
//! exist: the instance test of primitive values compares against these functions. They answer
//! undefined.

namespace vecta
{

struct fn_call;

void as_global_boolean_ctor(const fn_call& fn);
void as_global_number_ctor(const fn_call& fn);
void as_global_string_ctor(const fn_call& fn);

} // namespace vecta

#endif

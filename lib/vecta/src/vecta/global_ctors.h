#ifndef VECTA_GLOBAL_CTORS_H
#define VECTA_GLOBAL_CTORS_H

//! The global conversion functions String, Number and Boolean: each answers the primitive
//! conversion of its one argument (the empty string, 0 or false for any other argument count)
//! and builds no object. The instance test of primitive values compares against them.

namespace vecta
{

struct fn_call;

void as_global_boolean_ctor(const fn_call& fn);
void as_global_number_ctor(const fn_call& fn);
void as_global_string_ctor(const fn_call& fn);

} // namespace vecta

#endif

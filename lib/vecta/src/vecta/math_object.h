#ifndef VECTA_MATH_OBJECT_H
#define VECTA_MATH_OBJECT_H

//! The global Math object: a plain object per player with the numeric constants and the native
//! functions over doubles (member names in lower case; lookup ignores case).

namespace vecta
{

class as_object;
class player;
struct fn_call;

//! The Math object, its members in their installation order.
as_object* math_init(player* p);

void math_fabs(const fn_call& fn);
void math_acos(const fn_call& fn);
void math_asin(const fn_call& fn);
void math_atan(const fn_call& fn);
void math_ceil(const fn_call& fn);
void math_cos(const fn_call& fn);
void math_exp(const fn_call& fn);
void math_floor(const fn_call& fn);
void math_log(const fn_call& fn);
//! The player's next random number divided by 4294967295, so 0 and 1 can both occur.
void math_random(const fn_call& fn);
//! floor(x + 0.5).
void math_round(const fn_call& fn);
void math_sin(const fn_call& fn);
void math_sqrt(const fn_call& fn);
void math_tan(const fn_call& fn);
void math_atan2(const fn_call& fn);
//! Arguments 0 and 1 only; argument 1 whenever the comparison fails (NaN).
void math_max(const fn_call& fn);
void math_min(const fn_call& fn);
void math_pow(const fn_call& fn);

} // namespace vecta

#endif

#ifndef VECTA_GLOBAL_FUNCTIONS_H
#define VECTA_GLOBAL_FUNCTIONS_H

//! The global functions of every movie besides trace: member flags, interval timers, the player's
//! version and active controller, and the number readers. Each fills the call's result.

namespace vecta
{

struct fn_call;

//! ASSetPropFlags(object, names, set, clear): changes the flag bits of the object's own members
//! (all of them, or those a names object's string members name).
void as_global_assetpropflags(const fn_call& fn);
//! setInterval(function, ms, args...) or setInterval(object, methodName, ms, args...): a timer on
//! the root's frame listeners, or null.
void as_global_setinterval(const fn_call& fn);
//! clearInterval(timer): takes the timer off the root's frame listeners.
void as_global_clearinterval(const fn_call& fn);
//! "LINUX".
void as_global_get_version(const fn_call& fn);
//! The root's active-controller number.
void as_global_get_active_controller(const fn_call& fn);
//! The whole text of the one argument as a double, or NaN.
void as_global_parse_float(const fn_call& fn);
//! The whole text of argument 0 as a base-10 integer, or NaN; a radix is logged and ignored.
void as_global_parse_int(const fn_call& fn);
//! Whether the one argument's number is NaN; true for any other argument count.
void as_global_isnan(const fn_call& fn);

} // namespace vecta

#endif

#ifndef VECTA_BUILTIN_METHODS_H
#define VECTA_BUILTIN_METHODS_H

//! The process-wide tables of native methods, one per kind of built-in value, consulted by the
//! get_member of that kind before its own members. Names compare without regard to case. The
//! plain-object table also holds the native functions the embedding game registers.

#include "vecta/qs_string.h"

namespace vecta
{

class as_value;
struct fn_call;

enum builtin_object
{
	METHODS_OBJECT = 0,
	METHODS_MOVIECLIP = 1,
	METHODS_NUMBER = 2,
	METHODS_BOOLEAN = 3,
	METHODS_STRING = 4,
	METHODS_FUNCTION = 5,
	METHODS_TEXTFIELD = 6,
	METHODS_ARRAY = 7,
	BUILTIN_OBJECT_COUNT = 8
};

//! Fills the tables in their order (plain objects, MovieClip, Number, Boolean, String, Function,
//! TextField, Array); calling it again replaces the same entries.
void standard_method_map_init();
//! Empties every table (program end, tests).
void standard_method_map_clear();

//! Whether the kind's table has name; when it has and result is not null, a copy of the value.
bool get_builtin(builtin_object kind, const qs_stringi& name, as_value* result);
//! Adds or replaces a native method of a kind (the tables of later kinds fill themselves).
void add_builtin(builtin_object kind, const char* name, void (*fn)(const fn_call&));
//! Adds or replaces a read-only property whose getter is fn (a string's or an array's length).
void add_builtin_property(builtin_object kind, const char* name, void (*getter)(const fn_call&));
//! The game's natives: a method of every object; a null name registers the empty name.
void register_as_native_function(const char* name, void (*fn)(const fn_call&));

} // namespace vecta

#endif

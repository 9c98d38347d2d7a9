/*
 * Keeps one name-to-value hash table per built-in kind and fills them with the native methods.
 * Both add functions go through tableOf, which makes a table on demand, while get_builtin reads
 * the slots directly, so a lookup creates nothing. The array inside tables() is the only state: a
 * null slot means that nothing has been added for that kind since the start or the last clear.
 */
#include "vecta/builtin_methods.h"

#include "vecta/array_methods.h"
#include "vecta/as_object.h"
#include "vecta/as_property.h"
#include "vecta/as_s_function.h"
#include "vecta/primitive_methods.h"
#include "vecta/sprite_methods.h"
#include "vecta/string_methods.h"
#include "vecta/text_field_methods.h"
#include "vecta/as_value.h"
#include "vecta/hash.h"

namespace vecta
{

namespace
{
typedef hash<qs_stringi, as_value, stringi_hash_functor> method_table;

// Built on first use and kept to program end; a table exists once something was added.
method_table** tables()
{
	// The empty initializer makes each slot null, which the lookup and the clearing below rely on.
	static method_table* s_tables[BUILTIN_OBJECT_COUNT] = {};
	return s_tables;
}

// The kind's table, made on first use; null for a kind out of range.
method_table* tableOf(builtin_object kind)
{
	// Guards the index: kinds 0 to 7 pass, and BUILTIN_OBJECT_COUNT (8) gives null.
	if (kind < 0 || kind >= BUILTIN_OBJECT_COUNT)
		return nullptr;
	// A reference to the slot, so that the assignment below stores the new table in the static
	// array and not in a local copy.
	method_table*& table = tables()[kind];
	if (!table)
		table = new (swf::MEMHINT_NONE) method_table();
	return table;
}
} // namespace

void standard_method_map_init()
{
	add_builtin(METHODS_OBJECT, "addProperty", as_object_addproperty);
	add_builtin(METHODS_OBJECT, "registerClass", as_object_registerclass);
	add_builtin(METHODS_OBJECT, "hasOwnProperty", as_object_hasownproperty);
	add_builtin(METHODS_OBJECT, "watch", as_object_watch);
	add_builtin(METHODS_OBJECT, "unwatch", as_object_unwatch);
	add_builtin(METHODS_OBJECT, "addEventListener", as_object_add_event_listener);
	sprite_methods_init();
	add_builtin(METHODS_NUMBER, "toString", as_number_to_string);
	add_builtin(METHODS_NUMBER, "valueOf", as_number_valueof);
	add_builtin(METHODS_BOOLEAN, "toString", as_boolean_to_string);
	add_builtin(METHODS_BOOLEAN, "valueOf", as_boolean_valueof);
	add_builtin(METHODS_STRING, "toString", string_to_string);
	add_builtin(METHODS_STRING, "fromCharCode", string_from_char_code);
	add_builtin(METHODS_STRING, "charCodeAt", string_char_code_at);
	add_builtin(METHODS_STRING, "concat", string_concat);
	add_builtin(METHODS_STRING, "indexOf", string_index_of);
	add_builtin(METHODS_STRING, "lastIndexOf", string_last_index_of);
	add_builtin(METHODS_STRING, "slice", string_slice);
	add_builtin(METHODS_STRING, "split", string_split);
	add_builtin(METHODS_STRING, "substring", string_substring);
	add_builtin(METHODS_STRING, "substr", string_substr);
	add_builtin(METHODS_STRING, "toLowerCase", string_to_lowercase);
	add_builtin(METHODS_STRING, "toUpperCase", string_to_uppercase);
	add_builtin(METHODS_STRING, "charAt", string_char_at);
	// Unlike its neighbours this entry holds a property object, so that a script reads length as a
	// value instead of calling it.
	add_builtin_property(METHODS_STRING, "length", string_length);
	add_builtin(METHODS_FUNCTION, "call", as_s_function_call);

	add_builtin(METHODS_TEXTFIELD, "setTextFormat", set_textformat);
	add_builtin(METHODS_TEXTFIELD, "getTextFormat", get_textformat);
	add_builtin(METHODS_ARRAY, "toString", as_array_tostring);
	add_builtin(METHODS_ARRAY, "push", as_array_push);
	add_builtin(METHODS_ARRAY, "pop", as_array_pop);
	add_builtin(METHODS_ARRAY, "concat", as_array_concat);
	add_builtin(METHODS_ARRAY, "join", as_array_join);
	add_builtin(METHODS_ARRAY, "reverse", as_array_reverse);
	add_builtin(METHODS_ARRAY, "sort", as_array_sort);
	add_builtin(METHODS_ARRAY, "shift", as_array_shift);
	add_builtin(METHODS_ARRAY, "unshift", as_array_unshift);
	add_builtin(METHODS_ARRAY, "slice", as_array_slice);
	add_builtin(METHODS_ARRAY, "splice", as_array_splice);
	add_builtin_property(METHODS_ARRAY, "length", as_array_length);
}

void standard_method_map_clear()
{
	for (int i = 0; i < BUILTIN_OBJECT_COUNT; ++i)
	{
		// Deleting null does nothing, so kinds that were not filled need no test. The slot is
		// nulled after it, so that a later add builds a fresh table.
		delete tables()[i];
		tables()[i] = nullptr;
	}
}

bool get_builtin(builtin_object kind, const qs_stringi& name, as_value* result)
{
	// The range test comes first because it guards the index. A kind without a table is a plain
	// miss, and result is left untouched.
	if (kind < 0 || kind >= BUILTIN_OBJECT_COUNT || !tables()[kind])
		return false;
	return tables()[kind]->get(name, result);
}

void add_builtin(builtin_object kind, const char* name, void (*fn)(const fn_call&))
{
	method_table* table = tableOf(kind);
	if (!table)
		return;
	as_value function;
	function.set_as_c_function(fn);
	table->set(qs_stringi(name ? name : ""), function);
}

void add_builtin_property(builtin_object kind, const char* name, void (*getter)(const fn_call&))
{
	method_table* table = tableOf(kind);
	if (!table)
		return;
	as_value function;
	function.set_as_c_function(getter);
	// Only a getter is given; the second value stays a default one. The local pointer holds the
	// new property while the table entry is made from its raw pointer.
	const smart_ptr<as_property> property(new (swf::MEMHINT_NONE) as_property(function, as_value()));
	table->set(qs_stringi(name ? name : ""), as_value(property.get_ptr()));
}

void register_as_native_function(const char* name, void (*fn)(const fn_call&))
{
	// Shares the table of the standard object methods, so registering "watch" replaces the
	// standard one, and a later standard_method_map_init puts the standard one back.
	add_builtin(METHODS_OBJECT, name, fn);
}

} // namespace vecta

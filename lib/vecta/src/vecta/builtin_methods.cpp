#include "vecta/builtin_methods.h"

#include "vecta/as_object.h"
#include "vecta/as_s_function.h"
#include "vecta/sprite_methods.h"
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
	static method_table* s_tables[BUILTIN_OBJECT_COUNT] = {};
	return s_tables;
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
	add_builtin(METHODS_FUNCTION, "call", as_s_function_call);
}

void standard_method_map_clear()
{
	for (int i = 0; i < BUILTIN_OBJECT_COUNT; ++i)
	{
		delete tables()[i];
		tables()[i] = nullptr;
	}
}

bool get_builtin(builtin_object kind, const qs_stringi& name, as_value* result)
{
	if (kind < 0 || kind >= BUILTIN_OBJECT_COUNT || !tables()[kind])
		return false;
	return tables()[kind]->get(name, result);
}

void add_builtin(builtin_object kind, const char* name, void (*fn)(const fn_call&))
{
	if (kind < 0 || kind >= BUILTIN_OBJECT_COUNT)
		return;
	method_table*& table = tables()[kind];
	if (!table)
		table = new (swf::MEMHINT_NONE) method_table();
	as_value function;
	function.set_as_c_function(fn);
	table->set(qs_stringi(name ? name : ""), function);
}

void register_as_native_function(const char* name, void (*fn)(const fn_call&))
{
	add_builtin(METHODS_OBJECT, name, fn);
}

} // namespace vecta

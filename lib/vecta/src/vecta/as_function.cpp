/*
 * Gives functions their prototype link, kept in a field of its own rather than among the ordinary
 * members. Every inherited operation that reads, writes or walks members therefore handles
 * Prototype beside the as_object part.
 */
#include "vecta/as_function.h"

#include <cstdio>

#include "vecta/as_class_ids.h"
#include "vecta/player.h"

namespace vecta
{

bool as_function::is(int classId) const
{
	return classId == AS_FUNCTION || as_object::is(classId);
}

const char* as_function::to_string()
{
	static char s_text[50];
	std::snprintf(s_text, sizeof(s_text), "<function 0x%p>", static_cast<void*>(this));
	return s_text;
}

bool as_function::set_member(const qs_stringi& name, const as_value& value)
{
	if (name == "prototype")
	{
		Prototype = value.to_object();
		return true;
	}
	return as_object::set_member(name, value);
}

bool as_function::get_member(const qs_stringi& name, as_value* value)
{
	if (name == "prototype")
	{
		*value = as_value(Prototype.get_ptr());
		return true;
	}
	return as_object::get_member(name, value);
}

void as_function::clear_refs(visited_set* visited, as_object* target)
{
	// A function already visited is left at once, so a prototype that leads back to it does not
	// recurse forever.
	if (visited->find_index(this) >= 0)
		return;
	as_object::clear_refs(visited, target);
	if (!Prototype)
		return;
	if (Prototype.get_ptr() == target)
		Prototype = nullptr;
	else
		Prototype->clear_refs(visited, target);
}

void as_function::this_alive()
{
	player* p = get_player();
	// The stamp shows that this pass has been here, prototype included; this ends the cycle of a
	// prototype that refers to its function.
	if (p && get_collection_stamp() == p->get_collection_stamp())
		return;
	as_object::this_alive();
	if (Prototype)
		Prototype->this_alive();
}

void as_function::visit_references(reference_visitor visit, void* user)
{
	as_object::visit_references(visit, user);
	if (Prototype)
		visit(Prototype.get_ptr(), user);
}

} // namespace vecta

/*
 * Gives scripts indexed access to the array's values and extends the object's reference walks to
 * its elements. Collection marking and reference clearing run the base object's part first, then
 * follow elements that are objects.
 */
#include "vecta/as_array.h"

#include <cstdlib>

#include "vecta/player.h"

namespace vecta
{

bool as_array::get_member(const qs_stringi& name, as_value* value)
{
	if (name == "length")
	{
		*value = as_value(Values.size());
		return true;
	}
	const char* text = name.c_str();
	char* end = nullptr;
	const long index = std::strtol(text, &end, 10);
	// strtol also takes leading blanks and signs, so the first character must be a digit: "12" is
	// an index, while "-1" and "12a" go to the ordinary members.
	if (text[0] >= '0' && text[0] <= '9' && end && *end == 0)
	{
		if (index < 0 || index >= Values.size())
			return false;
		*value = Values[static_cast<int>(index)];
		return true;
	}
	return as_object::get_member(name, value);
}

void as_array::clear_refs(visited_set* visited, as_object* target)
{
	if (visited->find_index(this) >= 0)
		return;
	as_object::clear_refs(visited, target);
	for (int i = 0; i < Values.size(); ++i)
	{
		as_object* object = Values[i].to_object();
		if (object == target)
			Values[i].set_undefined();
		else if (object)
			object->clear_refs(visited, target);
	}
}

void as_array::this_alive()
{
	// Without a player, or with its current stamp already set, there is nothing to mark.
	player* p = get_player();
	if (!p || get_collection_stamp() == p->get_collection_stamp())
		return;
	as_object::this_alive();
	for (int i = 0; i < Values.size(); ++i)
	{
		as_object* object = Values[i].to_object();
		if (object && object->get_collection_stamp() != p->get_collection_stamp())
			object->this_alive();
	}
}

void as_array::visit_references(reference_visitor visit, void* user)
{
	as_object::visit_references(visit, user);
	for (int i = 0; i < Values.size(); ++i)
		if (as_object* object = Values[i].to_object())
			visit(object, user);
}

} // namespace vecta

#include "vecta/as_array.h"

#include "vecta/as_c_function.h"
#include "vecta/as_environment.h"
#include "vecta/array_methods.h"
#include "vecta/builtin_methods.h"
#include "vecta/fn_call.h"
#include "vecta/log.h"
#include "vecta/player.h"

namespace vecta
{

namespace
{
// A name of digits only (the empty one included) names an element; -2 when it has another
// character, -1 when its value is beyond every index an array can hold.
int digitIndex(const char* name)
{
	long long value = 0;
	for (const char* c = name; *c; ++c)
	{
		if (*c < '0' || *c > '9')
			return -2;
		if (value <= as_array::kMaxLength)
			value = value * 10 + (*c - '0');
	}
	return value > as_array::kMaxLength ? -1 : static_cast<int>(value);
}
} // namespace

as_array::as_array(player* owner) : as_object(owner)
{
	as_value ctor;
	ctor.set_as_c_function(as_global_array_ctor);
	set_ctor(ctor);
}

bool as_array::may_grow_to(long long n)
{
	if (n <= kMaxLength)
		return true;
	log_error("error: an array of %lld elements is beyond the %d an array may hold\n", n, kMaxLength);
	return false;
}

const char* as_array::to_string()
{
	Text = "";
	for (int i = 0; i < Values.size(); ++i)
	{
		if (i > 0)
			Text += ",";
		Text += Values[i].to_qs_string();
	}
	return Text.c_str();
}

bool as_array::set_element(int index, const as_value& value)
{
	if (index < 0 || !may_grow_to(static_cast<long long>(index) + 1))
		return false;
	if (index >= Values.size())
	{
		Values.resize(index + 1);
		if (index >= Values.size())
			return false;
	}
	Values[index] = value;
	return true;
}

bool as_array::get_element(int index, as_value* value) const
{
	if (index < 0 || index >= Values.size())
		return false;
	*value = Values[index];
	return true;
}

bool as_array::push(const as_value& value)
{
	return set_element(Values.size(), value);
}

bool as_array::set_member(const qs_stringi& name, const as_value& value)
{
	const int index = digitIndex(name.c_str());
	if (index == -1)
		may_grow_to(static_cast<long long>(kMaxLength) + 1);
	if (index >= 0 && set_element(index, value))
		return true;
	return as_object::set_member(name, value);
}

bool as_array::get_member(const qs_stringi& name, as_value* value)
{
	if (get_builtin(METHODS_ARRAY, name, value))
	{
		if (value->is_property())
			value->set_property_target(this);
		return true;
	}
	if (as_object::get_member(name, value))
		return true;
	const int index = digitIndex(name.c_str());
	return index >= 0 && get_element(index, value);
}

void as_array::enumerate(as_environment* env)
{
	if (!env)
		return;
	as_object::enumerate(env);
	for (int i = 0; i < Values.size(); ++i)
		env->push(as_value(i));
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

as_array* to_array(const as_value& value)
{
	return objectAs<as_array>(value.to_object(), AS_ARRAY);
}

as_array* this_array(const fn_call& fn)
{
	return objectAs<as_array>(fn.this_ptr, AS_ARRAY);
}

} // namespace vecta

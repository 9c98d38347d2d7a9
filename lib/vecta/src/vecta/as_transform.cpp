/*
 * Links a script object to a display character by storing snapshots of its transforms as ordinary
 * members and intercepting access to them by name. The constructor function checks its argument,
 * binds the character and calls init to fill the members. Afterwards, assigning a matrix or colour
 * transform goes through to the character, while the two concatenated members ignore writes.
 */
#include "vecta/as_transform.h"

#include "vecta/as_class_ids.h"
#include "vecta/as_color_transform.h"
#include "vecta/as_environment.h"
#include "vecta/as_matrix.h"
#include "vecta/as_value.h"
#include "vecta/character.h"
#include "vecta/fn_call.h"
#include "vecta/native_call_support.h"
#include "vecta/standard_members.h"

namespace vecta
{

namespace
{
// A snapshot member, stored past this class's own set_member, which guards those names.
void storeSnapshot(as_transform* transform, const char* name, as_object* snapshot)
{
	as_value hidden(snapshot);
	hidden.set_flags(as_value::DONT_ENUM);
	transform->as_object::set_member(name, hidden);
}
} // namespace

as_transform::as_transform(player* owner, character* target) : as_object(owner), Target(target) {}

bool as_transform::is(int classId) const
{
	return classId == AS_TRANSFORM || as_object::is(classId);
}

void as_transform::set_target(character* target)
{
	// Only rebinds: the stored snapshots keep describing the earlier character until init runs
	// again, except concatenatedColorTransform, which the next read refreshes.
	Target = target;
}

character* as_transform::getTarget()
{
	character* target = Target.get_ptr();
	if (!target)
		Target = nullptr;
	return target;
}

void as_transform::init()
{
	character* target = getTarget();
	if (!target)
		return;
	player* p = get_player();
	storeSnapshot(this, "colorTransform", new (swf::MEMHINT_NONE) as_color_transform(p, target->get_cxform()));
	storeSnapshot(this, "concatenatedColorTransform", new (swf::MEMHINT_NONE) as_color_transform(p, target->get_world_cxform()));
	storeSnapshot(this, "matrix", new (swf::MEMHINT_NONE) as_matrix(p, target->get_matrix()));
	storeSnapshot(this, "concatenatedMatrix", new (swf::MEMHINT_NONE) as_matrix(p, target->get_world_matrix()));
}

bool as_transform::get_member(const qs_stringi& name, as_value* value)
{
	switch (get_standard_member(name))
	{
	case M_CONCATENATED_COLOR_TRANSFORM:
	{
		as_value stored;
		const bool found = as_object::get_member(name, &stored);
		as_object* object = stored.to_object();
		character* target = getTarget();
		// Refreshes the stored object in place, so a script that kept a reference to it sees the
		// new values too. With the character gone, the last values remain.
		if (object && object->is(AS_COLOR_TRANSFORM) && target)
			static_cast<as_color_transform*>(object)->m_cxform = target->get_world_cxform();
		if (value)
			*value = stored;
		return found;
	}
	case M_CONCATENATED_MATRIX:
		// Unlike the colour transform above, this is not refreshed on reading: it stays as init
		// stored it. A missing member reads as undefined but still counts as found.
		if (!as_object::get_member(name, value) && value)
			value->set_undefined();
		return true;
	default:
		return as_object::get_member(name, value);
	}
}

bool as_transform::set_member(const qs_stringi& name, const as_value& value)
{
	as_object* object = value.to_object();
	switch (get_standard_member(name))
	{
	case M_MATRIX:
		// The class test guards the cast below. A value of another type is dropped, yet the call
		// still reports success.
		if (object && object->is(AS_MATRIX))
		{
			// The assigned object itself becomes the member and replaces the snapshot. This
			// happens even when the character has died.
			as_object::set_member(name, value);
			if (character* target = getTarget())
				target->write_custom_matrix(static_cast<as_matrix*>(object)->m_matrix);
		}
		return true;
	case M_COLOR_TRANSFORM:
		if (object && object->is(AS_COLOR_TRANSFORM))
		{
			as_object::set_member(name, value);
			if (character* target = getTarget())
				target->write_custom_cxform(static_cast<as_color_transform*>(object)->m_cxform);
		}
		return true;
	case M_CONCATENATED_MATRIX:
	case M_CONCATENATED_COLOR_TRANSFORM:
		return true;
	default:
		return as_object::set_member(name, value);
	}
}

void as_global_transform_ctor(const fn_call& fn)
{
	// Exactly one argument is accepted, and it must be a character before the cast further down;
	// otherwise the result is null.
	as_object* object = fn.nargs == 1 ? fn.arg(0).to_object() : nullptr;
	if (!object || !object->is(AS_CHARACTER))
	{
		if (fn.result)
			fn.result->set_as_object(nullptr);
		return;
	}
	as_transform* transform =
		new (swf::MEMHINT_NONE) as_transform(playerOf(fn), static_cast<character*>(object));
	transform->init();
	if (fn.result)
		fn.result->set_as_object(transform);
}

} // namespace vecta

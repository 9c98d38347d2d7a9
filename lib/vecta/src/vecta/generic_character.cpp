/*
 * Hands drawing and hit tests to the definition and class tests to the base class; the instance
 * adds no state of its own.
 */
#include "vecta/generic_character.h"

#include "vecta/character_def.h"

namespace vecta
{

generic_character::generic_character(player* owner, character_def* def, character* parent, int id)
	: character(owner, parent, id, KIND_GENERIC)
{
	set_definition(def);
}

bool generic_character::is(int classId) const
{
	return classId == AS_GENERIC_CHARACTER || character::is(classId);
}

void generic_character::display()
{
	if (character_def* def = get_definition())
		def->display(this);
	// The callback comes after the definition's drawing, and it also runs when there is no
	// definition.
	if (find_custom() && find_custom()->m_display_callback)
		do_display_callback();
}

character* generic_character::get_topmost_mouse_entity(float x, float y)
{
	return definition_hit(x, y);
}

} // namespace vecta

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
	if (find_custom() && find_custom()->m_display_callback)
		do_display_callback();
}

character* generic_character::get_topmost_mouse_entity(float x, float y)
{
	character_def* def = get_definition();
	if (!def)
		return nullptr;
	matrix inverse;
	inverse.set_inverse(get_matrix());
	point local;
	inverse.transform(&local, point(x, y));
	return def->point_test_local(local.m_x, local.m_y) ? this : nullptr;
}

} // namespace vecta

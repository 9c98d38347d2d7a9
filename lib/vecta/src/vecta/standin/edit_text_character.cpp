/*
 * A text field that starts with its definition's default text and returns to it when recycled. It
 * asks for no per-frame advance, and it can be hit only while visible.
 */
#include "vecta/edit_text_character.h"

#include "vecta/edit_text_character_def.h"

namespace vecta
{

edit_text_character::edit_text_character(player* owner, character* parent, edit_text_character_def* def, int id)
	: character(owner, parent, id, KIND_EDIT_TEXT)
{
	set_definition(def);
	set_need_advance(false);
	Text = def ? def->m_default_text : qs_string();
}

bool edit_text_character::is(int classId) const
{
	return classId == AS_EDIT_TEXT || character::is(classId);
}

character* edit_text_character::get_topmost_mouse_entity(float x, float y)
{
	return get_visible() ? definition_hit(x, y) : nullptr;
}

void edit_text_character::recycle(character* parent, int id)
{
	character::recycle(parent, id);
	// The base recycle keeps the definition; the cast relies on it being the text definition given
	// at construction.
	edit_text_character_def* def = static_cast<edit_text_character_def*>(get_definition());
	Text = def ? def->m_default_text : qs_string();
}

void edit_text_character::set_text_value(const char* text, bool html)
{
	(void)html;
	Text = text ? text : "";
}

} // namespace vecta

#ifndef VECTA_EDIT_TEXT_CHARACTER_H
#define VECTA_EDIT_TEXT_CHARACTER_H

//! Stands in for the text-field instance of the text renderer until it is built: a character of
//! the text-field kind (reused through the player's text-field pool) that shows its definition's
//! bounds and draws no text.

#include "vecta/character.h"

namespace vecta
{

class edit_text_character_def;

class edit_text_character : public character
{
public:
	//! Holds a reference to def; need advance off.
	edit_text_character(player* owner, character* parent, edit_text_character_def* def, int id);

	//! Class ids 32, 1 and 0.
	bool is(int classId) const override;
	character_def* get_character_def() override { return get_definition(); }
	//! This field when the point (parent space, twips) falls inside its bounds.
	character* get_topmost_mouse_entity(float x, float y) override;
};

} // namespace vecta

#endif

#ifndef VECTA_EDIT_TEXT_CHARACTER_H
#define VECTA_EDIT_TEXT_CHARACTER_H

//! Stands in for the text-field instance of the text renderer until it is built: a character of
//! the text-field kind (reused through the player's text-field pool) that shows its definition's
//! bounds, keeps the text it is given unchanged (no layout, no markup read) and draws no text.

#include "vecta/character.h"
#include "vecta/qs_string.h"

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
	//! A pooled field starts again with no text.
	void recycle(character* parent, int id) override;

	//! Stores text (null: empty) as it stands, plain or HTML alike.
	void set_text_value(const char* text, bool html);
	//! The stored text; valid until the text changes.
	const char* get_text_value() const { return Text.c_str(); }

private:
	qs_string Text;
};

} // namespace vecta

#endif

#ifndef VECTA_EDIT_TEXT_CHARACTER_DEF_H
#define VECTA_EDIT_TEXT_CHARACTER_DEF_H

//! Stands in for the text-field definition of the text renderer until it is built: it keeps the
//! bounds, variable name and initial text of DefineEditText (37) and skips the field's other
//! settings; a point hits when it lies inside the bounds.

#include "vecta/character_def.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"

namespace vecta
{

class character;
class movie_definition_sub;
class stream;

class edit_text_character_def : public character_def
{
public:
	explicit edit_text_character_def(player* owner) : character_def(owner) {}
	//! A run-time field of width × height pixels, from the origin.
	edit_text_character_def(player* owner, int width, int height);

	//! A text-field instance through the player's text-field pool.
	character* create_character_instance(character* parent, int id) override;

	//! The body after the character id.
	void read(stream* in, int tagType, movie_definition_sub* m);
	void get_bound(rect* bound) override { *bound = Bounds; }
	bool point_test_local(float x, float y) override { return Bounds.point_test(x, y); }
	const qs_string& get_variable_name() const { return VariableName; }
	const qs_string& get_initial_text() const { return InitialText; }

private:
	rect Bounds;
	qs_string VariableName;
	qs_string InitialText;
};

//! DefineEditText: the character id, then the definition, added to m.
void define_edit_text_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif

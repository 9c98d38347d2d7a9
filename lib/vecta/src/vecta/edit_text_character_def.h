#ifndef VECTA_EDIT_TEXT_CHARACTER_DEF_H
#define VECTA_EDIT_TEXT_CHARACTER_DEF_H

//! A text field's definition: DefineEditText (37) with its CSMTextSettings, or a field a script
//! makes. Its instances are the player's pooled text fields; a point hits inside the box.

#include "vecta/character_def.h"
#include "vecta/csm_text_settings.h"
#include "vecta/font.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"
#include "vecta/rgba.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class character;
class movie_definition_sub;
class stream;

class edit_text_character_def : public character_def
{
public:
	enum alignment
	{
		ALIGN_LEFT = 0,
		ALIGN_RIGHT = 1,
		ALIGN_CENTER = 2,
		ALIGN_JUSTIFY = 3
	};

	//! For a tag of m.
	edit_text_character_def(player* owner, movie_definition_sub* m);
	//! A script's field of width × height pixels from the origin, with a fresh empty font.
	edit_text_character_def(player* owner, int width, int height);

	//! The font looked up by id the first time (an unknown id is logged), then a pooled field.
	character* create_character_instance(character* parent, int id) override;

	//! The body after the character id; the initial text loses its markup (removeHTML).
	void read(stream* in, int tagType, movie_definition_sub* m);
	void csm_textsetting(stream* in, int tagType) override;
	void get_bound(rect* bound) override { *bound = m_rect; }
	bool point_test_local(float x, float y) override { return m_rect.point_test(x, y); }

	movie_definition_sub* get_movie_definition() const { return m_root_def; }

	rect m_rect;
	qs_string m_variable_name;
	bool m_word_wrap = false;
	bool m_multiline = false;
	bool m_password = false;
	bool m_readonly = false;
	bool m_auto_size = false;
	bool m_no_select = false;
	bool m_border = false;
	bool m_html = false;
	bool m_use_outlines = false;
	int m_font_id = -1;
	smart_ptr<font> m_font;
	float m_text_height = 240.0f;
	rgba m_color{0, 0, 0, 255};
	int m_max_length = 0; //!< bytes; 0: none
	int m_alignment = ALIGN_LEFT;
	float m_left_margin = 0.0f;
	float m_right_margin = 0.0f;
	float m_indent = 0.0f;
	float m_leading = 0.0f;
	qs_string m_default_text;
	csm_text_settings m_csm;

private:
	movie_definition_sub* m_root_def = nullptr;
};

//! DefineEditText: the character id, then the definition, added to m.
void define_edit_text_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif

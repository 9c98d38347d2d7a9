#ifndef VECTA_EDIT_TEXT_CHARACTER_H
#define VECTA_EDIT_TEXT_CHARACTER_H

//! A dynamic or input text field: its text (plain or HTML), laid out into glyph records on every
//! change, drawn with its border, its or its nearest ancestor's filters and the cursor; input
//! fields take focus and keys through the root. A bound variable follows the text both ways.

#include "vecta/array.h"
#include "vecta/character.h"
#include "vecta/font.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"
#include "vecta/render_cache.h"
#include "vecta/rgba.h"
#include "vecta/smart_ptr.h"
#include "vecta/text_attributes.h"
#include "vecta/text_glyph_record.h"

namespace vecta
{

class as_object;
class as_textformat;
class edit_text_character_def;

class edit_text_character : public character, public text_run_sink
{
public:
	using text_attributes = vecta::text_attributes;

	//! Holds a reference to def and lays its initial text out.
	edit_text_character(player* owner, character* parent, edit_text_character_def* def, int id);

	//! Class ids 32, 1 and 0.
	bool is(int classId) const override;
	character_def* get_character_def() override { return get_definition(); }
	//! This field when visible and the point (parent space, twips) lies in its box.
	character* get_topmost_mouse_entity(float x, float y) override;
	//! Whether get_topmost_mouse_entity answers this field.
	bool hit_test(float x, float y) override;
	//! True unless the definition is read-only.
	bool can_handle_mouse_event() override;
	//! A pooled field starts again from its definition.
	void recycle(character* parent, int id) override;
	//! Follows the bound variable.
	void advance(float deltaSeconds) override;
	//! Border, then the records once per filter and plainly, replayed from the render cache
	//! while the player records caches and nothing changed; then the cursor.
	void display() override;
	//! The base behaviour; the recorded draw calls are stale afterwards.
	void update_world_matrix() override;
	void update_world_cxform() override;
	//! Focus and keys of an input field; a read-only field takes none.
	bool on_event(const event_id& id) override;

	//! Settings from the definition, then its initial text (or the bound variable's value).
	void init();
	//! A new text (cut to the maximum length on a character boundary) laid out; the same text
	//! again changes nothing, whatever html says.
	void set_text(const qs_string& text, bool html);
	//! set_text, then the bound variable takes the text.
	void set_text_value(const qs_string& text, bool html);
	//! The bound variable's value when it differs (laid out as plain text), else the text.
	const char* to_string() override;
	//! The stored text; valid until the text changes.
	const char* get_text_value() const { return m_text.c_str(); }
	void format_text(bool html);
	void append_text(const qs_string& text, text_attributes& attributes, bool html) override;
	void append_image(const qs_string& name, int width, int height) override;
	//! The cursor: a 2-pixel red line of the text height.
	void show_cursor();

	using character::get_member;
	using character::set_member;
	//! The text properties answer the field's state; then the text-field methods, then the
	//! character's members.
	bool get_member(const qs_stringi& name, as_value* value) override;
	//! The text properties change the field (never stored as members, so reads stay live).
	bool set_member(const qs_stringi& name, const as_value& value) override;
	//! Takes the members the TextFormat has: margins, size, colour, alignment and font.
	void reset_format(as_textformat* format);

	const array<text_glyph_record>& get_records() const { return m_text_glyph_records; }
	edit_text_character_def* get_def() const;

	// The field's state; the layout reads it, the script members write it.
	qs_string m_text;
	array<text_glyph_record> m_text_glyph_records;
	rect m_text_bounds;
	bool m_has_focus = false;
	int m_cursor = 0; //!< byte index into m_text
	float m_xcursor = 0.0f;
	float m_ycursor = 0.0f;
	float m_x_advance = 0.0f;
	float m_y_advance = 0.0f;
	int m_line_start_record = 0;
	int m_last_space_record = 0;
	int m_last_space_glyph = -1;
	rgba m_color;
	float m_text_height = 240.0f;
	smart_ptr<font> m_font;
	int m_alignment = 0;
	float m_left_margin = 0.0f;
	float m_right_margin = 0.0f;
	float m_indent = 0.0f;
	float m_leading = 0.0f;
	float m_letter_spacing = 0.0f;
	rgba m_background_color;
	render_cache m_render_cache;

private:
	// The object holding the bound variable and the variable's name; null when it does not resolve.
	as_object* boundVariable(qs_string* name);
	// Shifts the line from m_line_start_record by the alignment's share of extra.
	void alignLine(float extra);
	// The records drawn once per filter of the nearest filtered character; false when a blur drew.
	bool drawFilters();
	void drawBorder();
	// Focus in or out, with the script's handler.
	void setFocus(bool on);
	// An edited text and its cursor.
	void edit(const qs_string& text, int cursor);
};

} // namespace vecta

#endif

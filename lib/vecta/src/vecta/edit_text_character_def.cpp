#include "vecta/edit_text_character_def.h"

#include "vecta/html_reader.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/stream.h"

namespace vecta
{

edit_text_character_def::edit_text_character_def(player* owner, movie_definition_sub* m)
	: character_def(owner), m_root_def(m)
{
}

edit_text_character_def::edit_text_character_def(player* owner, int width, int height) : character_def(owner)
{
	m_rect.m_x_max = width * 20.0f;
	m_rect.m_y_max = height * 20.0f;
	m_font = new (swf::MEMHINT_NONE) font(owner);
}

character* edit_text_character_def::create_character_instance(character* parent, int id)
{
	if (!m_font && m_root_def)
	{
		m_font = m_root_def->get_font(m_font_id);
		if (!m_font)
			log_error("error: text style with undefined font; font_id = %d\n", m_font_id);
	}
	player* owner = get_player();
	return owner ? owner->create_edit_text_character(this, parent, id) : nullptr;
}

void edit_text_character_def::read(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	m_root_def = m;
	m_rect.read(in);
	in->align();
	if (in->get_tag_bytes_left() < 2)
		return; // a box alone: the defaults stand
	const bool hasText = in->read_bool();
	m_word_wrap = in->read_bool();
	m_multiline = in->read_bool();
	m_password = in->read_bool();
	m_readonly = in->read_bool();
	const bool hasColor = in->read_bool();
	const bool hasMaxLength = in->read_bool();
	const bool hasFont = in->read_bool();
	in->read_bool(); // font class
	m_auto_size = in->read_bool();
	const bool hasLayout = in->read_bool();
	m_no_select = in->read_bool();
	m_border = in->read_bool();
	in->read_bool(); // was static
	m_html = in->read_bool();
	m_use_outlines = in->read_bool();
	if (hasFont)
	{
		m_font_id = in->read_u16();
		m_text_height = in->read_u16();
	}
	if (hasColor)
		m_color.read_rgba(in);
	if (hasMaxLength)
		m_max_length = in->read_u16();
	if (hasLayout)
	{
		m_alignment = in->read_u8();
		m_left_margin = in->read_u16();
		m_right_margin = in->read_u16();
		m_indent = in->read_s16();
		m_leading = in->read_s16();
	}
	in->read_string(&m_variable_name);
	if (hasText)
	{
		in->read_string(&m_default_text);
		removeHTML(m_default_text);
	}
}

void edit_text_character_def::csm_textsetting(stream* in, int tagType)
{
	(void)tagType;
	m_csm.read(in);
}

void define_edit_text_loader(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	edit_text_character_def* def = new (swf::MEMHINT_NONE) edit_text_character_def(m->get_player(), m);
	def->read(in, tagType, m);
	m->add_character(id, def);
}

} // namespace vecta

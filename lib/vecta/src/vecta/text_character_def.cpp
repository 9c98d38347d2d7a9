/*
 * Reads a static text's body into glyph records and draws them through its matrix. After the
 * bounds, matrix and two bit widths, style and glyph records alternate until a zero byte; each
 * glyph record keeps a copy of the style in force.
 */
#include "vecta/text_character_def.h"

#include "vecta/glyph_records.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/stream.h"

namespace vecta
{

void text_character_def::read(stream* in, int tagType, movie_definition_sub* m)
{
	m_root_def = m;
	m_rect.read(in);
	m_matrix.read(in);
	const int glyphBits = in->read_u8();
	const int advanceBits = in->read_u8();

	text_glyph_record::text_style style;
	style.m_color = rgba(255, 255, 255, 255);
	bool styleNext = true;
	while (in->get_tag_bytes_left() > 0)
	{
		const int b = in->read_u8();
		if (b == 0)
			return;
		if (styleNext)
		{
			// Font, colour and height persist from earlier style records when their bit is clear,
			// while offsets fall back to 0. The height shares bit 8 with the font id but is stored
			// after the offsets, hence the second test.
			if (b & 8)
				style.m_font_id = in->read_u16();
			if (b & 4)
			{
				if (tagType == 11)
					style.m_color.read_rgb(in);
				else
					style.m_color.read_rgba(in);
			}
			style.m_has_x_offset = (b & 1) != 0;
			style.m_x_offset = style.m_has_x_offset ? in->read_s16() : 0.0f;
			style.m_has_y_offset = (b & 2) != 0;
			style.m_y_offset = style.m_has_y_offset ? in->read_s16() : 0.0f;
			if (b & 8)
				style.m_text_height = in->read_u16();
		}
		else
		{
			text_glyph_record rec;
			rec.m_style = style;
			rec.m_glyphs.resize(b);
			const int bitsLeft = in->get_tag_bytes_left() * 8;
			// With 6 and 10 bits per glyph, five glyphs need 80 bits; if 8 bytes remain, only four
			// are kept.
			if (bitsLeft < b * (glyphBits + advanceBits))
			{
				log_error("define_text_loader: %d glyphs run past the tag\n", b);
				rec.m_glyphs.resize(bitsLeft / (glyphBits + advanceBits > 0 ? glyphBits + advanceBits : 1));
			}
			for (int i = 0; i < rec.m_glyphs.size(); ++i)
			{
				rec.m_glyphs[i].m_glyph_index = static_cast<std::int16_t>(in->read_uint(glyphBits));
				rec.m_glyphs[i].m_advance = static_cast<float>(in->read_sint(advanceBits));
			}
			m_text_glyph_records.push_back(rec);
			// A shortened record is still stored, but nothing readable can follow it.
			if (rec.m_glyphs.size() < b)
				return;
		}
		styleNext = !styleNext;
	}
	log_error("define_text_loader: the text runs past its tag\n");
}

void text_character_def::csm_textsetting(stream* in, int tagType)
{
	(void)tagType;
	m_csm.read(in);
}

void text_character_def::display(character* instance)
{
	draw_glyph_records(&m_matrix, instance, m_text_glyph_records, m_root_def, nullptr, 0, 0, 0);
}

void define_text_loader(stream* in, int tagType, movie_definition_sub* m)
{
	const int id = in->read_u16();
	text_character_def* def = new (swf::MEMHINT_NONE) text_character_def(m->get_player());
	def->read(in, tagType, m);
	m->add_character(id, def);
}

} // namespace vecta

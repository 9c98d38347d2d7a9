/*
 * Reads embedded fonts from their tags and answers glyph and metric queries. read must come first,
 * because the code table, the layout and the alignment zones take their number of entries from the
 * glyph list it sizes. Sizes known beforehand are checked against the bytes left in the tag, and a
 * failed check ends the reading with what was gathered so far. Queries try the player's glyph
 * providers, bitmap fonts before FreeType faces, and get_glyph turns to the embedded glyphs last.
 */
#include "vecta/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "vecta/bitmap_glyph_provider.h"
#include "vecta/glyph.h"
#include "vecta/glyph_provider.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/rect.h"
#include "vecta/shape_character_def.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
player_context* contextOf(const character_def* def)
{
	// Null when the font has no player or the player no context; the queries then do without
	// providers.
	player* owner = def->get_player();
	return owner ? owner->get_context() : nullptr;
}

// Whether count more bytes are left in the tag; logged when not.
bool bytesLeft(stream* in, std::int64_t count, const char* what)
{
	if (count <= in->get_tag_bytes_left())
		return true;
	log_error("font: %s run past the end of the tag\n", what);
	return false;
}
} // namespace

// The name stays until a tag or copy_from brings another; tag 10 carries none.
font::font(player* owner) : character_def(owner), m_name("Times New Roman")
{
}

font::~font() = default;

void font::read(stream* in, int tagType, movie_definition_sub* m)
{
	m_owning_movie = m;
	if (tagType == 10)
	{
		if (in->get_tag_bytes_left() < 2)
			return; // a font without glyphs
		const int base = in->get_position();
		const int first = in->read_u16();
		// No count is stored. The outlines start right behind the offset table, so the first
		// offset is also the table's size: 20 means 10 offsets of two bytes.
		const int count = first / 2;
		// Two bytes less than the table, as the first offset has been read already.
		if (!bytesLeft(in, 2ll * count - 2, "glyph offsets"))
			return;
		array<int> offsets;
		offsets.push_back(first);
		for (int i = 1; i < count; ++i)
			offsets.push_back(in->read_u16());
		// Sized even when the outlines are left out, since read_font_info later needs the number
		// of glyphs.
		m_glyphs.resize(count);
		if (m && m->get_create_font_shapes() == movie_definition::DO_NOT_LOAD_FONT_SHAPES)
			return;
		for (int i = 0; i < count; ++i)
			readOutline(in, base + offsets[i], 2, m, &m_glyphs[i]);
		return;
	}
	// Two bytes: the flags and the language.
	if (!bytesLeft(in, 2, "font flags"))
		return;
	const int flags = in->read_u8();
	const bool hasLayout = (flags & 0x80) != 0;
	m_shift_jis = (flags & 0x40) != 0;
	m_small_text = (flags & 0x20) != 0;
	m_ansi = (flags & 0x10) != 0;
	const bool wideOffsets = (flags & 0x08) != 0;
	m_wide_codes = (flags & 0x04) != 0;
	m_italic = (flags & 0x02) != 0;
	m_bold = (flags & 0x01) != 0;
	in->read_u8(); // language
	in->read_string_with_length(&m_name);
	if (in->get_tag_bytes_left() < 2)
		return; // no glyphs at all
	const int count = in->read_u16();
	// Offsets count from here, just behind the glyph count.
	const int base = in->get_position();
	const int offsetBytes = wideOffsets ? 4 : 2;
	if (count == 0 && in->get_tag_bytes_left() == 0)
		return;
	// One offset more than there are glyphs: the last one leads to the code table.
	if (!bytesLeft(in, static_cast<std::int64_t>(count + 1) * offsetBytes, "glyph offsets"))
		return;
	array<std::uint32_t> offsets;
	for (int i = 0; i < count; ++i)
		offsets.push_back(wideOffsets ? in->read_u32() : in->read_u16());
	// Summed in 64 bits, as a 32-bit offset plus base could overflow an int.
	const std::int64_t codeTable = base + static_cast<std::int64_t>(wideOffsets ? in->read_u32() : in->read_u16());
	m_glyphs.resize(count);
	if (m && m->get_create_font_shapes() == movie_definition::DO_NOT_LOAD_FONT_SHAPES)
	{
		// With the outlines left out, the stream must be moved to the code table by hand.
		if (codeTable >= in->get_tag_end_position())
			return;
		in->set_position(static_cast<int>(codeTable));
	}
	else
	{
		for (int i = 0; i < count; ++i)
			readOutline(in, static_cast<int>(base + static_cast<std::int64_t>(offsets[i])), 22, m, &m_glyphs[i]);
		// Reading the outlines should have left the stream exactly at the code table. If not,
		// neither codes nor layout are read, and get_code_index finds nothing.
		if (in->get_position() != codeTable)
		{
			log_error("font: the code table of '%s' is not where its glyphs end\n", m_name.c_str());
			return;
		}
	}
	if (!read_code_table(in) || !hasLayout)
		return;
	readLayout(in);
}

bool font::readOutline(stream* in, int position, int tagType, movie_definition_sub* m, smart_ptr<shape_character_def>* out)
{
	// A bad offset leaves this glyph's slot unset, so get_glyph_by_index gives null for it; the
	// callers go on with the next glyph.
	if (position < 0 || position >= in->get_tag_end_position())
	{
		log_error("font: a glyph offset of '%s' runs past the tag\n", m_name.c_str());
		return false;
	}
	in->set_position(position);
	*out = new (swf::MEMHINT_NONE) shape_character_def(get_player());
	(*out)->read(in, tagType, false, m);
	return true;
}

bool font::read_code_table(stream* in)
{
	// Both read and read_font_info come here, and the later call replaces the codes of the
	// earlier.
	m_code_table.clear();
	const int count = m_glyphs.size();
	// The table has no count of its own: it holds one code per glyph, in glyph order, so the
	// position of a code is its glyph index.
	if (!bytesLeft(in, static_cast<std::int64_t>(count) * (m_wide_codes ? 2 : 1), "font codes"))
		return false;
	for (int i = 0; i < count; ++i)
	{
		const std::uint16_t code = m_wide_codes ? in->read_u16() : in->read_u8();
		m_code_table.set(code, static_cast<std::uint16_t>(i));
	}
	return true;
}

void font::readLayout(stream* in)
{
	const int count = m_glyphs.size();
	// Three 16-bit metrics and one 16-bit advance per glyph: 26 bytes for 10 glyphs.
	if (!bytesLeft(in, 6 + 2ll * count, "font layout"))
		return;
	m_ascent = in->read_s16();
	m_descent = in->read_s16();
	m_leading = in->read_s16();
	m_advance_table.resize(count);
	for (int i = 0; i < count; ++i)
		m_advance_table[i] = in->read_s16();
	// The bounds are not kept but must be read to reach the kerning. Their length varies, so the
	// end of the tag is checked after each one and not beforehand.
	for (int i = 0; i < count; ++i)
	{
		rect dropped;
		dropped.read(in);
		if (in->is_past_tag_end())
			return;
	}
	if (!bytesLeft(in, 2, "kerning count"))
		return;
	const int kernings = in->read_u16();
	const int codeBytes = m_wide_codes ? 2 : 1;
	// A record is two codes and a 16-bit adjustment: 6 bytes with wide codes, 4 with narrow ones.
	if (!bytesLeft(in, static_cast<std::int64_t>(kernings) * (2 * codeBytes + 2), "kerning records"))
		return;
	for (int i = 0; i < kernings; ++i)
	{
		kerning_pair pair;
		pair.m_char0 = m_wide_codes ? in->read_u16() : in->read_u8();
		pair.m_char1 = m_wide_codes ? in->read_u16() : in->read_u8();
		m_kerning_pairs.set(pair, in->read_s16());
	}
}

void font::read_font_info(stream* in, int tagType)
{
	in->read_string_with_length(&m_name);
	if (!bytesLeft(in, tagType == 62 ? 2 : 1, "font info flags"))
		return;
	// The bits lie elsewhere than in read: italic is 0x04 here and 0x02 there, so the two
	// decodings cannot be shared.
	const int flags = in->read_u8();
	m_small_text = (flags & 0x20) != 0;
	m_shift_jis = (flags & 0x10) != 0;
	m_ansi = (flags & 0x08) != 0;
	m_italic = (flags & 0x04) != 0;
	m_bold = (flags & 0x02) != 0;
	m_wide_codes = (flags & 0x01) != 0;
	if (tagType == 62)
		in->read_u8(); // language
	read_code_table(in);
}

void font::read_font_alignzones(stream* in, int tagType)
{
	(void)tagType;
	if (!bytesLeft(in, 1, "alignment zone hint"))
		return;
	// Only the top two bits hold the hint.
	m_csm_table_hint = static_cast<std::uint8_t>(in->read_u8() >> 6);
	const int count = m_glyphs.size();
	// Sized before the records are read; if the tag ends early, the remaining ones keep their
	// defaults.
	m_zone_table.resize(count);
	for (int i = 0; i < count; ++i)
	{
		if (!bytesLeft(in, 1, "alignment zones"))
			return;
		const int zones = in->read_u8();
		// Four bytes per zone, two 16-bit floats, and one byte of masks behind them: 9 bytes for
		// two zones.
		if (!bytesLeft(in, 4ll * zones + 1, "alignment zones"))
			return;
		zone_record& record = m_zone_table[i];
		record.m_zone_data.resize(zones);
		for (int z = 0; z < zones; ++z)
		{
			record.m_zone_data[z].m_alignment_coordinate = in->read_float16();
			record.m_zone_data[z].m_range = in->read_float16();
		}
		const int masks = in->read_u8();
		record.m_zone_mask_y = (masks & 0x02) != 0;
		record.m_zone_mask_x = (masks & 0x01) != 0;
	}
}

void font::copy_from(const font* other)
{
	if (!other || other == this)
		return;
	// Only the name, the style flags, the metrics and the table hint are taken over. Glyphs,
	// codes, advances, kerning and zones stay this font's own.
	m_name = other->m_name;
	m_small_text = other->m_small_text;
	m_shift_jis = other->m_shift_jis;
	m_ansi = other->m_ansi;
	m_italic = other->m_italic;
	m_bold = other->m_bold;
	m_wide_codes = other->m_wide_codes;
	m_ascent = other->m_ascent;
	m_descent = other->m_descent;
	m_leading = other->m_leading;
	m_csm_table_hint = other->m_csm_table_hint;
}

bool font::get_glyph(glyph* out, unsigned short code, int pixelSize)
{
	// Defaults for a code found nowhere: index -1 and an advance of 512, with code and size filled
	// in all the same.
	out->m_glyph_index = -1;
	out->m_advance = 512.0f;
	out->m_code = static_cast<std::int16_t>(code);
	out->m_pixel_size = static_cast<std::int16_t>(pixelSize);
	// Provider advances and the default advance are multiplied by 20 for a font with zone records;
	// advances from the font's own table are used as they stand.
	const float zoneScale = has_zone_records() ? 20.0f : 1.0f;
	player_context* context = contextOf(this);
	if (context && context->m_bitmap_glyph_provider)
	{
		out->m_kind = glyph::TEXT;
		bitmap_font_entity* entity = context->m_bitmap_glyph_provider->get_font_entity(m_name, m_bold, m_italic);
		out->m_entity = entity;
		float advance = 0.0f;
		// Having the font is not enough: without an image for this code the search goes on to the
		// next provider.
		if (entity)
			if (bitmap_info* bi = entity->get_char_image(code, pixelSize, &out->m_bounds, &advance))
			{
				out->m_bitmap = bi;
				out->m_advance = advance * zoneScale;
				return true;
			}
	}
	if (context && context->m_glyph_provider)
	{
		out->m_kind = glyph::TEXT;
		float advance = 0.0f;
		bitmap_info* bi =
			context->m_glyph_provider->get_char_image(code, m_name, m_bold, m_italic, pixelSize, &out->m_bounds, &advance);
		// Set even when there is no image; the embedded path below clears it again.
		out->m_entity = context->m_glyph_provider->get_face_entity(m_name, m_bold, m_italic);
		if (bi)
		{
			out->m_bitmap = bi;
			out->m_advance = advance * zoneScale;
			return true;
		}
	}
	const int index = get_code_index(code);
	if (index < 0)
		return false;
	// An embedded glyph is known by its index alone. Bitmap and entity are cleared so that nothing
	// of the failed provider lookups remains.
	out->m_bitmap = nullptr;
	out->m_entity = nullptr;
	out->m_glyph_index = static_cast<std::int16_t>(index);
	// The advance table is empty when the tag had no layout, hence the default.
	out->m_advance = index < m_advance_table.size() ? m_advance_table[index] : 512.0f * zoneScale;
	return true;
}

int font::get_code_index(std::uint16_t code) const
{
	// The int result keeps -1 apart from every 16-bit index.
	std::uint16_t index = 0;
	return m_code_table.get(code, &index) ? index : -1;
}

shape_character_def* font::get_glyph_by_index(int index) const
{
	// Null for an index out of range, and also for a slot whose outline was not loaded.
	return index >= 0 && index < m_glyphs.size() ? m_glyphs[index].get_ptr() : nullptr;
}

float font::get_kerning_adjustment(int code1, int code2) const
{
	// The order of the two codes matters: the pair is looked up as first and second character, and
	// an unlisted pair adjusts by 0.
	kerning_pair pair;
	pair.m_char0 = static_cast<std::uint16_t>(code1);
	pair.m_char1 = static_cast<std::uint16_t>(code2);
	float adjustment = 0.0f;
	return m_kerning_pairs.get(pair, &adjustment) ? adjustment : 0.0f;
}

float font::get_units_per_em()
{
	player_context* context = contextOf(this);
	if (!context)
		return 1.0f;
	// The same order of providers as in get_glyph, so that the scale fits the glyphs it is used
	// with.
	if (context->m_bitmap_glyph_provider && context->m_bitmap_glyph_provider->get_font_entity(m_name, m_bold, m_italic))
		return 1024.0f;
	if (context->m_glyph_provider)
		if (face_entity* face = context->m_glyph_provider->get_face_entity(m_name, m_bold, m_italic))
			return face->m_face->units_per_EM;
	// With no provider font the answer is 1, not 0, so it can still be divided by.
	return 1.0f;
}

float font::get_height()
{
	player_context* context = contextOf(this);
	if (!context)
		return 0.0f;
	if (context->m_bitmap_glyph_provider)
		if (bitmap_font_entity* entity = context->m_bitmap_glyph_provider->get_font_entity(m_name, m_bold, m_italic))
			return entity->get_height() * 20.0f;
	if (context->m_glyph_provider)
		if (face_entity* face = context->m_glyph_provider->get_face_entity(m_name, m_bold, m_italic))
			return static_cast<float>(face->m_face->ascender - face->m_face->descender);
	return 0.0f;
}

} // namespace vecta

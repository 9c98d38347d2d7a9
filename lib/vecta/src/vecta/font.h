#ifndef VECTA_FONT_H
#define VECTA_FONT_H

//! A font of a movie (DefineFont 1 to 3 with DefineFontInfo and DefineFontAlignZones), or one a
//! text makes by name. A glyph comes from the first source that has it: the bitmap-font
//! provider, then FreeType (both by name and style), then the outlines embedded in the movie.
//! Fonts with alignment zones (DefineFont3) count 20 times finer: 1024 x 20 units per em.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/character_def.h"
#include "vecta/hash.h"
#include "vecta/qs_string.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class movie_definition_sub;
class shape_character_def;
class stream;
struct glyph;

class font : public character_def
{
public:
	struct kerning_pair
	{
		std::uint16_t m_char0 = 0;
		std::uint16_t m_char1 = 0;
		bool operator==(const kerning_pair& other) const { return m_char0 == other.m_char0 && m_char1 == other.m_char1; }
	};

	struct zone_record
	{
		struct zone_data
		{
			float m_alignment_coordinate = 0.0f;
			float m_range = 0.0f;
		};
		array<zone_data> m_zone_data;
		bool m_zone_mask_x = false;
		bool m_zone_mask_y = false;
	};

	//! Codes are small and dense: the code is its own hash.
	struct simple_code_hash
	{
		std::uint32_t operator()(const std::uint16_t& code) const { return code; }
	};

	//! An empty font named "Times New Roman" until named.
	explicit font(player* owner);
	~font() override;

	//! Class ids 19 and 10.
	bool is(int classId) const override { return classId == AS_FONT || character_def::is(classId); }

	//! The rest of DefineFont (10), DefineFont2 (48) or DefineFont3 (75) after the font id.
	//! Counts and offsets past the tag stop the tag (logged) with what was read kept.
	void read(stream* in, int tagType, movie_definition_sub* m);
	//! The rest of DefineFontInfo (13) or DefineFontInfo2 (62) after the font id.
	void read_font_info(stream* in, int tagType);
	//! The rest of DefineFontAlignZones (73) after the font id: one zone record per glyph.
	void read_font_alignzones(stream* in, int tagType);
	//! One code per glyph, 16-bit with wide codes, else 8-bit; false (no codes) when they run
	//! past the tag.
	bool read_code_table(stream* in);

	//! Name, flags, ascent, descent, leading and table hint (no outlines, codes or tables).
	void copy_from(const font* other);

	//! The glyph of the code at the pixel size from the first source that has it; false when
	//! none has.
	bool get_glyph(glyph* out, unsigned short code, int pixelSize);
	//! The embedded outline, or null beyond the glyphs.
	shape_character_def* get_glyph_by_index(int index) const;
	//! The kerning of the pair, 0 when absent.
	float get_kerning_adjustment(int code1, int code2) const;
	//! 1024 for a bitmap font, the face's units per em for FreeType, else 1.
	float get_units_per_em();
	//! 1024 for a bitmap font, ascender - descender for FreeType, else 0.
	float get_height();

	int get_glyph_count() const { return m_glyphs.size(); }
	bool has_zone_records() const { return m_zone_table.size() > 0; }
	const qs_string& get_name() const { return m_name; }
	void set_name(const qs_string& name) { m_name = name; }
	bool is_italic() const { return m_italic; }
	bool is_bold() const { return m_bold; }
	void set_italic(bool italic) { m_italic = italic; }
	void set_bold(bool bold) { m_bold = bold; }
	bool is_small_text() const { return m_small_text; }
	bool is_shift_jis() const { return m_shift_jis; }
	bool is_ansi() const { return m_ansi; }
	bool has_wide_codes() const { return m_wide_codes; }
	float get_ascent() const { return m_ascent; }
	float get_descent() const { return m_descent; }
	float get_leading() const { return m_leading; }
	int get_csm_table_hint() const { return m_csm_table_hint; }
	const array<zone_record>& get_zone_table() const { return m_zone_table; }
	//! The glyph index of the code, or -1.
	int get_code_index(std::uint16_t code) const;
	int get_code_count() const { return m_code_table.size(); }

private:
	void readGlyphsAndCodes(stream* in, int tagType, movie_definition_sub* m);
	void readLayout(stream* in);
	bool readOutline(stream* in, int position, int tagType, movie_definition_sub* m, smart_ptr<shape_character_def>* out);

	array<smart_ptr<shape_character_def>> m_glyphs;
	qs_string m_name;
	movie_definition_sub* m_owning_movie = nullptr;
	bool m_small_text = false;
	bool m_shift_jis = false;
	bool m_ansi = true;
	bool m_italic = false;
	bool m_bold = false;
	bool m_wide_codes = false;
	hash<std::uint16_t, std::uint16_t, simple_code_hash> m_code_table;
	float m_ascent = 0.0f;
	float m_descent = 0.0f;
	float m_leading = 0.0f;
	array<float> m_advance_table;
	hash<kerning_pair, float> m_kerning_pairs;
	std::uint8_t m_csm_table_hint = 0;
	array<zone_record> m_zone_table;
};

} // namespace vecta

#endif

#ifndef VECTA_TEXT_CHARACTER_DEF_H
#define VECTA_TEXT_CHARACTER_DEF_H

//! A static text (DefineText 11, DefineText2 33): its bounds, its matrix and its glyph records,
//! whose fonts are looked up by id when the text is first drawn; a point hits inside the bounds.

#include "vecta/array.h"
#include "vecta/character_def.h"
#include "vecta/csm_text_settings.h"
#include "vecta/matrix.h"
#include "vecta/rect.h"
#include "vecta/text_glyph_record.h"

namespace vecta
{

class movie_definition_sub;
class stream;

class text_character_def : public character_def
{
public:
	explicit text_character_def(player* owner) : character_def(owner) {}

	//! The body after the character id. A record that runs past the tag ends the text (logged)
	//! with the glyphs read so far.
	void read(stream* in, int tagType, movie_definition_sub* m);
	//! CSMTextSettings after the id: kept, not used by drawing.
	void csm_textsetting(stream* in, int tagType) override;
	void get_bound(rect* bound) override { *bound = m_rect; }
	bool point_test_local(float x, float y) override { return m_rect.point_test(x, y); }
	//! The records with the text's matrix for that instance.
	void display(character* instance) override;

	const array<text_glyph_record>& get_records() const { return m_text_glyph_records; }
	const matrix& get_matrix() const { return m_matrix; }
	const csm_text_settings& get_csm_settings() const { return m_csm; }

private:
	rect m_rect;
	matrix m_matrix;
	array<text_glyph_record> m_text_glyph_records;
	movie_definition_sub* m_root_def = nullptr;
	csm_text_settings m_csm;
};

//! DefineText and DefineText2: the character id, then the definition, added to m.
void define_text_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif

#ifndef VECTA_GLYPH_RECORDS_H
#define VECTA_GLYPH_RECORDS_H

//! The one routine every text of the player is drawn through: an array of glyph records for a
//! display character, plain or (for a field's filters) with a colour override and blurred or
//! glowing glyph images.

#include "vecta/array.h"
#include "vecta/text_glyph_record.h"

namespace vecta
{

class character;
class matrix;
class movie_definition_sub;
struct rgba;

//! extra (may be null) applies before the character's world matrix; rootDef resolves font ids
//! (a record whose font cannot be had is logged and skipped). Nothing without a render handler.
void draw_glyph_records(const matrix* extra, character* instance, array<text_glyph_record>& records,
	movie_definition_sub* rootDef, const rgba* colorOverride, int glowSize, int blurX, int blurY);

} // namespace vecta

#endif

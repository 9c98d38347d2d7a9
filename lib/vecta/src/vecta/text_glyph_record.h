#ifndef VECTA_TEXT_GLYPH_RECORD_H
#define VECTA_TEXT_GLYPH_RECORD_H

//! One run of glyphs in one style, as static texts read them and text fields lay them out: the
//! font (by id, resolved on first draw), colour, underline, pen start and size in twips.

#include "vecta/array.h"
#include "vecta/font.h"
#include "vecta/glyph.h"
#include "vecta/rgba.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

struct text_glyph_record
{
	struct text_style
	{
		int m_font_id = -1;
		smart_ptr<font> m_font; //!< null until the first draw looks the id up
		rgba m_color;
		bool m_underline = false;
		float m_x_offset = 0.0f;
		float m_y_offset = 0.0f; //!< the baseline
		float m_text_height = 1.0f;
		bool m_has_x_offset = false;
		bool m_has_y_offset = false;
		bool m_needs_font = true; //!< false for image records
	};

	text_style m_style;
	array<glyph> m_glyphs;
};

} // namespace vecta

#endif

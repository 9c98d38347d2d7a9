#ifndef VECTA_GLYPH_H
#define VECTA_GLYPH_H

//! One glyph of a text as a font hands it out: a bitmap from a glyph cache or of its own (with
//! the fractions of it the glyph covers), or the index of an embedded outline.

#include <cstdint>

#include "vecta/bitmap_info.h"
#include "vecta/rect.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

struct glyph
{
	enum kind
	{
		TEXT = 0,
		IMAGE = 2
	};

	float m_advance = 0.0f;
	smart_ptr<bitmap_info> m_bitmap; //!< null for outline glyphs
	//! x max and y max: the fractions of the region covered; x min and y min: the bearing as such.
	rect m_bounds;
	void* m_entity = nullptr; //!< the face or bitmap font that made the bitmap
	std::int16_t m_pixel_size = 0;
	std::int16_t m_glyph_index = -1;
	std::int16_t m_code = -1;
	std::uint8_t m_kind = TEXT;
};

} // namespace vecta

#endif

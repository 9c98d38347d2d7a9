#ifndef VECTA_GLYPH_ENTITY_H
#define VECTA_GLYPH_ENTITY_H

//! One measured (and, without a texture cache, rendered) glyph of a face or bitmap font at one
//! pixel size.

#include <cstdint>

#include "vecta/bitmap_info.h"
#include "vecta/rect.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

struct glyph_entity : public ref_counted
{
	smart_ptr<bitmap_info> m_bitmap; //!< own bitmap; null when a texture cache holds the image
	float m_advance = 0.0f;          //!< em units of 1024 at the requested size
	rect m_bounds;                   //!< see glyph::m_bounds

	//! The key of a glyph in its face or font: code | pixel size << 16.
	static std::uint64_t make_key(unsigned short code, int pixelSize)
	{
		return code | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pixelSize)) << 16);
	}
};

} // namespace vecta

#endif

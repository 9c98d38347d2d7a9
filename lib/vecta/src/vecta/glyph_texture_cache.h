#ifndef VECTA_GLYPH_TEXTURE_CACHE_H
#define VECTA_GLYPH_TEXTURE_CACHE_H

//! The FreeType provider's alpha texture of glyph images, plain or with a glow or blur, keyed by
//! face, code, whole pixel size and filter. A miss renders the glyph; when nothing is free the
//! handler is flushed before the oldest region is overwritten, and only when no evicted region
//! fits either is the cache reset.

#include <cstdint>
#include <vector>

#include "vecta/rect.h"
#include "vecta/texture_cache.h"

struct FT_Bitmap_;
struct FT_LibraryRec_;

namespace vecta
{

class glyph_provider;

class glyph_texture_cache : public texture_cache
{
public:
	//! Glow size and blur radii in pixels at glyph scale 1.
	struct filter_info
	{
		std::uint8_t m_glow = 0;
		std::uint8_t m_blur_x = 0;
		std::uint8_t m_blur_y = 0;

		std::uint32_t bits() const { return m_glow | m_blur_y << 8 | m_blur_x << 16; }
	};

	glyph_texture_cache(glyph_provider* owner, int width, int height);

	//! The glyph's region in texels (x from x min to x max), rendering it first when missing;
	//! false (region untouched) when it cannot be had.
	bool get_glyph_region(unsigned short code, void* entity, int pixelSize, filter_info& filter, rect& region);
	//! Renders the glyph into a free region, or into the oldest used one with evict; false when
	//! none fits or FreeType cannot render the glyph.
	bool add_glyph_region(unsigned short code, void* entity, int pixelSize, filter_info& filter, bool evict);

	//! A 1-bit bitmap as 8 bits per texel of 0 or 255 (out made with FT_Bitmap_Init, freed by the
	//! caller with FT_Bitmap_Done); false when FreeType cannot convert it.
	static bool convert_mono(FT_LibraryRec_* library, const FT_Bitmap_* source, FT_Bitmap_* out);
	//! floor(sqrt(i * 255)) for i = 0..255.
	static std::uint8_t sqrt_table(int i);

private:
	enum result
	{
		ADDED,
		NO_ROOM, //!< nothing free (or old enough) fits: worth a flush, an eviction or a reset
		FAILED   //!< the glyph cannot be had at all (no face, not renderable, larger than the cache)
	};
	result addGlyph(unsigned short code, void* entity, int pixelSize, const filter_info& filter, bool evict);
	// Stamps the glyph (2E + 2)^2 times around itself into a w x h scratch.
	void makeGlow(const std::uint8_t* bits, int width, int rows, int pitch, int glow, int w, int h);
	// Blurs the glyph placed at (bx, by) of a w-pitch scratch; the first texel of the result.
	const std::uint8_t* makeBlur(const std::uint8_t* bits, int width, int rows, int pitch, int bx, int by, int w, int h);
	void copyIntoRegion(const region* r, const std::uint8_t* source, int columns, int rows, int pitch);

	glyph_provider* m_owner;
	std::vector<std::uint8_t> m_scratch;
};

} // namespace vecta

#endif

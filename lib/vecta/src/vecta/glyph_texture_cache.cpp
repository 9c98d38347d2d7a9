/*
 * Renders glyphs through FreeType into regions of one shared texture and hands back the rectangle
 * of the one asked for. get_glyph_region looks the key up and, on a miss, calls addGlyph with
 * growing force: free space first, then eviction, then a full reset. addGlyph sizes the region
 * with room for a glow or blur, claims it, and sends the pixels to copyIntoRegion, directly or
 * through makeGlow or makeBlur, which share m_scratch. The texels are locked before that copy,
 * which writes through m_locked.
 */
#include "vecta/glyph_texture_cache.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H

#include "vecta/face_entity.h"
#include "vecta/filter_engine.h"
#include "vecta/glyph_provider.h"
#include "vecta/log.h"
#include "vecta/render_handler.h"

namespace vecta
{

namespace
{
// A glyph bitmap in 8-bit grey, whatever FreeType rendered; owns the converted copy.
struct GreyBitmap
{
	FT_Library library = nullptr;
	FT_Bitmap converted;
	// Points at the source itself or at converted, and stays null when the bitmap cannot be used.
	// A borrowed source lives in the face's glyph slot, so it holds only until the next load on
	// that face.
	const FT_Bitmap* bitmap = nullptr;

	GreyBitmap(FT_Library lib, const FT_Bitmap* source) : library(lib)
	{
		// Needed even when nothing gets converted, because the destructor passes converted to
		// FT_Bitmap_Done in every case.
		FT_Bitmap_Init(&converted);
		if (source->pixel_mode == FT_PIXEL_MODE_GRAY)
			bitmap = source;
		else if (source->pixel_mode == FT_PIXEL_MODE_MONO && glyph_texture_cache::convert_mono(library, source, &converted))
			bitmap = &converted;
		if (bitmap && bitmap->pitch < 0)
			bitmap = nullptr; // rows flowing upwards are not made by the renderer
	}
	~GreyBitmap()
	{
		FT_Bitmap_Done(library, &converted);
	}
	// A copy would free the converted buffer twice.
	GreyBitmap(const GreyBitmap&) = delete;
	GreyBitmap& operator=(const GreyBitmap&) = delete;
};

struct SqrtTable
{
	std::uint8_t values[256];
	SqrtTable()
	{
		for (int i = 0; i < 256; ++i)
			values[i] = static_cast<std::uint8_t>(std::floor(std::sqrt(static_cast<double>(i) * 255.0)));
	}
};
} // namespace

glyph_texture_cache::glyph_texture_cache(glyph_provider* owner, int width, int height)
	: texture_cache(width, height, 1, false), m_owner(owner)
{
}

bool glyph_texture_cache::convert_mono(FT_LibraryRec_* library, const FT_Bitmap_* source, FT_Bitmap_* out)
{
	if (!library || FT_Bitmap_Convert(library, source, out, 1) != 0)
		return false;
	const std::size_t bytes = static_cast<std::size_t>(std::abs(out->pitch)) * out->rows;
	// FreeType expands 1-bit pixels to the bytes 0 and 1, which as coverage would be all but
	// invisible.
	for (std::size_t i = 0; i < bytes; ++i)
		out->buffer[i] = out->buffer[i] ? 255 : 0;
	return true;
}

std::uint8_t glyph_texture_cache::sqrt_table(int i)
{
	static const SqrtTable table;
	return table.values[i < 0 ? 0 : (i > 255 ? 255 : i)];
}

bool glyph_texture_cache::get_glyph_region(unsigned short code, void* entity, int pixelSize, filter_info& filter, rect& out)
{
	const key k(entity, code, pixelSize, filter.bits());
	region* r = find_region(k);
	if (!r)
	{
		// FAILED skips the block below, so a glyph that cannot be rendered costs no other glyph
		// its region.
		const result first = addGlyph(code, entity, pixelSize, filter, false);
		if (first == NO_ROOM)
		{
			// Queued quads may still read the texels about to be overwritten.
			if (s_render_handler)
				s_render_handler->flush();
			if (addGlyph(code, entity, pixelSize, filter, true) == NO_ROOM)
			{
				reset();
				addGlyph(code, entity, pixelSize, filter, false);
			}
		}
		// Looking up again covers every path above, including the last addGlyph, whose result is
		// dropped.
		r = find_region(k);
		if (!r)
			return false;
	}
	get_region_rect(r, out);
	return true;
}

// A single attempt, without the flush and reset of get_glyph_region; NO_ROOM and FAILED both come
// back as false.
bool glyph_texture_cache::add_glyph_region(unsigned short code, void* entity, int pixelSize, filter_info& filter, bool evict)
{
	return addGlyph(code, entity, pixelSize, filter, evict) == ADDED;
}

glyph_texture_cache::result glyph_texture_cache::addGlyph(unsigned short code, void* entity, int pixelSize,
	const filter_info& filter, bool evict)
{
	face_entity* face = static_cast<face_entity*>(entity);
	if (!face || !face->m_face || !m_owner)
		return FAILED;
	const float s = m_owner->m_scale;
	// Scaled sizes are truncated: a glow of 3 at scale 1.5 becomes 4, and a glow of 1 at scale 0.5
	// becomes 0, which draws the glyph without glow.
	const int glow = static_cast<int>(filter.m_glow * s);
	const int bx = static_cast<int>(filter.m_blur_x * s);
	const int by = static_cast<int>(filter.m_blur_y * s);
	lock_texels();
	FT_Face ft = face->m_face;
	const int size = static_cast<int>(pixelSize * s);
	// The pixel size is state of the face, so it is set again before each load. With a charmap
	// selected, a code the font lacks loads glyph 0 and does not fail.
	if (size <= 0 || FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(size)) != 0 || FT_Load_Char(ft, code, FT_LOAD_RENDER) != 0)
		return FAILED;
	const GreyBitmap grey(m_owner->get_library(), &ft->glyph->bitmap);
	if (!grey.bitmap)
		return FAILED;
	const FT_Bitmap& bm = *grey.bitmap;
	const int rows = static_cast<int>(bm.rows);
	const int width = static_cast<int>(bm.width);
	int w = bm.pitch + 1;
	int h = rows + 1;
	// Glow wins over blur when a filter has both. With pitch 10, 12 rows and a glow of 2, w is 11
	// + 4 = 15 and h is 13 + 4 = 17.
	if (glow != 0)
	{
		w += 2 * glow;
		h += 2 * glow;
	}
	else if (bx != 0 || by != 0)
	{
		w += 2 * bx;
		h += 2 * by;
	}
	get_region_size_requirement(w, h);
	// Answering FAILED here, not NO_ROOM, keeps a hopeless glyph from emptying the cache.
	if (w > get_width() || h > get_height())
	{
		log_error("glyph %u at %d px is larger than the glyph cache\n", code, pixelSize);
		return FAILED;
	}
	region* r = evict ? find_used_region(w, h) : find_available_region(w, h);
	if (!r)
		return NO_ROOM;
	// Must be the key get_glyph_region builds, with the unscaled size and filter, or its second
	// lookup would miss.
	fill_region(key(entity, code, pixelSize, filter.bits()), r);
	int x0, y0, rw, rh;
	get_region_texels(r, &x0, &y0, &rw, &rh);
	clear_texels(x0, y0, w, h);
	if (glow != 0)
	{
		makeGlow(bm.buffer, width, rows, bm.pitch, glow, w, h);
		copyIntoRegion(r, m_scratch.data(), w - 1, h - 1, w);
	}
	else if (bx != 0 || by != 0)
	{
		const std::uint8_t* result = makeBlur(bm.buffer, width, rows, bm.pitch, bx, by, w, h);
		copyIntoRegion(r, result, w - 1, h - 1, w);
	}
	else
		copyIntoRegion(r, bm.buffer, width, rows, bm.pitch);
	return ADDED;
}

void glyph_texture_cache::makeGlow(const std::uint8_t* bits, int width, int rows, int pitch, int glow, int w, int h)
{
	m_scratch.assign(static_cast<std::size_t>(w) * h, 0);
	const float span = 2.0f * glow;
	// Offsets run from -glow to glow + 1, and adding glow to them below keeps targets from going
	// negative.
	for (int dy = glow + 1; dy >= -glow; --dy)
	{
		for (int dx = glow + 1; dx >= -glow; --dx)
		{
			float weight0 = (span - std::abs(dx) - std::abs(dy)) / span * 255.0f;
			weight0 = weight0 < 0.0f ? 0.0f : (weight0 > 255.0f ? 255.0f : weight0);
			// The double square root lifts the falloff so the halo stays strong. With glow 2,
			// offset (2, 0) gives 127, then 179, then 213, a weight of about 0.84 where a linear
			// falloff has 0.5.
			const float weight = sqrt_table(sqrt_table(static_cast<int>(weight0))) / 255.0f;
			for (int y = 0; y < rows; ++y)
			{
				const int ty = glow + dy + y;
				if (ty < 0 || ty >= h)
					continue;
				for (int x = 0; x < width; ++x)
				{
					const int tx = glow + dx + x;
					if (tx < 0 || tx >= w)
						continue;
					const int value = static_cast<int>(bits[static_cast<std::size_t>(y) * pitch + x] * weight);
					std::uint8_t& texel = m_scratch[static_cast<std::size_t>(ty) * w + tx];
					const int stamped = value > 255 ? 255 : value;
					// Keeping the brightest stamp instead of a sum avoids overflow and makes the
					// order of offsets irrelevant.
					if (stamped > texel)
						texel = static_cast<std::uint8_t>(stamped);
				}
			}
		}
	}
}

const std::uint8_t* glyph_texture_cache::makeBlur(const std::uint8_t* bits, int width, int rows, int pitch, int bx, int by,
	int w, int h)
{
	// The scratch holds two parts of this size, source first and destination second, so the filter
	// never overwrites pixels it has yet to read.
	const std::size_t part = static_cast<std::size_t>(h + 2 * by) * (w + 2 * bx);
	m_scratch.assign(2 * part, 0);
	for (int y = 0; y < rows; ++y)
		std::memcpy(&m_scratch[static_cast<std::size_t>(by + y) * w + bx], bits + static_cast<std::size_t>(y) * pitch,
			static_cast<std::size_t>(width));
	filter_engine::params p;
	p.m_filter.m_id = filter::BLUR;
	p.m_filter.m_blur_x = static_cast<float>(bx);
	p.m_filter.m_blur_y = static_cast<float>(by);
	p.m_source.m_data = m_scratch.data();
	p.m_source.m_width = w - 1;
	p.m_source.m_height = h - 1;
	p.m_source.m_pitch = w;
	p.m_destination = p.m_source;
	p.m_destination.m_data = m_scratch.data() + part;
	filter_engine::apply(p);
	// Points into m_scratch, so it must be copied out before the next makeGlow or makeBlur.
	return p.m_destination.row(0);
}

void glyph_texture_cache::copyIntoRegion(const region* r, const std::uint8_t* source, int columns, int rows, int pitch)
{
	// A bitmap without pixels may have no buffer; its region then just stays cleared.
	if (!m_locked || !source)
		return;
	int x0, y0, rw, rh;
	get_region_texels(r, &x0, &y0, &rw, &rh);
	columns = columns < rw ? columns : rw;
	rows = rows < rh ? rows : rh;
	const int bpp = get_bytes_per_texel();
	for (int y = 0; y < rows; ++y)
	{
		const std::uint8_t* in = source + static_cast<std::size_t>(y) * pitch;
		std::uint8_t* out = m_locked + (static_cast<std::size_t>(y0 + y) * get_width() + x0) * bpp;
		if (bpp == 1)
		{
			std::memcpy(out, in, static_cast<std::size_t>(columns));
			continue;
		}
		for (int x = 0; x < columns; ++x)
		{
			// Four-byte texels are white with the coverage in the last byte.
			out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 255;
			out[4 * x + 3] = in[x];
		}
	}
}

} // namespace vecta

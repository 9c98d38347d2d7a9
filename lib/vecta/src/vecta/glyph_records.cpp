/*
 * Draws text records glyph by glyph with a pen that runs on from one record to the next. Each
 * glyph gets a matrix from the character's world matrix, the pen and the text height, and is then
 * drawn as a bitmap quad, an embedded outline or, when it has neither, an empty box. Glyph
 * geometry is in em units of 1024, or 20 times finer for fonts with alignment zones, and the
 * matrix scales it down. Bitmaps held in a cache need their region looked up first, which can
 * fail; the glyph is then left out but the pen still moves.
 */
#include "vecta/glyph_records.h"

#include <cmath>

#include "vecta/bitmap_glyph_provider.h"
#include "vecta/bitmap_glyph_texture_cache.h"
#include "vecta/bitmap_info.h"
#include "vecta/character.h"
#include "vecta/cxform.h"
#include "vecta/fill_style.h"
#include "vecta/glyph_provider.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/line_style.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/point.h"
#include "vecta/rect.h"
#include "vecta/render_handler.h"
#include "vecta/shape_character_def.h"

namespace vecta
{

namespace
{

// The empty box of a glyph the font lacks, in em units.
const point kMissingBox[5] = {{32, 32}, {480, 32}, {480, -656}, {32, -656}, {32, 32}};

bool isPureOffset(const matrix& m)
{
	return m.m_[0][0] == 1.0f && m.m_[1][1] == 1.0f && m.m_[0][1] == 0.0f && m.m_[1][0] == 0.0f;
}

// Scales the glyph first, then moves it to the pen, then applies base, so the pen position itself
// is not scaled. For a pure offset the same product is written out directly, without the matrix
// multiplications.
matrix glyphMatrix(const matrix& base, bool pureOffset, float x, float y, float scale)
{
	matrix m;
	if (pureOffset)
	{
		m.m_[0][0] = scale;
		m.m_[1][1] = scale;
		m.m_[0][2] = base.m_[0][2] + x;
		m.m_[1][2] = base.m_[1][2] + y;
	}
	else
	{
		m = base;
		m.concatenate_translation(x, y);
		matrix s;
		s.m_[0][0] = scale;
		s.m_[1][1] = scale;
		m.concatenate(s);
	}
	// An infinite or NaN entry, for instance from a broken text height, becomes 0 before it
	// reaches the renderer.
	for (auto& row : m.m_)
		for (float& v : row)
			if (!std::isfinite(v))
				v = 0.0f;
	return m;
}

// An override replaces red, green and blue but multiplies alpha, so a faded text stays faded:
// override alpha 128 over a transformed alpha of 200 gives 128 * 200 / 255 = 100.
rgba recordColor(const cxform& cx, const rgba& color, const rgba* colorOverride)
{
	rgba c = cx.transform(color);
	if (colorOverride)
	{
		c.m_a = static_cast<std::uint8_t>(colorOverride->m_a * c.m_a / 255);
		c.m_r = colorOverride->m_r;
		c.m_g = colorOverride->m_g;
		c.m_b = colorOverride->m_b;
	}
	return c;
}

void drawLine(render_handler* rh, const matrix& m, const rgba& c, const point* points, int count)
{
	rh->set_matrix(m);
	rh->line_style_color(c);
	rh->draw_line_strip(points, count);
}

// The caches glyph bitmaps may come from, and the FreeType provider's glyph scale.
struct glyph_caches
{
	glyph_texture_cache* freetype = nullptr;
	bitmap_glyph_texture_cache* bitmaps = nullptr;
	float scale = 1.0f;
};

// Without a player or context the caches stay null and the scale stays 1, so the later division by
// it changes nothing.
glyph_caches cachesOf(character* instance)
{
	glyph_caches caches;
	player* owner = instance->get_player();
	player_context* context = owner ? owner->get_context() : nullptr;
	if (!context)
		return caches;
	if (context->m_glyph_provider)
	{
		caches.freetype = context->m_glyph_provider->get_texture_cache();
		caches.scale = context->m_glyph_provider->m_scale;
	}
	if (context->m_bitmap_glyph_provider)
		caches.bitmaps = context->m_bitmap_glyph_provider->get_texture_cache();
	return caches;
}

// A glyph bitmap's quad (region units) and texture coordinates; false when no region can be had.
bool glyphQuad(const glyph_caches& caches, const glyph& gl, int glowSize, int blurX, int blurY, rect* quad, rect* uv,
	float* w, float* h)
{
	*quad = rect{-gl.m_bounds.m_x_min, gl.m_bounds.m_x_max - gl.m_bounds.m_x_min, -gl.m_bounds.m_y_min,
		gl.m_bounds.m_y_max - gl.m_bounds.m_y_min};
	texture_cache* cache = nullptr;
	rect region;
	const unsigned short code = static_cast<unsigned short>(gl.m_code);
	// The glyph does not say where its bitmap came from; the pointer is compared with each cache's
	// texture. A match with neither means the glyph owns its bitmap.
	if (caches.freetype && gl.m_bitmap.get_ptr() == caches.freetype->get_bitmap())
	{
		glyph_texture_cache::filter_info key;
		// Blur takes precedence: when both are asked for, the glow size does not enter the key.
		// The growth further down makes the same choice, and the two must agree for the quad to
		// fit the image.
		if (blurX != 0 || blurY != 0)
		{
			key.m_blur_x = static_cast<std::uint8_t>(blurX);
			key.m_blur_y = static_cast<std::uint8_t>(blurY);
		}
		else if (glowSize != 0)
			key.m_glow = static_cast<std::uint8_t>(glowSize);
		if (!caches.freetype->get_glyph_region(code, gl.m_entity, gl.m_pixel_size, key, region))
			return false;
		cache = caches.freetype;
	}
	else if (caches.bitmaps && gl.m_bitmap.get_ptr() == caches.bitmaps->get_bitmap())
	{
		if (!caches.bitmaps->get_glyph_region(code, gl.m_entity, gl.m_pixel_size, region))
			return false;
		cache = caches.bitmaps;
	}
	// For an own bitmap the bounds are already fractions of the whole image, so they serve
	// directly as texture coordinates.
	if (!cache)
	{
		*uv = rect{0.0f, gl.m_bounds.m_x_max, 0.0f, gl.m_bounds.m_y_max};
		*w = static_cast<float>(gl.m_bitmap->get_width());
		*h = static_cast<float>(gl.m_bitmap->get_height());
		return true;
	}
	*w = region.m_x_max - region.m_x_min;
	*h = region.m_y_max - region.m_y_min;
	*uv = rect{region.m_x_min, region.m_x_min + gl.m_bounds.m_x_max * *w, region.m_y_min,
		region.m_y_min + gl.m_bounds.m_y_max * *h};
	if (cache == caches.freetype && *w > 0.0f && *h > 0.0f)
	{
		// A filtered image is wider by the filter on its far sides.
		const bool blur = blurX != 0 || blurY != 0;
		// The quad is in fractions of the region and uv still in texels, so the same growth is
		// divided for one and added as it is to the other. Blur 2 at scale 1 on a region 32 wide
		// adds 4 texels, or 0.125 of the quad.
		const float growX = 2.0f * static_cast<float>(blur ? blurX : glowSize) * caches.scale;
		const float growY = 2.0f * static_cast<float>(blur ? blurY : glowSize) * caches.scale;
		quad->m_x_max += growX / *w;
		quad->m_y_max += growY / *h;
		uv->m_x_max += growX;
		uv->m_y_max += growY;
	}
	// Turns texels into fractions of the texture: texel 64 in a texture 256 wide becomes 0.25.
	const float tw = static_cast<float>(cache->get_width());
	const float th = static_cast<float>(cache->get_height());
	if (tw > 0.0f && th > 0.0f)
		*uv = rect{uv->m_x_min / tw, uv->m_x_max / tw, uv->m_y_min / th, uv->m_y_max / th};
	return true;
}

} // namespace

// The records are not const because a font found by id is stored in its style, which spares later
// draws the lookup. Nothing is drawn without a render handler or an instance.
void draw_glyph_records(const matrix* extra, character* instance, array<text_glyph_record>& records,
	movie_definition_sub* rootDef, const rgba* colorOverride, int glowSize, int blurX, int blurY)
{
	render_handler* rh = s_render_handler;
	if (!rh || !instance)
		return;
	const glyph_caches caches = cachesOf(instance);
	matrix base = instance->get_world_matrix();
	if (extra)
		base.concatenate(*extra);
	const cxform& cx = instance->get_world_cxform();
	const float pixelScale = instance->get_pixel_scale();
	const bool pureOffset = isPureOffset(base);

	// Declared outside the loop on purpose: a record without an x or y offset continues where the
	// last one ended.
	float x = 0.0f, y = 0.0f;
	for (int r = 0; r < records.size(); ++r)
	{
		text_glyph_record& rec = records[r];
		text_glyph_record::text_style& style = rec.m_style;
		if (!style.m_font && style.m_needs_font)
		{
			style.m_font = rootDef ? rootDef->get_font(style.m_font_id) : nullptr;
			if (!style.m_font)
			{
				log_error("error: text style with undefined font; font_id = %d\n", style.m_font_id);
				// Skips the whole record, including its offsets and advances, so the pen stays
				// where it was.
				continue;
			}
		}
		const bool zones = style.m_font && style.m_font->has_zone_records();
		// Maps em units to text units: height 240 at provider scale 1 gives 240 / 1024 = 0.234375,
		// and a twentieth of that with zones. Cached glyphs are larger by the provider's scale,
		// which the division takes out again.
		float scale = style.m_text_height / (caches.scale * 1024.0f);
		if (zones)
			scale /= 20.0f;
		const rgba c = recordColor(cx, style.m_color, colorOverride);
		if (style.m_has_x_offset)
			x = style.m_x_offset;
		if (style.m_has_y_offset)
			y = style.m_y_offset;

		for (int g = 0; g < rec.m_glyphs.size(); ++g)
		{
			glyph& gl = rec.m_glyphs[g];
			const matrix m = glyphMatrix(base, pureOffset, x, y, scale);
			if (gl.m_glyph_index == -1 && !gl.m_bitmap)
				drawLine(rh, m, c, kMissingBox, 5);
			else if (style.m_underline && scale != 0.0f)
			{
				// The advance is in text units while the matrix scales what it draws, so it is
				// divided by scale first: 120 at scale 0.25 becomes 480 units. Positive y lies
				// below the baseline.
				const point line[2] = {{0, 60}, {gl.m_advance / scale, 60}};
				drawLine(rh, m, c, line, 2);
			}
			if (gl.m_bitmap && gl.m_kind == glyph::IMAGE)
			{
				// An image's bounds are its size in glyph units, not fractions. The quad stands on
				// the baseline, reaches up by y max and shows the whole bitmap.
				const rect quad{0.0f, gl.m_bounds.m_x_max, -gl.m_bounds.m_y_max, 0.0f};
				const rect uv{0.0f, 1.0f, 0.0f, 1.0f};
				rh->draw_bitmap(m, gl.m_bitmap.get_ptr(), quad, uv, c);
			}
			else if (gl.m_bitmap && gl.m_bounds.m_x_max > 0.0f && gl.m_bounds.m_y_max > 0.0f && gl.m_pixel_size > 0)
			{
				rect quad, uv;
				float w = 0.0f, h = 0.0f;
				if (glyphQuad(caches, gl, glowSize, blurX, blurY, &quad, &uv, &w, &h))
				{
					const float zoneFactor = zones ? 20.0f : 1.0f;
					// Converts region pixels to em units: 32 pixels at pixel size 16 are two ems,
					// 2048. The zone factor of 20 cancels the division by 20 in scale, so bitmap
					// glyphs keep their size in either kind of font.
					const float sx = w * 1024.0f / gl.m_pixel_size * zoneFactor;
					const float sy = h * 1024.0f / gl.m_pixel_size * zoneFactor;
					quad = rect{quad.m_x_min * sx, quad.m_x_max * sx, quad.m_y_min * sy, quad.m_y_max * sy};
					rh->draw_bitmap(m, gl.m_bitmap.get_ptr(), quad, uv, c);
				}
			}
			else if (!gl.m_bitmap && gl.m_glyph_index >= 0 && style.m_font)
			{
				if (shape_character_def* outline = style.m_font->get_glyph_by_index(gl.m_glyph_index))
				{
					// The outline is drawn with a single fill in the style's colour. That colour
					// goes in untransformed because cx is passed along with it.
					array<fill_style> fills;
					fills.resize(1);
					fills[0].m_color = style.m_color;
					outline->display(m, cx, pixelScale, fills, array<line_style>());
				}
			}
			// The pen moves for glyphs that drew nothing too, such as a space or one without a
			// cache region, so the rest of the line keeps its place.
			x += gl.m_advance;
		}
	}
}

} // namespace vecta

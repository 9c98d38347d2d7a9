#include "vecta/glyph_records.h"

#include <cmath>

#include "vecta/bitmap_info.h"
#include "vecta/character.h"
#include "vecta/cxform.h"
#include "vecta/log.h"
#include "vecta/matrix.h"
#include "vecta/movie_definition.h"
#include "vecta/point.h"
#include "vecta/rect.h"
#include "vecta/render_handler.h"

namespace vecta
{

namespace
{

// The glyph texture caches render at scale 1 until the providers carry a scale of their own.
constexpr float kGlyphScale = 1.0f;
// The empty box of a glyph the font lacks, in em units.
const point kMissingBox[5] = {{32, 32}, {480, 32}, {480, -656}, {32, -656}, {32, 32}};

bool isPureOffset(const matrix& m)
{
	return m.m_[0][0] == 1.0f && m.m_[1][1] == 1.0f && m.m_[0][1] == 0.0f && m.m_[1][0] == 0.0f;
}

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
	for (auto& row : m.m_)
		for (float& v : row)
			if (!std::isfinite(v))
				v = 0.0f;
	return m;
}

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

} // namespace

void draw_glyph_records(const matrix* extra, character* instance, array<text_glyph_record>& records,
	movie_definition_sub* rootDef, const rgba* colorOverride, int glowSize, int blurX, int blurY)
{
	(void)glowSize;
	(void)blurX;
	(void)blurY;
	render_handler* rh = s_render_handler;
	if (!rh || !instance)
		return;
	matrix base = instance->get_world_matrix();
	if (extra)
		base.concatenate(*extra);
	const cxform& cx = instance->get_world_cxform();
	const bool pureOffset = isPureOffset(base);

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
				continue;
			}
		}
		const float scale = style.m_text_height / (kGlyphScale * 1024.0f);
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
				const point line[2] = {{0, 60}, {gl.m_advance / scale, 60}};
				drawLine(rh, m, c, line, 2);
			}
			if (gl.m_bitmap && gl.m_kind == glyph::IMAGE)
			{
				const rect quad{0.0f, gl.m_bounds.m_x_max, -gl.m_bounds.m_y_max, 0.0f};
				const rect uv{0.0f, 1.0f, 0.0f, 1.0f};
				rh->draw_bitmap(m, gl.m_bitmap.get_ptr(), quad, uv, c);
			}
			else if (gl.m_bitmap && gl.m_bounds.m_x_max > 0.0f && gl.m_bounds.m_y_max > 0.0f && gl.m_pixel_size > 0)
			{
				// A glyph of its own bitmap: the fractions it covers, scaled to em units.
				const float w = static_cast<float>(gl.m_bitmap->get_width());
				const float h = static_cast<float>(gl.m_bitmap->get_height());
				const float sx = w * 1024.0f / gl.m_pixel_size;
				const float sy = h * 1024.0f / gl.m_pixel_size;
				const rect quad{-gl.m_bounds.m_x_min * sx, (gl.m_bounds.m_x_max - gl.m_bounds.m_x_min) * sx,
					-gl.m_bounds.m_y_min * sy, (gl.m_bounds.m_y_max - gl.m_bounds.m_y_min) * sy};
				const rect uv{0.0f, gl.m_bounds.m_x_max, 0.0f, gl.m_bounds.m_y_max};
				rh->draw_bitmap(m, gl.m_bitmap.get_ptr(), quad, uv, c);
			}
			x += gl.m_advance;
		}
	}
}

} // namespace vecta

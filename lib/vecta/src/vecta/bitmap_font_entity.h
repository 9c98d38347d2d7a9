#ifndef VECTA_BITMAP_FONT_ENTITY_H
#define VECTA_BITMAP_FONT_ENTITY_H

//! One pre-rendered bitmap font: hands out glyph metrics and RGBA pixels; its glyphs are measured
//! once per (code, pixel size) and drawn from the provider's bitmap glyph cache.

#include <cstdint>

#include "vecta/glyph_entity.h"
#include "vecta/hash.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class bitmap_glyph_provider;
class bitmap_info;

//! The pixels of one glyph cell: width x height texels of 4 bytes, pitch bytes per row.
struct bitmap_glyph_data
{
	int m_pitch = 0;
	int m_width = 0;
	int m_height = 0;
	const std::uint8_t* m_pixels = nullptr;
};

//! Where the glyph's ink is in its cell, and its advance in em units.
struct bitmap_glyph_metrics
{
	int m_left = 0;
	int m_baseline = 0;
	int m_width = 0;
	int m_height = 0;
	int m_advance = 0;
};

class bitmap_font_entity : public ref_counted
{
public:
	bitmap_font_entity(bitmap_glyph_provider* provider, const qs_string& path);
	~bitmap_font_entity() override;
	bitmap_font_entity(const bitmap_font_entity&) = delete;
	bitmap_font_entity& operator=(const bitmap_font_entity&) = delete;

	//! Fills data (pixels) and metrics, each when not null; false when the font has no such glyph.
	virtual bool get_char_image(bitmap_glyph_data* data, unsigned short code, int pixelSize, bitmap_glyph_metrics* metrics) = 0;
	//! The bitmap cache's texture with the glyph's bounds and advance; null without the glyph or
	//! without a bitmap cache (logged).
	bitmap_info* get_char_image(unsigned short code, int pixelSize, rect* bounds, float* advance);

	const qs_string& get_path() const { return m_path; }
	//! Em units per pixel row of the design size; font::get_height multiplies it by 20.
	float get_height() const { return m_height; }

protected:
	bitmap_glyph_provider* m_provider;
	qs_string m_path;
	hash<std::uint64_t, smart_ptr<glyph_entity>> m_glyphs;
	float m_height = 0.0f;
};

} // namespace vecta

#endif

#ifndef KESTRANE_TESTS_VECTA_RECORDINGRENDERHANDLER_H
#define KESTRANE_TESTS_VECTA_RECORDINGRENDERHANDLER_H

// A render handler for the Flash player's tests that keeps a copy of every image and buffer it
// is given (as a RecordingBitmap, the bitmap it answers) and writes each call as a text line.
// It installs itself as the player's handler while it lives. No test framework is needed, so the
// fuzz targets use it too.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lumora/video/ITexture.h"
#include "vecta/bitmap_info.h"
#include "vecta/image.h"
#include "vecta/membuf.h"
#include "vecta/render_handler.h"
#include "vecta/smart_ptr.h"

namespace vecta_test
{

//! A bitmap the handler made: what it was made from, rows packed without padding.
class RecordingBitmap : public vecta::bitmap_info
{
public:
	RecordingBitmap(std::vector<std::string>* lines, const char* kind, int width, int height, int bytesPerPixel)
		: Kind(kind), Width(width), Height(height), BytesPerPixel(bytesPerPixel), Lines(lines)
	{
	}

	int get_width() const override { return Width; }
	int get_height() const override { return Height; }
	void set_texture(lumora::video::ITexture* texture) override
	{
		Texture = texture;
		Lines->push_back("set_texture " + Kind);
	}

	//! The bytes of pixel (x, y), as many as the kind has.
	std::vector<std::uint8_t> pixel(int x, int y) const
	{
		const std::size_t at = (static_cast<std::size_t>(y) * Width + x) * BytesPerPixel;
		return std::vector<std::uint8_t>(Bytes.begin() + static_cast<long>(at), Bytes.begin() + static_cast<long>(at + BytesPerPixel));
	}

	std::string Kind; //!< "rgb", "rgba", "alpha", "native" or "texture"
	int Width;
	int Height;
	int BytesPerPixel; //!< 0 for a native buffer
	std::vector<std::uint8_t> Bytes;
	lumora::video::ITexture* Texture = nullptr;

private:
	std::vector<std::string>* Lines;
};

class RecordingRenderHandler : public vecta::render_handler
{
public:
	RecordingRenderHandler() : Previous(vecta::s_render_handler) { vecta::s_render_handler = this; }
	~RecordingRenderHandler() override { vecta::s_render_handler = Previous; }

	vecta::bitmap_info* create_bitmap_info_rgb(vecta::image_rgb* image) override { return fromImage("rgb", image, 3); }
	vecta::bitmap_info* create_bitmap_info_rgba(vecta::image_rgba* image) override { return fromImage("rgba", image, 4); }
	vecta::bitmap_info* create_bitmap_info_alpha(int width, int height, unsigned char* data) override
	{
		RecordingBitmap* b = made("alpha", width, height, 1);
		if (data && width > 0 && height > 0)
			b->Bytes.assign(data, data + static_cast<std::size_t>(width) * height);
		return b;
	}
	vecta::bitmap_info* create_bitmap_info_native(int width, int height, const vecta::membuf* data) override
	{
		RecordingBitmap* b = made("native", width, height, 0);
		if (data && data->size() > 0)
			b->Bytes.assign(static_cast<const std::uint8_t*>(data->data()), static_cast<const std::uint8_t*>(data->data()) + data->size());
		Lines->back() += " " + std::to_string(b->Bytes.size()) + " bytes";
		return b;
	}

	void draw_bitmap(const vecta::matrix& m, vecta::bitmap_info* bi, const vecta::rect& coords, const vecta::rect& uv,
		vecta::rgba color) override
	{
		char text[400];
		std::snprintf(text, sizeof(text), "draw_bitmap %d m(%g %g %g %g %g %g) rect(%g %g %g %g) uv(%g %g %g %g) rgba(%d %d %d %d)",
			indexOf(bi), m.m_[0][0], m.m_[0][1], m.m_[0][2], m.m_[1][0], m.m_[1][1], m.m_[1][2], coords.m_x_min,
			coords.m_x_max, coords.m_y_min, coords.m_y_max, uv.m_x_min, uv.m_x_max, uv.m_y_min, uv.m_y_max, color.m_r,
			color.m_g, color.m_b, color.m_a);
		Lines->push_back(text);
	}
	//! A bitmap of the texture's size (0 x 0 for null).
	vecta::bitmap_info* create_bitmap_info_texture(lumora::video::ITexture* texture) override
	{
		const int width = texture ? static_cast<int>(texture->getWidth()) : 0;
		const int height = texture ? static_cast<int>(texture->getHeight()) : 0;
		RecordingBitmap* b = made("texture", width, height, 0);
		b->Texture = texture;
		return b;
	}

	void begin_display(vecta::rgba background, int x, int y, int width, int height, float x0, float x1, float y0,
		float y1) override
	{
		char text[200];
		std::snprintf(text, sizeof(text), "begin_display rgba(%d %d %d %d) viewport(%d %d %d %d) x(%g %g) y(%g %g)",
			background.m_r, background.m_g, background.m_b, background.m_a, x, y, width, height, x0, x1, y0, y1);
		Lines->push_back(text);
	}
	void end_display() override { Lines->push_back("end_display"); }
	void set_blend_mode(int mode) override { Lines->push_back("set_blend_mode " + std::to_string(mode)); }
	void set_context(vecta::player_context* context) override
	{
		Lines->push_back(context ? "set_context" : "set_context null");
		Context = context;
	}
	int get_orientation() override { return Orientation; }

	void begin_submit_mask() override { Lines->push_back("begin_mask"); }
	void end_submit_mask() override { Lines->push_back("end_mask"); }
	void disable_mask() override { Lines->push_back("disable_mask"); }
	void begin_display_callback() override { Lines->push_back("begin_display_callback"); }
	void end_display_callback() override { Lines->push_back("end_display_callback"); }
	// The shape, line and target calls, by name and count.
	void set_target(vecta::bitmap_info* target) override { Lines->push_back(target ? "set_target" : "set_target null"); }
	void draw_mesh_strip(const void*, int count) override { Lines->push_back("draw_mesh_strip " + std::to_string(count)); }
	void draw_triangle_list(const void*, int count, const unsigned short*, int indexCount) override
	{
		Lines->push_back("draw_triangle_list " + std::to_string(count) + " " + std::to_string(indexCount));
	}
	void draw_line_strip(const void*, int count) override { Lines->push_back("draw_line_strip " + std::to_string(count)); }
	void fill_style_disable(int side) override { Lines->push_back("fill_style_disable " + std::to_string(side)); }
	void fill_style_color(int side, const vecta::rgba&) override { Lines->push_back("fill_style_color " + std::to_string(side)); }
	void fill_style_bitmap(int side, vecta::bitmap_info*, const vecta::matrix&, bitmap_wrap_mode wrap) override
	{
		Lines->push_back("fill_style_bitmap " + std::to_string(side) + " " + std::to_string(wrap));
	}
	void line_style_disable() override { Lines->push_back("line_style_disable"); }
	void line_style_color(vecta::rgba) override { Lines->push_back("line_style_color"); }
	void line_style_width(float width) override { Lines->push_back("line_style_width " + std::to_string(width)); }
	void flush() override { Lines->push_back("flush"); }
	void set_render_cache(vecta::render_cache* cache) override
	{
		Lines->push_back(cache ? "set_render_cache" : "set_render_cache null");
	}
	void draw(vecta::render_cache*) override { Lines->push_back("draw_cache"); }

	//! The bitmaps in the order they were made.
	RecordingBitmap* bitmap(int index) const { return Bitmaps.at(static_cast<std::size_t>(index)).get_ptr(); }
	int bitmapCount() const { return static_cast<int>(Bitmaps.size()); }
	//! The index of a bitmap made here; -1 for any other.
	int indexOf(const vecta::bitmap_info* bi) const
	{
		for (std::size_t i = 0; i < Bitmaps.size(); ++i)
			if (Bitmaps[i].get_ptr() == bi)
				return static_cast<int>(i);
		return -1;
	}

	//! What get_orientation answers; the last context set.
	int Orientation = 0;
	vecta::player_context* Context = nullptr;
	std::vector<std::string> OwnLines;
	//! Where the lines go: the handler's own list unless a test points it at a shared one.
	std::vector<std::string>* Lines = &OwnLines;

private:
	RecordingBitmap* made(const char* kind, int width, int height, int bytesPerPixel)
	{
		RecordingBitmap* b = new (swf::MEMHINT_NONE) RecordingBitmap(Lines, kind, width, height, bytesPerPixel);
		Bitmaps.push_back(vecta::smart_ptr<RecordingBitmap>(b));
		Lines->push_back(std::string("create_bitmap_info_") + kind + " " + std::to_string(width) + "x" + std::to_string(height));
		return b;
	}
	RecordingBitmap* fromImage(const char* kind, vecta::image_base* image, int bytesPerPixel)
	{
		const int width = image ? image->m_width : 0;
		const int height = image ? image->m_height : 0;
		RecordingBitmap* b = made(kind, width, height, bytesPerPixel);
		for (int y = 0; y < height; ++y)
		{
			const std::uint8_t* row = vecta::scanline(image, y);
			b->Bytes.insert(b->Bytes.end(), row, row + static_cast<std::size_t>(width) * bytesPerPixel);
		}
		return b;
	}

	vecta::render_handler* Previous;
	std::vector<vecta::smart_ptr<RecordingBitmap>> Bitmaps;
};

} // namespace vecta_test

#endif

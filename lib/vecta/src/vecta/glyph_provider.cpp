/*
 * Resolves a name and style to a FreeType face, then a code and pixel size to a measured glyph,
 * remembering both results in tables. With a texture cache a glyph is only measured here, and the
 * shared cache texture is returned for it; its region is asked for when the text is drawn. Without
 * one the glyph is rendered at once into a bitmap of its own. FreeType's glyph slot is shared by
 * the whole face, so its metrics are read before another character is loaded.
 */
#include "vecta/glyph_provider.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "vecta/font_file_path.h"
#include "vecta/glyph_texture_cache.h"
#include "vecta/image.h"
#include "vecta/log.h"
#include "vecta/qs_file.h"
#include "vecta/render_handler.h"

namespace vecta
{

namespace
{
// Gives 16 for 11, and 1 for anything up to 1. The cap at 2^30 keeps the shift from overflowing an
// int.
int powerOfTwoAtLeast(int v)
{
	int p = 1;
	while (p < v && p < (1 << 30))
		p <<= 1;
	return p;
}

// The whole file through the player's opener; false when it does not open or is empty.
bool readWholeFile(const qs_string& path, std::vector<std::uint8_t>* out)
{
	qs_file file(path.c_str(), "rb");
	if (file.get_error())
		return false;
	file.go_to_end();
	const int size = file.get_position();
	file.set_position(0);
	if (size <= 0)
		return false;
	// A short read counts as failure, so a truncated buffer never reaches FreeType.
	out->resize(static_cast<std::size_t>(size));
	return file.read_bytes(out->data(), size) == size;
}

// A bitmap of the glyph's own: the rendered rows in a power-of-two alpha image.
bitmap_info* makeOwnBitmap(const FT_Bitmap& bm, float* u, float* v)
{
	render_handler* handler = s_render_handler;
	// A negative pitch means rows stored bottom up, which the copy below does not handle, so no
	// bitmap is made.
	if (!handler || bm.pitch < 0)
		return nullptr;
	// The minimum of 4 by 1 gives a glyph without pixels, such as a space, a blank bitmap instead
	// of null. Its u and v are 0, and it still counts as found and keeps its advance.
	const int width = powerOfTwoAtLeast(bm.pitch > 4 ? bm.pitch : 4);
	const int height = powerOfTwoAtLeast(static_cast<int>(bm.rows) > 1 ? static_cast<int>(bm.rows) : 1);
	std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
	for (unsigned row = 0; row < bm.rows; ++row)
		std::memcpy(&pixels[static_cast<std::size_t>(row) * width], bm.buffer + static_cast<std::size_t>(row) * bm.pitch,
			bm.width);
	*u = static_cast<float>(bm.width) / width;
	*v = static_cast<float>(bm.rows) / height;
	return handler->create_bitmap_info_alpha(width, height, pixels.data());
}
} // namespace

glyph_provider::glyph_provider(int cacheWidth, int cacheHeight, bool loadInMemory, float scale)
	: m_scale(scale), m_load_in_memory(loadInMemory)
{
	FT_Library library = nullptr;
	const FT_Error error = FT_Init_FreeType(&library);
	if (error)
	{
		// The game goes on without device fonts: texts draw nothing.
		log_error("can't init FreeType!  error = %d\n", error);
		library = nullptr;
	}
	m_library = library;
	if (cacheWidth >= 1 && cacheHeight >= 1)
		m_texture_cache = new glyph_texture_cache(this, cacheWidth, cacheHeight);
}

glyph_provider::~glyph_provider()
{
	// FT_Done_FreeType destroys the faces still open in the library, so the table lets go of its
	// faces before that call.
	m_faces.clear();
	if (m_texture_cache)
	{
		m_texture_cache->reset();
		delete m_texture_cache;
		m_texture_cache = nullptr;
	}
	if (m_library)
	{
		const FT_Error error = FT_Done_FreeType(m_library);
		if (error)
			std::fprintf(stderr, "can't close FreeType!  error = %d\n", error);
	}
}

face_entity* glyph_provider::get_face_entity(const qs_string& name, bool bold, bool italic)
{
	const qs_string key = make_style_key(name, bold, italic);
	smart_ptr<face_entity> known;
	// A hit may hold null: that is a font already known to fail, and it is neither looked up nor
	// logged again until clear_faces.
	if (m_faces.get(key, &known))
		return known.get_ptr();
	qs_string path;
	if (!get_fontfile(name.c_str(), path, bold, italic))
	{
		log_error("can't find font file '%s'\n", name.c_str());
		m_faces.set(key, smart_ptr<face_entity>());
		return nullptr;
	}
	// Styles that the host maps to one file share one face and its glyph table, so the file is
	// opened once. Failed entries are null and are skipped.
	for (auto it = m_faces.begin(); it != m_faces.end(); ++it)
	{
		if (it->second && it->second->m_filename == path)
		{
			smart_ptr<face_entity> shared = it->second;
			m_faces.set(key, shared);
			return shared.get_ptr();
		}
	}
	smart_ptr<face_entity> opened = openFace(path);
	// A file that fails is remembered too, so it is not read again for every glyph.
	m_faces.set(key, opened);
	return opened.get_ptr();
}

face_entity* glyph_provider::openFace(const qs_string& path)
{
	if (!m_library)
		return nullptr;
	std::vector<std::uint8_t> buffer;
	FT_Face face = nullptr;
	bool ok;
	if (m_load_in_memory)
		ok = readWholeFile(path, &buffer) &&
			 FT_New_Memory_Face(m_library, buffer.data(), static_cast<FT_Long>(buffer.size()), 0, &face) == 0;
	else
		ok = FT_New_Face(m_library, path.c_str(), 0, &face) == 0;
	if (!ok || !face)
	{
		log_error("some error opening font '%s'\n", path.c_str());
		return nullptr;
	}
	// FT_New_Memory_Face does not copy the data, so the bytes must live as long as the face.
	// Moving the vector hands its storage to the entity without changing the address FreeType
	// holds; a copy would leave the face pointing at freed memory.
	return new (swf::MEMHINT_NONE) face_entity(path, std::move(buffer), face);
}

bitmap_info* glyph_provider::get_char_image(unsigned short code, const qs_string& name, bool bold, bool italic,
	int pixelSize, rect* bounds, float* advance)
{
	face_entity* entity = get_face_entity(name, bold, italic);
	if (!entity || pixelSize <= 0)
		return nullptr;
	const std::uint64_t glyphKey = glyph_entity::make_key(code, pixelSize);
	smart_ptr<glyph_entity> ge;
	if (!entity->m_glyphs.get(glyphKey, &ge))
	{
		FT_Face face = entity->m_face;
		// The glyph is measured at the scaled size, but its key and advance use the requested
		// pixelSize.
		const int size = static_cast<int>(pixelSize * m_scale);
		if (size <= 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0)
			return nullptr;
		ge = new (swf::MEMHINT_NONE) glyph_entity();
		float u = 0.0f;
		float v = 0.0f;
		if (m_texture_cache)
		{
			// Loading without rendering is enough for the metrics. A failure returns before the
			// glyph is stored, so the next call tries again.
			if (FT_Load_Char(face, code, FT_LOAD_DEFAULT) != 0)
				return nullptr;
			const FT_Glyph_Metrics& m = face->glyph->metrics;
			// FreeType metrics are in 64ths of a pixel: a width of 640 is 10 pixels and asks for
			// 11. The call below may change w and h, so u and v are taken from the sizes it
			// leaves.
			int w = static_cast<int>(m.width / 64) + 1;
			int h = static_cast<int>(m.height / 64) + 1;
			texture_cache::get_region_size_requirement(w, h);
			u = static_cast<float>(m.width / 64) / w;
			v = static_cast<float>(m.height / 64) / h;
		}
		else
		{
			if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0)
				return nullptr;
			ge->m_bitmap = makeOwnBitmap(face->glyph->bitmap, &u, &v);
			if (!ge->m_bitmap)
				return nullptr;
		}
		const FT_Glyph_Metrics& m = face->glyph->metrics;
		ge->m_bounds.m_x_max = u;
		ge->m_bounds.m_y_max = v;
		// The bearing is turned into a fraction of the region, with x negated. Width 640, bearing
		// 64 and u = 0.625 give -0.0625. An empty glyph has width or height 0, and the test avoids
		// dividing by it.
		ge->m_bounds.m_x_min = m.width ? -u * (static_cast<float>(m.horiBearingX) / m.width) : 0.0f;
		ge->m_bounds.m_y_min = m.height ? v * (static_cast<float>(m.horiBearingY) / m.height) : 0.0f;
		// 64ths of a pixel become 1024ths of an em, hence the factor 1024 / 64 = 16. At scale 1,
		// an advance of 640 at pixel size 20 gives 512, half an em.
		ge->m_advance = static_cast<float>(m.horiAdvance) * 16.0f / pixelSize;
		entity->m_glyphs.set(glyphKey, ge);
	}
	if (bounds)
		*bounds = ge->m_bounds;
	if (advance)
		*advance = ge->m_advance;
	return m_texture_cache ? m_texture_cache->get_bitmap() : ge->m_bitmap.get_ptr();
}

} // namespace vecta

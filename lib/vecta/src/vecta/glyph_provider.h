#ifndef VECTA_GLYPH_PROVIDER_H
#define VECTA_GLYPH_PROVIDER_H

//! Device fonts through FreeType: turns a font name and style into a face (through the host's
//! font-path hook), and a code at a pixel size into glyph metrics, rendered into the provider's
//! glyph texture cache on demand (or into a bitmap of the glyph's own without a cache). A
//! FreeType start-up failure is logged and the provider answers no glyphs.

#include "vecta/face_entity.h"
#include "vecta/hash.h"
#include "vecta/hash_functors.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"
#include "vecta/smart_ptr.h"

struct FT_LibraryRec_;

namespace vecta
{

class bitmap_info;
class glyph_texture_cache;

class glyph_provider
{
public:
	//! Starts FreeType; a cache of that size (1 byte per texel) when both sizes are at least 1.
	glyph_provider(int cacheWidth, int cacheHeight, bool loadInMemory, float scale);
	//! Empties the face table, frees the cache and stops FreeType.
	virtual ~glyph_provider();
	glyph_provider(const glyph_provider&) = delete;
	glyph_provider& operator=(const glyph_provider&) = delete;

	//! The face of the style key; null (remembered, logged once) when the host names no file or
	//! the file does not open or parse.
	face_entity* get_face_entity(const qs_string& name, bool bold, bool italic);
	//! The cache texture (or the glyph's own bitmap without a cache) with bounds and advance;
	//! null when the font or glyph is missing.
	bitmap_info* get_char_image(unsigned short code, const qs_string& name, bool bold, bool italic, int pixelSize,
		rect* bounds, float* advance);

	//! Forgets every face (ClearFonts); the cache is reset by its owner's caller.
	void clear_faces() { m_faces.clear(); }
	glyph_texture_cache* get_texture_cache() const { return m_texture_cache; }
	//! False when FreeType did not start.
	bool is_ready() const { return m_library != nullptr; }
	FT_LibraryRec_* get_library() const { return m_library; }
	int get_face_count() const { return m_faces.size(); }

	float m_scale;
	//! Read when a face is opened, after the host hook answered, so the host may switch it per font.
	bool m_load_in_memory;

private:
	face_entity* openFace(const qs_string& path);

	FT_LibraryRec_* m_library = nullptr;
	hash<qs_string, smart_ptr<face_entity>, string_hash_functor> m_faces;
	glyph_texture_cache* m_texture_cache = nullptr;
};

} // namespace vecta

#endif

/*
 * Keeps an open FreeType face together with the bytes it may read from.
 */
#include "vecta/face_entity.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vecta
{

face_entity::face_entity(const qs_string& path, std::vector<std::uint8_t>&& buffer, FT_FaceRec_* face)
	: m_filename(path), m_buffer(std::move(buffer)), m_face(face)
{
}

face_entity::~face_entity()
{
	// Glyphs go first, then the face; m_buffer is destroyed after this body, so the face never
	// outlives its bytes.
	m_glyphs.clear();
	if (m_face)
		FT_Done_Face(m_face);
}

} // namespace vecta

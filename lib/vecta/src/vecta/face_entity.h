#ifndef VECTA_FACE_ENTITY_H
#define VECTA_FACE_ENTITY_H

//! One open TrueType face: its file, the file's bytes when loaded into memory, and the glyphs
//! measured so far.

#include <cstdint>
#include <vector>

#include "vecta/glyph_entity.h"
#include "vecta/hash.h"
#include "vecta/qs_string.h"
#include "vecta/ref_counted.h"
#include "vecta/smart_ptr.h"

struct FT_FaceRec_;

namespace vecta
{

class face_entity : public ref_counted
{
public:
	//! Takes the face (and the bytes it reads from, empty when FreeType opened the path).
	face_entity(const qs_string& path, std::vector<std::uint8_t>&& buffer, FT_FaceRec_* face);
	//! Closes the face.
	~face_entity() override;
	face_entity(const face_entity&) = delete;
	face_entity& operator=(const face_entity&) = delete;

	qs_string m_filename;
	std::vector<std::uint8_t> m_buffer;
	FT_FaceRec_* m_face;
	hash<std::uint64_t, smart_ptr<glyph_entity>> m_glyphs;
};

} // namespace vecta

#endif

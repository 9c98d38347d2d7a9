#ifndef LUMORA_GUI_CGUITTFACE_H
#define LUMORA_GUI_CGUITTFACE_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace io
{
class IReadFile;
}
namespace gui
{
class CGUITTLibrary;

//! One loaded TrueType face (face index 0), shared by the fonts of different pixel sizes made
//! from one file. A face loaded from memory holds the file, whose bytes FreeType reads for the
//! face's life.
class CGUITTFace : public IObject
{
public:
	//! Takes a reference on the shared FreeType library (made on first use).
	CGUITTFace();
	//! Ends the face, then gives the file and the library back.
	~CGUITTFace() override;

	//! FT_New_Face on the path; false (with a log line) when FreeType refuses it.
	bool load(const char* filename);
	//! FT_New_Memory_Face over the file's bytes; false (with a log line) for a file not held in
	//! memory or bytes FreeType refuses.
	bool load(io::IReadFile* file);

	FT_Face getFace() const { return Face; }
	//! The face's glyph count, 0 before a load.
	long getGlyphCount() const { return Face != nullptr ? Face->num_glyphs : 0; }

private:
	CGUITTLibrary* Library = nullptr; // counted
	io::IReadFile* File = nullptr;    // counted: the bytes of a memory face
	FT_Face Face = nullptr;
};

} // namespace gui
} // namespace lumora

#endif

/*
 * Ties a FreeType face to what it depends on, the shared library and, for a memory face, the
 * file's bytes, and loads at most one face per object.
 */
#include "lumora/gui/CGUITTFace.h"

#include "lumora/gui/CGUITTLibrary.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace gui
{
CGUITTFace::CGUITTFace() : Library(CGUITTLibrary::acquire()) {}

CGUITTFace::~CGUITTFace()
{
	// The face goes first, since it still uses the file's bytes and the library.
	if (Face != nullptr)
		FT_Done_Face(Face);
	dropAndClear(File);
	if (Library != nullptr)
		Library->release();
}

bool CGUITTFace::load(const char* filename)
{
	// A second load is refused without a log line and leaves the present face alone.
	if (Library == nullptr || Face != nullptr || filename == nullptr)
		return false;
	if (FT_New_Face(Library->getLibrary(), filename, 0, &Face) != 0)
	{
		Face = nullptr;
		os::Printer::log("FreeType could not load the font file", filename, ELL_ERROR);
		return false;
	}
	return true;
}

bool CGUITTFace::load(io::IReadFile* file)
{
	if (Library == nullptr || Face != nullptr || file == nullptr)
		return false;
	int pos = 0;
	const void* bytes = file->isInMemory() ? file->getAddress(&pos) : nullptr;
	if (bytes == nullptr || file->getSize() <= 0)
	{
		os::Printer::log("A TrueType face reads only files held in memory", file->getFileName(), ELL_ERROR);
		return false;
	}
	if (FT_New_Memory_Face(Library->getLibrary(), static_cast<const FT_Byte*>(bytes), file->getSize(), 0, &Face) != 0)
	{
		// Null again, so the object can try another load and the destructor has nothing to end.
		Face = nullptr;
		os::Printer::log("FreeType could not load the font file", file->getFileName(), ELL_ERROR);
		return false;
	}
	// Held only after success; a refused file keeps its reference count.
	file->grab();
	File = file;
	return true;
}

} // namespace gui
} // namespace lumora

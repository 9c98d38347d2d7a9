#ifndef LUMORA_GUI_CGUITTLIBRARY_H
#define LUMORA_GUI_CGUITTLIBRARY_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include "lumora/core/IObject.h"

namespace lumora
{
namespace gui
{
//! The FreeType library instance shared by every TrueType face: one exists while any face
//! holds it, each face holding one reference.
class CGUITTLibrary : public IObject
{
public:
	//! The shared library with a new reference for the caller, made on first use; null when
	//! FreeType cannot be initialized.
	static CGUITTLibrary* acquire();
	//! Gives a reference back; the last one ends the library and clears the shared instance.
	void release();

	FT_Library getLibrary() const { return Library; }

	//! The instance the faces share, or null.
	static CGUITTLibrary* SharedLibrary;

private:
	CGUITTLibrary();
	~CGUITTLibrary() override;

	FT_Library Library = nullptr;
	bool Initialized = false;
};

} // namespace gui
} // namespace lumora

#endif

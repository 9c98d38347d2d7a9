/*
 * Counts the users of one FreeType instance, which acquire creates on demand and release forgets
 * with the last reference.
 */
#include "lumora/gui/CGUITTLibrary.h"

#include "lumora/os/Printer.h"

namespace lumora
{
namespace gui
{
CGUITTLibrary* CGUITTLibrary::SharedLibrary = nullptr;

CGUITTLibrary::CGUITTLibrary() { Initialized = FT_Init_FreeType(&Library) == 0; }

CGUITTLibrary::~CGUITTLibrary()
{
	if (Initialized)
		FT_Done_FreeType(Library);
}

CGUITTLibrary* CGUITTLibrary::acquire()
{
	if (SharedLibrary != nullptr)
	{
		SharedLibrary->grab();
		return SharedLibrary;
	}
	CGUITTLibrary* library = new CGUITTLibrary();
	if (!library->Initialized)
	{
		os::Printer::log("FreeType could not be initialized: TrueType faces cannot load", ELL_ERROR);
		library->drop();
		return nullptr;
	}
	SharedLibrary = library;
	return library;
}

// The count is read before drop, which may destroy this object; clearing the pointer lets a later
// acquire start anew.
void CGUITTLibrary::release()
{
	if (getReferenceCount() == 1 && SharedLibrary == this)
		SharedLibrary = nullptr;
	drop();
}

} // namespace gui
} // namespace lumora

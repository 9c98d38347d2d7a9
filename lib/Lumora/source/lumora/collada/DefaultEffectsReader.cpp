/*
 * Opens an effects file through a database that lives only for this call and fills one renderer
 * slot for each effect name. Slots of names that fail are left untouched, as are all slots on an
 * early return, so the caller must pass them in as null to see a failure as null.
 */
#include "lumora/collada/DefaultEffectsReader.h"

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterialRenderer.h"

namespace lumora
{
namespace collada
{

void readEffectsOfFile(video::IVideoDriver* driver, const char* fileName, const char* const* effectNames,
					   std::size_t count, boost::intrusive_ptr<video::CMaterialRenderer>* renderers)
{
	if (driver == nullptr || fileName == nullptr || effectNames == nullptr || renderers == nullptr)
		return;
	if (CResFileManager::Inst == nullptr)
	{
		os::Printer::log("No resource-file manager to read the effects file", fileName, ELL_ERROR);
		return;
	}
	CColladaDatabase database(fileName, &CColladaDatabase::DefaultFactory);
	if (database.getRoot() == nullptr)
	{
		// The report call covers a file that is not there; the general line is for one that exists
		// but gives no root.
		if (!io::CMissingDataFile::report(fileName, "built-in effects", "no built-in material types"))
			os::Printer::log("Could not read the effects file; no built-in material types", fileName, ELL_ERROR);
		return;
	}
	for (std::size_t i = 0; i < count; ++i)
	{
		// The database answers the pink wireframe for a missing effect: the type stays unbuilt.
		if (effectNames[i] == nullptr || database.getEffect(effectNames[i]) == nullptr)
		{
			os::Printer::logf(ELL_ERROR, "Effect \"%s\" not found in %s", effectNames[i] != nullptr ? effectNames[i] : "",
							  fileName);
			// A missing name costs only its own slot, and the others stay matched by index.
			continue;
		}
		renderers[i] = database.constructEffect(driver, effectNames[i], nullptr);
	}
}

} // namespace collada
} // namespace lumora

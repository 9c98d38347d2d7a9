/*
 * Switches one faction's active flag in the table shared by the whole process; an index out of
 * range returns false.
 */
#include "Game/Characters/FactionsManager.h"

#include "lumora/os/Printer.h"

bool FactionsManager::setFactionActive(int faction, bool active)
{
	if (faction < 0 || faction >= kFactionCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "factions: faction %d is not 0 to %d; nothing switched", faction,
								  kFactionCount - 1);
		return false;
	}
	factionActive[faction] = active ? 1 : 0;
	return true;
}

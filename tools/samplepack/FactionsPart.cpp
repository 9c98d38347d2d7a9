// The factions area: the relation table of the town's factions.
#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/FactionsWriter.h"

namespace
{
// Turns two hostile pairs, gang with player and gang with police, into the relation table and
// packs it as one file.
constexpr const char* kFactionsPartName = "factions";
namespace st = sample_town;
} // namespace

bool addFactionsPart(SPackParts& parts)
{
	// Player and police have no row here, so the writer settles their relation.
	const std::vector<std::int32_t> table = factions_writer::symmetricTable({
		{st::kFactionGang, st::kFactionPlayer, st::kFactionHostile},
		{st::kFactionGang, st::kFactionPolice, st::kFactionHostile},
	});
	return parts.Pack.addPackFile(st::kFactionsFile, factions_writer::file(table), kFactionsPartName);
}

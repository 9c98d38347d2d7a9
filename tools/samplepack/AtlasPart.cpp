/*
 * Adds both atlas pages to the pack, trying the night page even if the first fails.
 */
#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "TownAtlas.h"

bool addAtlasPart(SPackParts& parts)
{
	bool ok = parts.Pack.addPackFile(sample_town::kAtlasPage, town_atlas::page(false), "atlas");
	ok = parts.Pack.addPackFile(sample_town::kNightAtlasPage, town_atlas::page(true), "atlas") && ok;
	return ok;
}

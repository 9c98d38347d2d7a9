// The city area: the navigation mesh of the town and its batch container.
#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "TownCityBatch.h"
#include "TownCityScene.h"
#include "TownNavMesh.h"
#include <cstdio>

// Builds the town's navigation mesh and its batch container; a refused mesh ends the part before
// anything is added to the pack.
bool addCityPart(SPackParts& parts)
{
	const NavMeshWriter mesh = townNavMesh();
	std::string bytes = mesh.bytes();
	if (bytes.empty())
	{
		std::fprintf(stderr, "samplepack: the town's navigation mesh was refused: %s\n", mesh.error().c_str());
		return false;
	}
	bool ok = parts.Pack.addPackFile(sample_town::kNavMeshFile, std::move(bytes), "city");
	SCityBatch batch;
	if (!compileCityBatch(town_scene::cityScene(), batch))
		return false;
	// The add stands before && ok, so the batch is handed over even if the mesh's add failed.
	return parts.Pack.addPackFile(sample_town::kCityBatchFile, std::move(batch.Bytes), "city") && ok;
}

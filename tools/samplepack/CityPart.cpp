// The city area: the navigation mesh of the town.
#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "TownNavMesh.h"
#include <cstdio>

bool addCityPart(SPackParts& parts)
{
	const NavMeshWriter mesh = townNavMesh();
	std::string bytes = mesh.bytes();
	if (bytes.empty())
	{
		std::fprintf(stderr, "samplepack: the town's navigation mesh was refused: %s\n", mesh.error().c_str());
		return false;
	}
	return parts.Pack.addPackFile(sample_town::kNavMeshFile, std::move(bytes), "city");
}

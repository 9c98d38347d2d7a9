// Writes the seeds of fuzz_missions: mission lists of the tests' writer, one of the sample town's
// two missions, one with a chapter outside the masks, one cut inside its second record.
// Usage: missions_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "game/scripts/support/MissionListFile.h"

int main(int argc, char** argv)
{
	const std::string town = missionlist::bytes({{500, 1, 1, 1}, {1000, 1, 2, 1}});
	SeedFileList seeds;
	seeds.emplace_back("town.gmap", town);
	seeds.emplace_back("chapter_9.gmap", missionlist::bytes({{100, 9, 1, 1}, {100, 0, 7, 6}}));
	seeds.emplace_back("cut.gmap", town.substr(0, town.size() - 7));
	seeds.emplace_back("empty.gmap", missionlist::bytes({}));
	return writeSeedFiles(argc, argv, "missions_seeds", seeds);
}

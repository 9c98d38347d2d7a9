// Writes the seeds of fuzz_city_parts: the pack's list and one with an empty name, as the level's
// writer makes them. Usage: city_parts_seeds FOLDER
#include "SeedFiles.h"
#include "fixtures/LevelDataWriter.h"

int main(int argc, char** argv)
{
	const SeedFileList seeds = {
		{"pack.array", level_data::cityParts({"./layer_town.bin", "./layer_harbour.bin"})},
		{"empty-name.array", level_data::cityParts({"./a.bin", "", "./b.bin"})},
	};
	return writeSeedFiles(argc, argv, "city_parts_seeds", seeds);
}

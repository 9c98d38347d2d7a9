// Writes the seeds of fuzz_layer_record: the pack's town record and one with every name set, as
// the level's writer makes them. Usage: layer_record_seeds FOLDER
#include "SeedFiles.h"
#include "fixtures/LevelDataWriter.h"

int main(int argc, char** argv)
{
	level_data::SLayerRecord town;
	town.Mask = 1;
	town.ObjectFile = "./objects_town.bin";
	level_data::SLayerRecord named;
	named.Mask = 2;
	named.ObjectFile = "./objects_harbour.bin";
	named.Name2 = "harbour";
	named.Name3 = "quay";
	named.Value = 7;
	named.Name4 = "last";
	const SeedFileList seeds = {
		{"town.bin", level_data::layerRecord(town)},
		{"named.bin", level_data::layerRecord(named)},
	};
	return writeSeedFiles(argc, argv, "layer_record_seeds", seeds);
}

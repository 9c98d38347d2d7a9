// Writes the seeds of fuzz_save_game: the sample save whole, cut at a few places, and saves with
// out-of-range indices and text lengths. Usage: save_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/SaveFileWriter.h"

int main(int argc, char** argv)
{
	const SaveFileWriter whole = SaveFileWriter::missionOneDone();
	SeedFileList seeds = {{"whole.sav", whole.bytes()}, {"cut-124.sav", whole.cut(124)}, {"cut-5.sav", whole.cut(5)}};
	SaveFileWriter odd;
	odd.version()
		.indexed("MMSK", 8, 1)
		.indexed("MINT", 18, 1)
		.indexed("RUSC", 100000, 0)
		.indexed("STAT", -1, 5)
		.ammo(11, 5)
		.weapon(16, 1, 1, 0)
		.text("USHP", "abc", 0x7FFFFFFF)
		.vec3("PPOS", 1e30f, -1e30f, 0.0f)
		.end();
	seeds.emplace_back("odd.sav", odd.bytes());
	return writeSeedFiles(argc, argv, "save_seeds", seeds);
}

// Writes the seeds of fuzz_save_game: the sample save whole, cut at each kind of place a save can
// end, and saves with out-of-range indices, text lengths, unknown tags and fields out of order.
// Usage: save_seeds FOLDER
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
	// The places a save can end: in a header, between fields, after the version alone; a field
	// cut short, an unknown tag, a negative text length, and the fields out of their order.
	seeds.emplace_back("header-only.sav", whole.cut(5));
	seeds.emplace_back("version-only.sav", whole.cut(whole.fieldStart(1)));
	seeds.emplace_back("between-fields.sav", whole.cut(whole.fieldStart(6)));
	seeds.emplace_back("cut-field.sav", whole.cut(whole.fieldStart(3) + 10));
	SaveFileWriter unknown;
	unknown.version().intField("CASH", 50).intField("ZZZZ", 1).intField("CASH", 60).end();
	seeds.emplace_back("unknown-tag.sav", unknown.bytes());
	SaveFileWriter negative;
	negative.version().intField("CASH", 50).text("USHP", "abc", -4).end();
	seeds.emplace_back("negative-text.sav", negative.bytes());
	SaveFileWriter shuffled;
	shuffled.intField("TWEP", 1).indexed("STAT", 0, 2).version(7).intField("CASH", 9).end().raw("tail");
	seeds.emplace_back("shuffled.sav", shuffled.bytes());
	return writeSeedFiles(argc, argv, "save_seeds", seeds);
}

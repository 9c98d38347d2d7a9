// Writes the seeds of fuzz_script_manager_tables: a first byte choosing the file (1 unlocked,
// 2 chapter start-up, 3 dialogue sounds), then the table as the sample pack writes it.
// Usage: script_manager_tables_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/RecordWriter.h"

namespace
{
std::string table(char which, std::initializer_list<int> values)
{
	RecordWriter out;
	for (int v : values)
		out.writeInt32(v);
	return std::string(1, which) + out.bytes();
}
} // namespace

int main(int argc, char** argv)
{
	SeedFileList seeds;
	seeds.emplace_back("unlocked.bin", table(1, {1, 1}));
	seeds.emplace_back("unlocked_outside.bin", table(1, {3, 0, 5, -1}));
	seeds.emplace_back("chapters.bin", table(2, {1, 1}));
	seeds.emplace_back("dialogue_empty.bin", table(3, {0, 0}));
	seeds.emplace_back("dialogue_pairs.bin", table(3, {2, 20481, 20482, 2, 40, 41}));
	return writeSeedFiles(argc, argv, "script_manager_tables_seeds", seeds);
}

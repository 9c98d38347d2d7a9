// Writes the seeds of fuzz_text_table: text tables of the text tests' kinds, whole and cut.
// Usage: text_table_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/TextTableWriter.h"

int main(int argc, char** argv)
{
	TextTableWriter table;
	table.add("Vous êtes prêt ?");
	table.add("ÉTAPE");
	table.add("\\0word\\1 and \\\\ and \\x and a|bar");
	table.set(6, "after gaps ; ! ?");
	std::string longText;
	while (longText.size() < 1100)
		longText += "é";
	TextTableWriter big;
	big.add(longText);
	const std::string whole = table.bytes();
	SeedFileList seeds = {
		{"whole.bin", whole},
		{"cut.bin", whole.substr(0, whole.size() - 3)},
		{"count-past.bin", table.bytesWithCount(40)},
		{"long.bin", big.bytes()},
		{"empty-count.bin", std::string(2, '\0')},
	};
	return writeSeedFiles(argc, argv, "text_table_seeds", seeds);
}

// Writes the seeds of fuzz_highlights: highlight tables of the table's writer, whole, cut short and
// with more icons than models. Usage: highlights_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/HighlightsWriter.h"

int main(int argc, char** argv)
{
	const std::string two = highlights_writer::file({"./sfx_highlight_00.bdae", "./sfx_highlight_01.bdae"}, {60, 48});
	SeedFileList seeds;
	seeds.emplace_back("two.array", two);
	seeds.emplace_back("cut.array", two.substr(0, two.size() - 3));
	seeds.emplace_back("icons.array", highlights_writer::file({"a.bdae"}, {44, 50, 58, -1}));
	seeds.emplace_back("empty.array", highlights_writer::file({}, {}));
	return writeSeedFiles(argc, argv, "highlights_seeds", seeds);
}

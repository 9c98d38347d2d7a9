// Writes the seeds of fuzz_metro_path: metro files of the tests' writer, whole, cut short and with
// stations outside their path. Usage: metro_path_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/MetroPathWriter.h"

int main(int argc, char** argv)
{
	const std::string tram = metro_path_writer::file({{"Path_Tram", 20, {0, 1}, 0}});
	const std::string two = metro_path_writer::file({{"Path_Tram", 20, {0, 1}, 0}, {"Path_Loop", 60, {3, -1, 7}, 9}});
	SeedFileList seeds;
	seeds.emplace_back("tram.pyarray", tram);
	seeds.emplace_back("two.pyarray", two);
	seeds.emplace_back("cut.pyarray", two.substr(0, two.size() - 6));
	seeds.emplace_back("empty.pyarray", metro_path_writer::file({}));
	return writeSeedFiles(argc, argv, "metro_path_seeds", seeds);
}

// Writes the seeds of fuzz_props: props files of the tests' writer naming the target's own
// container "p.bdae" and a missing one, an empty file and one cut short. Usage: props_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/PropsWriter.h"

int main(int argc, char** argv)
{
	const std::string two = props_writer::propsFile(
		{{"Bip01_R_Hand-node", "./p.bdae", "p-node"}, {"Bip01_Head-node", "./missing.bdae", "cap-node"}});
	SeedFileList seeds;
	seeds.emplace_back("two.pyarray", two);
	seeds.emplace_back("empty_names.pyarray", props_writer::propsFile({{"", "./p.bdae", ""}}));
	seeds.emplace_back("none.pyarray", props_writer::propsFile({}));
	seeds.emplace_back("cut.pyarray", two.substr(0, two.size() - 4));
	return writeSeedFiles(argc, argv, "props_seeds", seeds);
}

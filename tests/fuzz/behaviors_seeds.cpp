// Writes the seeds of fuzz_behaviors: behaviour files of the tests' writer, with parents, both lists,
// conditions, a looping chain and one cut short. Usage: behaviors_seeds FOLDER
#include <string>
#include <vector>

#include "SeedFiles.h"
#include "fixtures/BehaviorWriter.h"

int main(int argc, char** argv)
{
	namespace bw = behavior_writer;
	std::vector<bw::SBehavior> town(4);
	town[0].Name = "Pedestrian";
	town[0].UpdateScript = 0;
	town[0].Transitions = {{1, bw::property(3), -1, 0}, {-1, {}, -1, 0}, {2, {1, 22, 24, 22, 25}, 4, 1}};
	town[1].Name = "Alarmed";
	town[1].Parent = 3;
	town[1].Interrupt = bw::property(2);
	town[2].Name = "Look";
	town[2].Enter = {0, 22, 26};
	town[3].Name = "Die";
	town[3].Enter = bw::property(5);
	std::vector<bw::SBehavior> loop(3);
	loop[0].Name = "A";
	loop[0].Parent = 1;
	loop[1].Name = "B";
	loop[1].Parent = 2;
	loop[2].Name = "C";
	loop[2].Parent = 0;
	loop[2].Transitions = {{0, {}, -1, 0}, {9, {}, -1, 0}};
	const std::string townFile = bw::file(town);
	SeedFileList seeds;
	seeds.emplace_back("town.bin", townFile);
	seeds.emplace_back("loop.bin", bw::file(loop));
	seeds.emplace_back("cut.bin", townFile.substr(0, townFile.size() - 7));
	seeds.emplace_back("empty.bin", bw::file({}));
	return writeSeedFiles(argc, argv, "behaviors_seeds", seeds);
}

// Writes the seeds of fuzz_achievements: achievement files of the tests' writer, with every
// comparison type, several conditions an achievement, indices past the tables and one cut short.
// Usage: achievements_seeds FOLDER
#include <string>

#include "SeedFiles.h"
#include "fixtures/AchievementsWriter.h"

int main(int argc, char** argv)
{
	AchievementsWriter town;
	town.Conditions = {{3, 45, 1}, {3, 45, 2}, {3, 14, 250}, {8, 47, 0x0F}, {6, 41, 0}, {1, 12, 3}, {2, 36, 0}, {5, 11, 9}};
	town.Achievements = {{0, {0}, 4201, 4200}, {0, {1, 5}, 4203, 4202}, {1, {2}, 4205, 4204}, {1, {3, 4}, 4207, 4206},
						 {2, {36, 6}, 1, 2}, {2, {7, -1, 99}, 3, 4}};
	town.addPlainStats(54);
	town.Stats[0] = {1, 2, 4210};
	town.Stats[8] = {1, 1, 4213};
	town.Stats[32] = {1, 3, 4219};
	AchievementsWriter stray;
	stray.Conditions = {{3, 99, 1}, {4, -3, 0}};
	stray.Achievements = {{0, {0, 1, 2}, 0, 0}};
	stray.addPlainStats(3);
	const std::string townFile = town.bytes();
	SeedFileList seeds;
	seeds.emplace_back("town.gmap", townFile);
	seeds.emplace_back("stray.gmap", stray.bytes());
	seeds.emplace_back("cut.gmap", townFile.substr(0, townFile.size() / 2 + 3));
	seeds.emplace_back("empty.gmap", AchievementsWriter().bytes());
	return writeSeedFiles(argc, argv, "achievements_seeds", seeds);
}

// Writes the seeds of fuzz_animation_descriptions and fuzz_animation_sets into the corpus folder
// given: small tables of the tests' writer, whole and cut inside their last record.
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/AnimationTableWriter.h"

namespace
{
bool writeFile(const std::string& path, const std::string& bytes)
{
	std::FILE* out = std::fopen(path.c_str(), "wb");
	if (out == nullptr)
		return false;
	const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
	return std::fclose(out) == 0 && whole;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: animation_table_seeds CORPUS\n");
		return 2;
	}
	namespace at = animation_tables;
	const std::string corpus = argv[1];
	const std::string descriptions =
		at::descriptionFile({{0, 0, true, 7, 0, 2}, {1, 5, false, 8, -1, 1}, {2, 0, true, 0, 1, 5}});
	at::SSet walking;
	walking.Entries = {{0, 0}, {3, 1}, {83, 2}, {170, 9}, {171, 4}};
	const std::string sets = at::setFile({walking, {}});
	bool ok = writeFile(corpus + "/descriptions", descriptions);
	ok = writeFile(corpus + "/descriptions_cut", descriptions.substr(0, descriptions.size() - 3)) && ok;
	ok = writeFile(corpus + "/sets", sets) && ok;
	ok = writeFile(corpus + "/sets_cut", sets.substr(0, sets.size() - 5)) && ok;
	return ok ? 0 : 1;
}

// The main of a program that writes a fuzz target's seeds into the folder it is given.
#ifndef KESTRANE_FUZZ_SEEDFILES_H
#define KESTRANE_FUZZ_SEEDFILES_H

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

//! (file name, bytes) of each seed.
using SeedFileList = std::vector<std::pair<std::string, std::string>>;

//! Writes every seed into the folder named by the one argument (made when missing): 0 when all
//! were written, 1 when one could not be, 2 for a wrong command line.
inline int writeSeedFiles(int argc, char** argv, const char* program, const SeedFileList& seeds)
{
	if (argc != 2)
	{
		std::fprintf(stderr, "usage: %s DIRECTORY\n", program);
		return 2;
	}
	const std::string directory = argv[1];
	std::error_code error;
	std::filesystem::create_directories(directory, error);
	for (const auto& [name, bytes] : seeds)
	{
		const std::string path = directory + "/" + name;
		std::FILE* file = std::fopen(path.c_str(), "wb");
		if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
		{
			std::fprintf(stderr, "%s: cannot write %s\n", program, path.c_str());
			if (file != nullptr)
				std::fclose(file);
			return 1;
		}
		std::fclose(file);
	}
	return 0;
}

#endif

// Any bytes as the resource table "./Res.array", loaded by the game's own loader from a data
// folder in a fresh temporary folder; then every entry is looked up by name and by prefix.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include <brix/Fs.h>

#include "Utils/Res/FileManager.h"

namespace
{

//! The data folder of the run: made once in a temporary folder, removed at exit.
struct DataFolder
{
	DataFolder()
	{
		// Memory-backed when there is such a folder: rewriting a file on disk every run is slow.
		const char* base = std::getenv("TMPDIR");
		if (!base || !*base)
			base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
		std::string pattern = std::string(base) + "/kestrane-fuzz-XXXXXX";
		std::vector<char> name(pattern.begin(), pattern.end());
		name.push_back('\0');
		if (!mkdtemp(name.data()))
			std::abort();
		dir = name.data();
		file = dir + "/Res.array";
		roots.SetDataDir((dir + "/").c_str());
	}
	~DataFolder()
	{
		std::remove(file.c_str());
		rmdir(dir.c_str());
	}

	bool write(const std::uint8_t* data, std::size_t size) const
	{
		std::FILE* out = std::fopen(file.c_str(), "wb");
		if (!out)
			return false;
		const bool whole = std::fwrite(data, 1, size, out) == size;
		return std::fclose(out) == 0 && whole;
	}

	std::string dir;
	std::string file;
	brix::Fs roots;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static DataFolder folder;
	if (size > (1u << 20) || !folder.write(data, size))
		return 0;

	FileManager table(FileManager::kFileName);
	const int count = table.getCount();
	std::vector<int> indexes(std::size_t(count) + 1);
	table.listPrefix("", indexes.data());
	for (int i = -1; i <= count; ++i)
	{
		const char* name = table.getName(i);
		table.getPath(i);
		table.getRecord(i);
		if (!name)
			continue;
		// An entry is found under its own name, at its own index or an earlier one of that name.
		const int found = table.findIndex(name);
		if (found < 0 || found > i)
			__builtin_trap();
		if (table.listPrefix(name, indexes.data()) > count)
			__builtin_trap();
	}
	return 0;
}

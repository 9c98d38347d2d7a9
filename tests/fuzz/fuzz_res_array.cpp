// Any bytes as the resource table "./Res.array", loaded by the game's own loader from a data
// folder in a fresh temporary folder; then every entry is looked up by name and by prefix.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzDataFolder.h"

#include "Utils/Res/FileManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("Res.array");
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

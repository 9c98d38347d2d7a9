// bdaedump: prints a binary collada container's header, block table, root tables and record tree,
// one "key value" line each, as the loader sees it once the container is relocated.
//   bdaedump [--driver TYPE] FILE
// A zip-wrapped container is unwrapped for the driver type (default 0, the null driver, which
// reads "little_endian_not_quantized.bdae"). Exit status 0 when the container loads, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lumora/collada/CResFileReader.h"
#include "lumora/collada/ContainerDump.h"
#include "lumora/collada/ContainerReadFile.h"
#include "lumora/io/IReadFile.h"
#include "resFile.h"

namespace
{
bool readWhole(const char* path, std::vector<char>& bytes)
{
	std::FILE* file = std::fopen(path, "rb");
	if (file == nullptr)
		return false;
	char chunk[65536];
	std::size_t got;
	while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
		bytes.insert(bytes.end(), chunk, chunk + got);
	const bool ok = std::ferror(file) == 0;
	std::fclose(file);
	return ok;
}

int usage()
{
	std::fprintf(stderr, "usage: bdaedump [--driver TYPE] FILE\n");
	return 2;
}
} // namespace

int main(int argc, char** argv)
{
	int driverType = 0;
	const char* path = nullptr;
	for (int i = 1; i < argc; ++i)
	{
		if (std::strcmp(argv[i], "--driver") == 0 && i + 1 < argc)
			driverType = std::atoi(argv[++i]);
		else if (path == nullptr)
			path = argv[i];
		else
			return usage();
	}
	if (path == nullptr)
		return usage();

	std::vector<char> bytes;
	if (!readWhole(path, bytes) || bytes.size() > 0x7FFFFFFF)
	{
		std::fprintf(stderr, "bdaedump: cannot read %s\n", path);
		return 1;
	}
	lumora::io::IReadFile* file =
		lumora::io::createMemoryReadFile(bytes.empty() ? nullptr : bytes.data(), static_cast<int>(bytes.size()), path, false);
	if (file == nullptr)
	{
		std::fprintf(stderr, "bdaedump: %s is empty\n", path);
		return 1;
	}
	boost::intrusive_ptr<lumora::io::IReadFile> member = lumora::collada::getContainerReadFile(file, driverType);
	file->drop();
	if (!member)
		return 1;
	lumora::res::File container(path);
	lumora::collada::CResFileReader reader(member.get());
	if (container.Init(&reader) != 0)
		return 1;
	std::fputs(lumora::collada::dumpContainer(container).c_str(), stdout);
	return 0;
}

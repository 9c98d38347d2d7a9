// Writes the sample data pack, a small town made entirely by the project's own writers, into a data
// folder: DATA/_packMac/ and the logo movie DATA/ologo.m4v (kept when already there). It never
// writes into an existing pack, and writes the same bytes on every run.
//
//   samplepack DATA     write the pack
//   samplepack --list   print every file it writes: NAME SIZE PART (names relative to DATA)
//   samplepack --stamp  print the stamp it writes into DATA/_packMac/samplepack.stamp
#include <cstdio>
#include <cstring>
#include <string>

#include "CPackCollector.h"
#include "CPackFolderWriter.h"
#include "PackParts.h"
#include "PackStamp.h"
#include "SampleTown.h"

namespace
{
int usage()
{
	std::fprintf(stderr, "usage: samplepack DATA | --list | --stamp\n");
	return 2;
}
} // namespace

int main(int argc, char** argv)
{
	bool list = false;
	bool stamp = false;
	std::string data;
	for (int i = 1; i < argc; ++i)
	{
		const char* arg = argv[i];
		if (std::strcmp(arg, "--list") == 0)
			list = true;
		else if (std::strcmp(arg, "--stamp") == 0)
			stamp = true;
		else if (arg[0] == '-' || !data.empty())
			return usage();
		else
			data = arg;
	}
	while (data.size() > 1 && data.back() == '/')
		data.pop_back();
	// Exactly one of: a data folder, --list, --stamp.
	if ((int)list + (int)stamp + (int)!data.empty() != 1)
		return usage();

	CPackCollector pack;
	if (!buildPack(pack))
		return 1;
	const std::string packStampText = packStamp(pack);
	if (!pack.addPackFile(sample_town::kStampFile, packStampText + "\n", "frame"))
		return 1;

	if (stamp)
	{
		std::printf("%s\n", packStampText.c_str());
		return 0;
	}
	if (list)
	{
		for (const CPackCollector::SFile& f : pack.files())
			std::printf("%s %zu %s\n", f.Name.c_str(), f.Bytes.size(), f.Part.c_str());
		return 0;
	}
	return CPackFolderWriter(data).write(pack);
}

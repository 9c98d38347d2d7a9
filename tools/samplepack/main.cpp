// Writes the sample data pack, a small town made entirely by the project's own writers, into a data
// folder: DATA/_packMac/ and the logo movie DATA/ologo.m4v (kept when already there). It never
// writes into an existing pack, and writes the same bytes on every run.
//
//   samplepack DATA     write the pack
//   samplepack --list   print every file it writes: NAME SIZE PART (names relative to DATA)
//   samplepack --stamp  print the stamp it writes into DATA/_packMac/samplepack.stamp
//   samplepack --city-scene FILE  write the unbaked city scene (a collada container) to FILE
#include <cstdio>
#include <cstring>
#include <string>

#include "CPackCollector.h"
#include "CPackFolderWriter.h"
#include "PackParts.h"
#include "PackStamp.h"
#include "SampleTown.h"
#include "TownCityCollada.h"
#include "TownCityScene.h"

namespace
{
int usage()
{
	std::fprintf(stderr, "usage: samplepack DATA | --list | --stamp | --city-scene FILE\n");
	return 2;
}

//! The unbaked city scene into file: written beside it, then renamed, so a failed write keeps
//! what was there.
int writeCityScene(const std::string& file)
{
	const std::string bytes = writeCityCollada(town_scene::cityScene());
	const std::string partial = file + ".writing";
	std::FILE* out = std::fopen(partial.c_str(), "wb");
	bool ok = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
	if (out != nullptr)
		ok = std::fclose(out) == 0 && ok;
	if (ok && std::rename(partial.c_str(), file.c_str()) == 0)
		return 0;
	std::fprintf(stderr, "samplepack: cannot write the city scene to %s\n", file.c_str());
	std::remove(partial.c_str());
	return 1;
}
} // namespace

int main(int argc, char** argv)
{
	bool list = false;
	bool stamp = false;
	std::string data;
	std::string cityScene;
	for (int i = 1; i < argc; ++i)
	{
		const char* arg = argv[i];
		if (std::strcmp(arg, "--city-scene") == 0)
		{
			if (i + 1 >= argc || argv[i + 1][0] == '\0' || !cityScene.empty())
				return usage();
			cityScene = argv[++i];
		}
		else if (std::strcmp(arg, "--list") == 0)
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
	// Exactly one of: a data folder, --list, --stamp, --city-scene.
	if ((int)list + (int)stamp + (int)!data.empty() + (int)!cityScene.empty() != 1)
		return usage();
	if (!cityScene.empty())
		return writeCityScene(cityScene);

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

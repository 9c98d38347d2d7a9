// bdaewrite: writes a binary collada container from a plain text description (see the README's
// "Container descriptions"), or the engine's built-in effect containers.
//
//   bdaewrite DESCRIPTION OUTPUT      the described container (zip-wrapped when it says "zip")
//   bdaewrite --default-effects FOLDER   "DefaultEffects.bdae" and its two GLSL programs
//   bdaewrite --shadow-volume FOLDER     "ShadowVolume.bdae"
//
// A description with a wrong field is refused with its line number and nothing is written.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "CDescriptionReader.h"
#include "ShadowVolumeCommand.h"
#include "fixtures/DefaultEffectsWriter.h"

namespace
{
int usage()
{
	std::fprintf(stderr, "usage: bdaewrite DESCRIPTION OUTPUT\n"
						 "       bdaewrite --default-effects FOLDER\n"
						 "       bdaewrite --shadow-volume FOLDER\n");
	return 2;
}

int writeDescribed(const char* descriptionPath, const char* outputPath)
{
	std::ifstream in(descriptionPath, std::ios::binary);
	if (!in)
	{
		std::fprintf(stderr, "bdaewrite: cannot read %s\n", descriptionPath);
		return 1;
	}
	const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
	CDescriptionReader reader;
	if (!reader.read(text))
	{
		std::fprintf(stderr, "%s: %s\n", descriptionPath, reader.error().c_str());
		return 1;
	}
	const std::string bytes = reader.file();
	std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
	if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
	{
		std::fprintf(stderr, "bdaewrite: cannot write %s\n", outputPath);
		return 1;
	}
	return 0;
}
} // namespace

int main(int argc, char** argv)
{
	if (argc != 3)
		return usage();
	if (std::strcmp(argv[1], "--default-effects") == 0)
	{
		if (default_effects::write(argv[2]))
			return 0;
		std::fprintf(stderr, "bdaewrite: cannot write the default effects into %s\n", argv[2]);
		return 1;
	}
	if (std::strcmp(argv[1], "--shadow-volume") == 0)
		return writeShadowVolume(argv[2]) ? 0 : 1;
	if (argv[1][0] == '-')
		return usage();
	return writeDescribed(argv[1], argv[2]);
}

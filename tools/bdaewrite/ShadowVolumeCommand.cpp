#include "ShadowVolumeCommand.h"

#include <cstdio>

// The shadow effect's records come with the shadow-volume node's writer; until that writer is in
// this build the command says so and writes nothing.
bool writeShadowVolume(const std::string& folder)
{
	std::fprintf(stderr, "bdaewrite: this build has no writer of ShadowVolume.bdae\n");
	return false;
}

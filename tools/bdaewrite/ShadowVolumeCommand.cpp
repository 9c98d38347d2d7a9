/*
 * Leaves the writing to the effect's own code and adds the error line, naming file and folder.
 */
#include "ShadowVolumeCommand.h"

#include <cstdio>

#include "fixtures/ContainerWriterShadow.h"

bool writeShadowVolume(const std::string& folder)
{
	if (shadow_volume_effect::write(folder))
		return true;
	std::fprintf(stderr, "bdaewrite: cannot write %s into %s\n", shadow_volume_effect::kFileName, folder.c_str());
	return false;
}

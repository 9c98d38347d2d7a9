// Writes the engine's built-in effects, "DefaultEffects.bdae", with the two GLSL program files its
// programmable passes name, and the shadow-volume effect, "ShadowVolume.bdae", into each folder given. The engine reads them from its working folder;
// the build runs this for the tests' and the game's folders.
//
//   defaulteffects <folder>...
#include <cstdio>

#include "fixtures/ContainerWriterShadow.h"
#include "fixtures/DefaultEffectsWriter.h"

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: %s <folder>...\n", argv[0]);
		return 2;
	}
	for (int i = 1; i < argc; ++i)
		if (!default_effects::write(argv[i]) || !shadow_volume_effect::write(argv[i]))
		{
			std::fprintf(stderr, "cannot write the default effects into %s\n", argv[i]);
			return 1;
		}
	return 0;
}

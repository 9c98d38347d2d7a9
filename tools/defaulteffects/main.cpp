// Writes the engine's built-in effects, "DefaultEffects.bdae", with the two GLSL program files its
// programmable passes name, the shadow-volume effect, "ShadowVolume.bdae", and the movie player's
// blend-mode effects, "gamemenu_effects.bdae", into each folder given. The engine reads them from
// its working folder; the build runs this for the tests' and the game's folders, and ./run.sh for a
// data folder that lacks them.
//
//   defaulteffects <folder>...
#include <cstdio>
#include <fstream>
#include <string>

#include "fixtures/ContainerWriterShadow.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/MenuEffectsWriter.h"

namespace
{
constexpr const char* kMenuEffectsFile = menu_effects::kFileName;

bool writeMenuEffects(const std::string& folder)
{
	const std::string bytes = menu_effects::container();
	std::ofstream out(folder + "/" + kMenuEffectsFile, std::ios::binary | std::ios::trunc);
	out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
	return static_cast<bool>(out.flush());
}
} // namespace

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::fprintf(stderr, "usage: %s <folder>...\n", argv[0]);
		return 2;
	}
	for (int i = 1; i < argc; ++i)
	{
		if (!default_effects::write(argv[i]) || !shadow_volume_effect::write(argv[i]))
		{
			std::fprintf(stderr, "cannot write the default effects into %s\n", argv[i]);
			return 1;
		}
		if (!writeMenuEffects(argv[i]))
		{
			std::fprintf(stderr, "cannot write %s into %s\n", kMenuEffectsFile, argv[i]);
			return 1;
		}
	}
	return 0;
}

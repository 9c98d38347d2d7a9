#ifndef KESTRANE_TESTS_VECTA_RENDER_MENUEFFECTSFIXTURE_H
#define KESTRANE_TESTS_VECTA_RENDER_MENUEFFECTSFIXTURE_H

#include <string>
#include <vector>

#include "fixtures/MenuEffectsWriter.h"

namespace render_test
{

//! "gamemenu_effects.bdae" as the container writer makes it (menu_effects::container).
inline std::string menuEffectsContainer(const std::vector<std::string>& techniques = {"default", "multiply", "screen",
																						 "overlay"})
{
	return menu_effects::container(techniques);
}

} // namespace render_test

#endif

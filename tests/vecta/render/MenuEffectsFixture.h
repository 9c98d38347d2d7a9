#ifndef KESTRANE_TESTS_VECTA_RENDER_MENUEFFECTSFIXTURE_H
#define KESTRANE_TESTS_VECTA_RENDER_MENUEFFECTSFIXTURE_H

#include <string>
#include <vector>

namespace render_test
{

//! "gamemenu_effects.bdae" as a container: the effect "_1_-_Default-fx" with the parameters
//! "Texture" and "Diffuse Color" and one fixed-function pass per technique, each drawing texture
//! x vertex colour without depth test: "default" blends (source alpha, one minus source alpha),
//! "multiply" (destination colour, zero), "screen" (one, one minus source colour) and "overlay"
//! (destination colour, source colour), the nearest the fixed-function pipeline comes.
std::string menuEffectsContainer(const std::vector<std::string>& techniques = {"default", "multiply", "screen",
																				  "overlay"});

} // namespace render_test

#endif

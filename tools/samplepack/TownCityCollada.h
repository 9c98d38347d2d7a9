#ifndef KESTRANE_TOOLS_SAMPLEPACK_TOWNCITYCOLLADA_H
#define KESTRANE_TOOLS_SAMPLEPACK_TOWNCITYCOLLADA_H

#include <string>

#include "TownCityScene.h"

//! The city scene unbaked, as a collada container: one visual scene of the same node tree (z up),
//! a geometry per mesh node, of the node's name, with separate position, texture-coordinate and
//! normal sources, and one material whose effect samples the atlas page.
std::string writeCityCollada(const town_scene::SNode& scene);

#endif

#ifndef KESTRANE_TOOLS_SAMPLEPACK_TOWNATLAS_H
#define KESTRANE_TOOLS_SAMPLEPACK_TOWNATLAS_H

#include <string>

namespace town_atlas
{
//! The town's streamed atlas page, "atlas0_town.tga", or its night page "night0_town.tga": a PVR
//! file of 1024 x 1024 PVRTC 2 bpp with alpha and its whole mip chain, the 4 x 4 regions of the
//! town's region table in flat colours.
std::string page(bool night);
} // namespace town_atlas

#endif

#ifndef KESTRANE_TOOLS_BDAEWRITE_SHADOWVOLUMECOMMAND_H
#define KESTRANE_TOOLS_BDAEWRITE_SHADOWVOLUMECOMMAND_H

#include <string>

//! Writes "ShadowVolume.bdae", the effect the shadow-volume node draws with, into the folder;
//! false (with a line on standard error) when it cannot.
bool writeShadowVolume(const std::string& folder);

#endif

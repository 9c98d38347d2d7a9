#ifndef KESTRANE_TOOLS_SAMPLEPACK_HOSTFILE_H
#define KESTRANE_TOOLS_SAMPLEPACK_HOSTFILE_H

#include <string>

//! The bytes of a file of the building machine (a font of a Debian package), or empty when it
//! cannot be read.
std::string hostFileBytes(const char* path);

#endif

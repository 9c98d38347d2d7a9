#ifndef KESTRANE_TOOLS_SAMPLEPACK_PACKSTAMP_H
#define KESTRANE_TOOLS_SAMPLEPACK_PACKSTAMP_H

#include <string>

class CPackCollector;

//! The stamp of a pack: a 64-bit FNV-1a hash over every file's name, size and bytes, in the
//! collector's order, as 16 lower-case hex digits. Any change to a name or a byte changes it.
std::string packStamp(const CPackCollector& pack);

#endif

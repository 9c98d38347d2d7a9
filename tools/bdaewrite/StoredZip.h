#ifndef KESTRANE_TOOLS_BDAEWRITE_STOREDZIP_H
#define KESTRANE_TOOLS_BDAEWRITE_STOREDZIP_H

#include <string>

//! A zip archive of one stored (uncompressed) member, the wrapping the engine unpacks containers
//! from; the member is dated 1980-01-01 so the same bytes give the same archive.
std::string storedZip(const std::string& memberName, const std::string& bytes);

#endif

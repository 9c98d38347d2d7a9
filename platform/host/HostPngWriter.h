#ifndef PLATFORM_HOST_HOSTPNGWRITER_H
#define PLATFORM_HOST_HOSTPNGWRITER_H

#include <cstdint>

namespace host
{

//! Writes RGBA rows (top row first, width x height x 4 bytes) as an 8-bit RGBA PNG file.
//! False, with a line on stderr naming the file, when it cannot be written.
bool WritePng(const char* path, int width, int height, const uint8_t* rgba);

} // namespace host

#endif

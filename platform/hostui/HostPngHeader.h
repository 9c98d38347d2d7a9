#ifndef PLATFORM_HOSTUI_HOSTPNGHEADER_H
#define PLATFORM_HOSTUI_HOSTPNGHEADER_H

#include <png.h>

#include <string>

namespace host
{

//! Starts reading the PNG bytes into image (its size and format known after). False, with a log
//! line naming the picture and image freed, for empty bytes or a header libpng cannot read; on
//! success the caller frees image (or finishes the read).
bool BeginHostPngRead(const std::string& name, const std::string& bytes, png_image& image);

} // namespace host

#endif

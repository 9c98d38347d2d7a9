#ifndef PLATFORM_HOSTUI_HOSTIMAGEPIXELS_H
#define PLATFORM_HOSTUI_HOSTIMAGEPIXELS_H

#include <string>

#include "hostui/HostImage.h"

namespace host
{

//! A picture of width x height pixels with the RGBA rows given (top row first); null when the
//! rows do not fit the size.
HostImageRef MakeHostPixelImage(const std::string& name, int width, int height, std::vector<unsigned char> rgba);
//! The whole picture drawn into a new one of exactly width x height (stretched, upright; the
//! phone's bitmap context). A picture without pixels gives one of that size without pixels.
HostImageRef ScaleHostImage(const HostImageRef& image, int width, int height);
//! The picture's PNG bytes (8-bit RGBA); false with a log line when it has no pixels.
bool EncodeHostImagePng(const SHostImage& image, std::string& png);
//! The widest and tallest picture the hub decodes (its pictures are icons and avatars).
constexpr unsigned kMaxHostPictureSide = 4096;
//! A picture with its pixels from PNG bytes; null with a log line when they are not a PNG or are
//! larger than kMaxHostPictureSide a side.
HostImageRef DecodeHostImagePixels(const std::string& name, const std::string& bytes);

} // namespace host

#endif

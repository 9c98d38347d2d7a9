#ifndef PLATFORM_HOSTUI_HOSTIMAGEDECODER_H
#define PLATFORM_HOSTUI_HOSTIMAGEDECODER_H

#include <string>

#include "hostui/HostImage.h"

namespace host
{

//! A picture made from a file's bytes (the phone's image from data): PNG files are read for their
//! size; any other bytes, or a damaged header, give null with a log line naming the picture.
HostImageRef DecodeHostImage(const std::string& name, const std::string& bytes);

} // namespace host

#endif

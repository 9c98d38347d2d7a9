#ifndef LUMORA_VIDEO_PLATFORMWORDS_H
#define LUMORA_VIDEO_PLATFORMWORDS_H

#include <cstdint>

namespace brix
{
struct PlatformInfo;
}

namespace lumora
{
namespace video
{

//! The four platform words a GL driver keeps: words 2, 5, 3 and 4 of the platform record read as
//! 32-bit words (the window handle first; a sixth word does not exist in this record and reads 0).
void copyPlatformWords(const brix::PlatformInfo& platform, std::uint32_t (&words)[4]);

} // namespace video
} // namespace lumora

#endif

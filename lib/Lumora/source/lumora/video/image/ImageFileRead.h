#ifndef LUMORA_VIDEO_IMAGEFILEREAD_H
#define LUMORA_VIDEO_IMAGEFILEREAD_H

#include <cstdint>
#include <cstring>

namespace lumora
{
namespace video
{
//! Little-endian field reads of the image file headers.
namespace image_file
{
inline std::uint16_t le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t le32(const std::uint8_t* p)
{
	return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
inline bool contains(const char* name, const char* part) { return name != nullptr && std::strstr(name, part) != nullptr; }
} // namespace image_file
} // namespace video
} // namespace lumora

#endif

#ifndef LUMORA_VIDEO_INVALIDID_H
#define LUMORA_VIDEO_INVALIDID_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! The 16-bit id that names nothing: answered by the look-ups of parameters, renderers, textures
//! and global values when nothing matches, and held by an id not given yet.
constexpr std::uint16_t INVALID_ID = 0xFFFF;

} // namespace video
} // namespace lumora

#endif

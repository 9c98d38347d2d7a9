#ifndef LUMORA_VIDEO_EORIENTATION_H
#define LUMORA_VIDEO_EORIENTATION_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! Rotation of the screen against the device's framebuffer axes. With W x H the window in
//! screen orientation, a device point (x, y) is seen on the screen at:
//! EO_0 (x, y), EO_90 (W - y, x), EO_180 (W - x, H - y), EO_270 (y, H - x).
//! Odd values swap width and height.
enum E_ORIENTATION : std::int32_t
{
	EO_0 = 0,
	EO_90 = 1,
	EO_180 = 2,
	EO_270 = 3
};

} // namespace video
} // namespace lumora

#endif

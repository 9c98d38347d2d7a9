#ifndef LUMORA_VIDEO_RENDERSTATEENUMS_H
#define LUMORA_VIDEO_RENDERSTATEENUMS_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! Depth and stencil comparison (3 bits in the render-state records).
enum E_COMPARE_FUNC : std::uint8_t
{
	ECF_NEVER = 0,
	ECF_LESS = 1,
	ECF_EQUAL = 2,
	ECF_LEQUAL = 3,
	ECF_GREATER = 4,
	ECF_NOTEQUAL = 5,
	ECF_GEQUAL = 6,
	ECF_ALWAYS = 7
};

//! Blend factor (4 bits).
enum E_BLEND_FACTOR : std::uint8_t
{
	EBF_ZERO = 0,
	EBF_ONE = 1,
	EBF_SRC_COLOR = 2,
	EBF_ONE_MINUS_SRC_COLOR = 3,
	EBF_SRC_ALPHA = 4,
	EBF_ONE_MINUS_SRC_ALPHA = 5,
	EBF_DST_COLOR = 6,
	EBF_ONE_MINUS_DST_COLOR = 7,
	EBF_DST_ALPHA = 8,
	EBF_ONE_MINUS_DST_ALPHA = 9,
	EBF_CONSTANT_COLOR = 10,
	EBF_ONE_MINUS_CONSTANT_COLOR = 11,
	EBF_CONSTANT_ALPHA = 12,
	EBF_ONE_MINUS_CONSTANT_ALPHA = 13,
	EBF_SRC_ALPHA_SATURATE = 14
};

//! Blend equation (3 bits; 5 to 7 are not valid).
enum E_BLEND_EQUATION : std::uint8_t
{
	EBE_ADD = 0,
	EBE_SUBTRACT = 1,
	EBE_REVERSE_SUBTRACT = 2,
	EBE_MIN = 3,
	EBE_MAX = 4
};

//! Stencil operation (3 bits).
enum E_STENCIL_OP : std::uint8_t
{
	ESO_KEEP = 0,
	ESO_ZERO = 1,
	ESO_REPLACE = 2,
	ESO_INCR = 3,
	ESO_INCR_WRAP = 4,
	ESO_DECR = 5,
	ESO_DECR_WRAP = 6,
	ESO_INVERT = 7
};

//! Which faces culling removes (2 bits).
enum E_FACE_SIDE : std::uint8_t
{
	EFS_BACK = 0,
	EFS_FRONT = 1,
	EFS_FRONT_AND_BACK = 2
};

//! Winding of front faces (1 bit).
enum E_FACE_WINDING : std::uint8_t
{
	EFW_CCW = 0,
	EFW_CW = 1
};

//! Polygon mode (2 bits); GL ES has none, the drivers emulate lines and points.
enum E_POLYGON_MODE : std::uint8_t
{
	EPM_FILL = 0,
	EPM_LINE = 1,
	EPM_POINT = 2
};

namespace detail
{
namespace driver
{
//! The driver-wide render state that no material owns (clears, depth range, dither, scissor,
//! stencil write mask); its layout comes with the GL drivers' render states.
struct SRenderState;
} // namespace driver
} // namespace detail

} // namespace video
} // namespace lumora

#endif

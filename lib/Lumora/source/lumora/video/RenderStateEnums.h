#ifndef LUMORA_VIDEO_RENDERSTATEENUMS_H
#define LUMORA_VIDEO_RENDERSTATEENUMS_H

#include <cstdint>

#include "lumora/core/SColor.h"
#include "lumora/core/rect.h"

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

// Display names in value order, closed by null (the pointer argument only selects the table).
// The compare, blend factor, blend equation and stencil op tables end with "Separate".
const char* const* getStringsInternal(E_COMPARE_FUNC*);
const char* const* getStringsInternal(E_BLEND_FACTOR*);
const char* const* getStringsInternal(E_BLEND_EQUATION*);
const char* const* getStringsInternal(E_STENCIL_OP*);
const char* const* getStringsInternal(E_FACE_SIDE*);
const char* const* getStringsInternal(E_FACE_WINDING*);
const char* const* getStringsInternal(E_POLYGON_MODE*);

namespace detail
{
namespace renderpass
{
//! The render state of one render pass: two packed words, then the blend colour and the float
//! states. 32 bytes; materials hash and sort on the first byte (the two blend factors).
struct SRenderState
{
	// Word 0
	std::uint32_t BlendSrcFactor : 4;   // E_BLEND_FACTOR
	std::uint32_t BlendDstFactor : 4;   // E_BLEND_FACTOR
	std::uint32_t StencilRef : 8;
	std::uint32_t StencilFuncMask : 8;
	std::uint32_t ColorMaskRed : 1;
	std::uint32_t ColorMaskGreen : 1;
	std::uint32_t ColorMaskBlue : 1;
	std::uint32_t ColorMaskAlpha : 1;
	std::uint32_t BlendEquation : 3;    // E_BLEND_EQUATION
	std::uint32_t BlendEnable : 1;
	// Word 1
	std::uint32_t DepthFunc : 3;        // E_COMPARE_FUNC
	std::uint32_t StencilFunc : 3;      // E_COMPARE_FUNC
	std::uint32_t StencilOpFail : 3;    // E_STENCIL_OP
	std::uint32_t StencilOpZFail : 3;
	std::uint32_t StencilOpZPass : 3;
	std::uint32_t CullFace : 2;         // E_FACE_SIDE
	std::uint32_t PolygonModeFront : 2; // E_POLYGON_MODE
	std::uint32_t PolygonModeBack : 2;
	std::uint32_t CullFaceEnable : 1;
	std::uint32_t FrontFace : 1;        // E_FACE_WINDING
	std::uint32_t DepthTestEnable : 1;
	std::uint32_t DepthMask : 1;
	std::uint32_t PolygonOffsetFillEnable : 1;
	std::uint32_t PolygonOffsetLineEnable : 1;
	std::uint32_t PolygonOffsetPointEnable : 1;
	std::uint32_t SampleAlphaToCoverageEnable : 1;
	std::uint32_t SampleCoverageEnable : 1;
	std::uint32_t SampleCoverageInvert : 1;
	std::uint32_t StencilTestEnable : 1;
	SColor BlendColor;                  // read by the ES 2.0 driver only
	float LineWidth;
	float PointSize;
	float PolygonOffsetFactor;
	float PolygonOffsetUnits;
	float SampleCoverageValue;

	//! GL's defaults as the drivers' shadow copy starts: no blending (one, zero, add), all
	//! channels written, depth test and writes on with less-or-equal, no culling of back faces,
	//! counter-clockwise fronts, filled polygons, stencil off (always, 0, 255, keep), no offsets.
	SRenderState();

	//! The first packed word (blend factors in its low byte).
	std::uint32_t getWord0() const;
	std::uint32_t getWord1() const;

	//! Byte-wise equality of the whole record.
	bool operator==(const SRenderState& other) const;
	bool operator!=(const SRenderState& other) const { return !(*this == other); }
};
static_assert(sizeof(SRenderState) == 32, "a pass render state is 32 bytes");
} // namespace renderpass

namespace driver
{
//! The driver-wide render state that no material owns (clears, depth range, dither, scissor,
//! stencil write mask). Bits 18-31 of word 0 are not used.
struct SRenderState
{
	std::uint32_t StencilMask : 8;
	std::uint32_t ClearStencil : 8;
	std::uint32_t DitherEnable : 1;
	std::uint32_t ScissorTestEnable : 1;
	std::uint32_t Unused : 14;
	SColor ClearColor;
	float ClearDepth;
	float DepthRangeNear;
	float DepthRangeFar;
	core::rect<int> Scissor; // screen coordinates

	//! Stencil write mask 255, clear stencil 0, no dither or scissor, opaque black clears,
	//! clear depth 1, depth range 0..1, an empty scissor rectangle.
	SRenderState();
};
} // namespace driver

namespace material
{
//! Accepted by the material operations that take a render state; they read nothing from it.
struct SRenderState
{
};
} // namespace material
} // namespace detail

} // namespace video
} // namespace lumora

#endif

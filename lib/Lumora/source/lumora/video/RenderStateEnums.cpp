/*
 * Supplies display names for the render-state enums and default values for two render-state
 * records. The pass record is handled as raw bytes: its constructor clears the storage before
 * setting fields, and equality and the two word getters depend on that. The driver record only
 * initialises its members.
 */
#include "lumora/video/RenderStateEnums.h"

#include <cstring>

namespace lumora
{
namespace video
{

namespace
{
// The closing null marks the end, since the getters hand out a bare pointer without a length.
const char* const CompareFuncNames[] = {"Never",   "Less",      "Equal",            "Less or Equal", "Greater",
										"Not Equal", "Greater or Equal", "Always", "Separate",      nullptr};
const char* const BlendFactorNames[] = {"Zero",
										"One",
										"Source Color",
										"1 - Source Color",
										"Source Alpha",
										"1 - Source Alpha",
										"Destination Color",
										"1 - Destination Color",
										"Destination Alpha",
										"1 - Destination Alpha",
										"Constant Color",
										"1 - Constant Color",
										"Constant Alpha",
										"1 - Constant Alpha",
										"Source Alpha Saturate",
										"Separate",
										nullptr};
const char* const BlendEquationNames[] = {"Add", "Subtract", "Reverse Subtract", "Min", "Max", "Separate", nullptr};
const char* const StencilOpNames[] = {"Keep",      "Zero",           "Replace", "Increment", "Increment Wrap",
									  "Decrement", "Decrement Wrap", "Invert",  "Separate",  nullptr};
const char* const FaceSideNames[] = {"Back", "Front", "Front and Back", nullptr};
const char* const FaceWindingNames[] = {"Counterclockwise", "Clockwise", nullptr};
const char* const PolygonModeNames[] = {"Fill", "Line", "Point", nullptr};
} // namespace

// The argument's type alone picks the table; its value is not read, so a null pointer of the right
// type will do.
const char* const* getStringsInternal(E_COMPARE_FUNC*) { return CompareFuncNames; }
const char* const* getStringsInternal(E_BLEND_FACTOR*) { return BlendFactorNames; }
const char* const* getStringsInternal(E_BLEND_EQUATION*) { return BlendEquationNames; }
const char* const* getStringsInternal(E_STENCIL_OP*) { return StencilOpNames; }
const char* const* getStringsInternal(E_FACE_SIDE*) { return FaceSideNames; }
const char* const* getStringsInternal(E_FACE_WINDING*) { return FaceWindingNames; }
const char* const* getStringsInternal(E_POLYGON_MODE*) { return PolygonModeNames; }

namespace detail
{
namespace renderpass
{

SRenderState::SRenderState()
{
	// Bit-fields start undefined; zero the whole record so that byte comparisons are stable.
	std::memset(static_cast<void*>(this), 0, sizeof(*this));
	// One times source plus zero times destination, with the add equation below, leaves the source
	// colour as it is. Fields not assigned here stay zero from the memset.
	BlendSrcFactor = EBF_ONE;
	BlendDstFactor = EBF_ZERO;
	StencilRef = 0;
	StencilFuncMask = 255;
	ColorMaskRed = ColorMaskGreen = ColorMaskBlue = ColorMaskAlpha = 1;
	BlendEquation = EBE_ADD;
	DepthFunc = ECF_LEQUAL;
	// The stencil test passes for every fragment and the keep operations leave the stored values
	// alone.
	StencilFunc = ECF_ALWAYS;
	StencilOpFail = StencilOpZFail = StencilOpZPass = ESO_KEEP;
	CullFace = EFS_BACK;
	PolygonModeFront = PolygonModeBack = EPM_FILL;
	FrontFace = EFW_CCW;
	DepthTestEnable = 1;
	DepthMask = 1;
	BlendColor = SColor(0);
	LineWidth = 1.0f;
	PointSize = 1.0f;
	PolygonOffsetFactor = 0.0f;
	PolygonOffsetUnits = 1.0f;
	SampleCoverageValue = 1.0f;
}

// Copying the bytes avoids an aliasing violation. Which field lands in which bits depends on the
// compiler's bit-field layout.
std::uint32_t SRenderState::getWord0() const
{
	std::uint32_t word;
	std::memcpy(&word, this, 4);
	return word;
}

std::uint32_t SRenderState::getWord1() const
{
	std::uint32_t word;
	std::memcpy(&word, reinterpret_cast<const unsigned char*>(this) + 4, 4);
	return word;
}

// Floats compare by their bits, so 0.0 and -0.0 differ, and padding counts too.
bool SRenderState::operator==(const SRenderState& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }

} // namespace renderpass

namespace driver
{
// Depth is cleared to 1, the far end of the 0 to 1 range, so under a less-or-equal test the first
// fragment at a pixel passes.
SRenderState::SRenderState()
	: StencilMask(255), ClearStencil(0), DitherEnable(0), ScissorTestEnable(0), Unused(0), ClearColor(0, 0, 0, 255),
	  ClearDepth(1.0f), DepthRangeNear(0.0f), DepthRangeFar(1.0f)
{
}
} // namespace driver

} // namespace detail
} // namespace video
} // namespace lumora

/*
 * Pins the render state enums' name tables, the bit layout of two packed state records and the
 * values a new GL driver starts with. The layout tests zero a record, set fields and read the raw
 * words back, so a moved or resized field shows up as a wrong mask. The driver test only
 * constructs the driver and reads its getters, with a recorder's function table in place of a real
 * GL. A change to an enum's order, a record or a default has to be matched here.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "fixtures/GLProcRecorder.h"
#include "fixtures/StubDevice.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/RenderStateEnums.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// Copies names up to the null entry that ends each table. The null E pointer serves only to pick
// the overload for that enum.
template <class E>
std::vector<std::string> names()
{
	std::vector<std::string> out;
	for (const char* const* n = getStringsInternal(static_cast<E*>(nullptr)); *n; ++n)
		out.push_back(*n);
	return out;
}
} // namespace

TEST(RenderStates, NameTablesListEveryValueInOrder)
{
	// Order matters because a name's position stands for its enum value. Counting from 0, "Always"
	// is 7, the largest value that fits the 3-bit function fields of the pass record, while
	// "Separate" at 8 does not fit them.
	EXPECT_EQ(names<E_COMPARE_FUNC>(), (std::vector<std::string>{"Never", "Less", "Equal", "Less or Equal", "Greater",
																 "Not Equal", "Greater or Equal", "Always", "Separate"}));
	// Here "Separate" is number 15, which still fits the 4-bit blend factor fields.
	EXPECT_EQ(names<E_BLEND_FACTOR>(),
			  (std::vector<std::string>{"Zero", "One", "Source Color", "1 - Source Color", "Source Alpha",
										"1 - Source Alpha", "Destination Color", "1 - Destination Color",
										"Destination Alpha", "1 - Destination Alpha", "Constant Color",
										"1 - Constant Color", "Constant Alpha", "1 - Constant Alpha",
										"Source Alpha Saturate", "Separate"}));
	EXPECT_EQ(names<E_BLEND_EQUATION>(),
			  (std::vector<std::string>{"Add", "Subtract", "Reverse Subtract", "Min", "Max", "Separate"}));
	EXPECT_EQ(names<E_STENCIL_OP>(), (std::vector<std::string>{"Keep", "Zero", "Replace", "Increment", "Increment Wrap",
															   "Decrement", "Decrement Wrap", "Invert", "Separate"}));
	EXPECT_EQ(names<E_FACE_SIDE>(), (std::vector<std::string>{"Back", "Front", "Front and Back"}));
	EXPECT_EQ(names<E_FACE_WINDING>(), (std::vector<std::string>{"Counterclockwise", "Clockwise"}));
	EXPECT_EQ(names<E_POLYGON_MODE>(), (std::vector<std::string>{"Fill", "Line", "Point"}));
}

namespace
{
using Pass = detail::renderpass::SRenderState;

// A field of the pass record at the bits the record's table gives.
struct SBitCase
{
	const char* field;
	// A function is needed because a bit-field has no address and no pointer to member; a lambda
	// without captures converts to this type.
	void (*fill)(Pass&); // sets every bit of the field
	int word;
	// Counted from the lowest bit of the word.
	int firstBit;
	int width;
};

// Stores all ones, for example 7 for a width of 3. A field narrower than its entry says drops the
// upper ones, and the mask comparison fails.
#define PASS_FIELD(name, word, first, width) {#name, [](Pass& s) { s.name = (1u << (width)) - 1u; }, word, first, width}
// The entries cover all 32 bits of both words without gap or overlap, so widening one field has to
// be paid for by moving or shrinking others.
const SBitCase kPassBits[] = {
	PASS_FIELD(BlendSrcFactor, 0, 0, 4),
	PASS_FIELD(BlendDstFactor, 0, 4, 4),
	PASS_FIELD(StencilRef, 0, 8, 8),
	PASS_FIELD(StencilFuncMask, 0, 16, 8),
	PASS_FIELD(ColorMaskRed, 0, 24, 1),
	PASS_FIELD(ColorMaskGreen, 0, 25, 1),
	PASS_FIELD(ColorMaskBlue, 0, 26, 1),
	PASS_FIELD(ColorMaskAlpha, 0, 27, 1),
	PASS_FIELD(BlendEquation, 0, 28, 3),
	PASS_FIELD(BlendEnable, 0, 31, 1),
	PASS_FIELD(DepthFunc, 1, 0, 3),
	PASS_FIELD(StencilFunc, 1, 3, 3),
	PASS_FIELD(StencilOpFail, 1, 6, 3),
	PASS_FIELD(StencilOpZFail, 1, 9, 3),
	PASS_FIELD(StencilOpZPass, 1, 12, 3),
	PASS_FIELD(CullFace, 1, 15, 2),
	PASS_FIELD(PolygonModeFront, 1, 17, 2),
	PASS_FIELD(PolygonModeBack, 1, 19, 2),
	PASS_FIELD(CullFaceEnable, 1, 21, 1),
	PASS_FIELD(FrontFace, 1, 22, 1),
	PASS_FIELD(DepthTestEnable, 1, 23, 1),
	PASS_FIELD(DepthMask, 1, 24, 1),
	PASS_FIELD(PolygonOffsetFillEnable, 1, 25, 1),
	PASS_FIELD(PolygonOffsetLineEnable, 1, 26, 1),
	PASS_FIELD(PolygonOffsetPointEnable, 1, 27, 1),
	PASS_FIELD(SampleAlphaToCoverageEnable, 1, 28, 1),
	PASS_FIELD(SampleCoverageEnable, 1, 29, 1),
	PASS_FIELD(SampleCoverageInvert, 1, 30, 1),
	PASS_FIELD(StencilTestEnable, 1, 31, 1),
};
#undef PASS_FIELD
} // namespace

TEST(RenderStates, PassFieldsSitAtTheirBitsAndTheValuesFollowTheWords)
{
	for (const SBitCase& c : kPassBits)
	{
		SCOPED_TRACE(c.field);
		Pass s;
		// Clears whatever the constructor set, since a default left in the word would appear
		// beside the tested field. The cast to void* keeps compilers from warning about memset on
		// a class type.
		std::memset(static_cast<void*>(&s), 0, sizeof(s));
		c.fill(s);
		const std::uint32_t word = c.word == 0 ? s.getWord0() : s.getWord1();
		// StencilFunc, 3 bits from bit 3, gives 7 << 3 = 0x38. Width 32 is handled apart because
		// shifting a 32-bit value by 32 is undefined.
		const std::uint32_t mask = c.width == 32 ? 0xFFFFFFFFu : ((1u << c.width) - 1u) << c.firstBit;
		EXPECT_EQ(word, mask);
	}
	// Then the blend colour and the five floats, in that order; 32 bytes in all.
	EXPECT_EQ(offsetof(Pass, BlendColor), 8u);
	EXPECT_EQ(offsetof(Pass, LineWidth), 12u);
	EXPECT_EQ(offsetof(Pass, PointSize), 16u);
	EXPECT_EQ(offsetof(Pass, PolygonOffsetFactor), 20u);
	EXPECT_EQ(offsetof(Pass, PolygonOffsetUnits), 24u);
	EXPECT_EQ(offsetof(Pass, SampleCoverageValue), 28u);
	EXPECT_EQ(sizeof(Pass), 32u);
}

TEST(RenderStates, TheDriverRecordKeepsItsFlagsInTheLowBitsOfItsFirstWord)
{
	detail::driver::SRenderState s;
	std::memset(static_cast<void*>(&s), 0, sizeof(s));
	s.StencilMask = 0xFF;
	s.ClearStencil = 0x01;
	s.DitherEnable = 1;
	s.ScissorTestEnable = 1;
	std::uint32_t word;
	// Copying the bytes reads the word without an aliasing violation. The expected value is
	// 0x301FF: the mask in bits 0 to 7, the clear value from bit 8, and the two flags at 16 and
	// 17.
	std::memcpy(&word, &s, 4);
	EXPECT_EQ(word, 0xFFu | (0x01u << 8) | (1u << 16) | (1u << 17));
}

TEST(RenderStates, TheGLShadowCopyStartsAtItsTablesValues)
{
	// The recorder is shared through get(), so it is reset both before and after the test to keep
	// recorded calls from crossing between tests.
	GLProcRecorder& gl = GLProcRecorder::get();
	gl.reset();
	gl.setInner(nullptr);
	StubDevice device;
	COpenGLESDriver* d = new COpenGLESDriver(&device, gl.table());
	// Not initialised: the values the construction sets.
	EXPECT_FALSE(d->getBlendEnable());
	EXPECT_EQ(d->getBlendColor(), SColor(0));
	EXPECT_EQ(d->getBlendEquation(), EBE_ADD);
	E_BLEND_FACTOR s, t;
	d->getBlendFunc(s, t);
	EXPECT_EQ(s, EBF_ONE);
	EXPECT_EQ(t, EBF_ZERO);
	// Starting from false makes the check fail if the getter leaves one of them unwritten.
	bool r = false, g = false, b = false, a = false;
	d->getColorMask(r, g, b, a);
	EXPECT_TRUE(r && g && b && a);
	EXPECT_EQ(d->getClearColor(), SColor(0, 0, 0, 255)) << "opaque black";
	EXPECT_FALSE(d->getCullFaceEnable());
	EXPECT_EQ(d->getCullFace(), EFS_BACK);
	EXPECT_EQ(d->getFrontFace(), EFW_CCW);
	// These are not all GL's own initial values: a fresh context has the depth test off, GL_LESS
	// as depth function and dithering on. The defaults therefore cannot be derived from the GL
	// specification.
	EXPECT_TRUE(d->getDepthTestEnable());
	EXPECT_EQ(d->getDepthFunc(), ECF_LEQUAL);
	EXPECT_TRUE(d->getDepthMask());
	EXPECT_EQ(d->getClearDepth(), 1.0f);
	float n, f;
	d->getDepthRange(n, f);
	EXPECT_EQ(n, 0.0f);
	EXPECT_EQ(f, 1.0f);
	EXPECT_FALSE(d->getDitherEnable());
	EXPECT_EQ(d->getLineWidth(), 1.0f);
	EXPECT_EQ(d->getPointSize(), 1.0f);
	EXPECT_EQ(d->getPolygonModeFront(), EPM_FILL);
	EXPECT_EQ(d->getPolygonModeBack(), EPM_FILL);
	EXPECT_FALSE(d->getPolygonOffsetFillEnable() || d->getPolygonOffsetLineEnable() || d->getPolygonOffsetPointEnable());
	float factor, units;
	d->getPolygonOffset(factor, units);
	EXPECT_EQ(factor, 0.0f);
	// Units start at 1 while the factor starts at 0; GL itself starts both at 0.
	EXPECT_EQ(units, 1.0f);
	EXPECT_FALSE(d->getSampleAlphaToCoverageEnable() || d->getSampleCoverageEnable() || d->getSampleCoverageInvert());
	EXPECT_EQ(d->getSampleCoverageValue(), 1.0f);
	EXPECT_FALSE(d->getScissorEnable());
	EXPECT_EQ(d->getScissor(), core::rect<int>(0, 0, 0, 0));
	EXPECT_FALSE(d->getStencilTestEnable());
	EXPECT_EQ(d->getStencilFunc(), ECF_ALWAYS);
	EXPECT_EQ(d->getStencilRef(nullptr), 0);
	// 255 sets all the bits of an 8-bit stencil value, so the comparison ignores none of them.
	EXPECT_EQ(d->getStencilFuncMask(nullptr), 255);
	EXPECT_EQ(d->getStencilFail(), ESO_KEEP);
	EXPECT_EQ(d->getStencilDepthFail(), ESO_KEEP);
	EXPECT_EQ(d->getStencilDepthPass(), ESO_KEEP);
	EXPECT_EQ(d->getStencilWriteMask(nullptr), 255);
	EXPECT_EQ(d->getClearStencil(), 0);
	// Dropping the driver before the reset means that calls recorded during its destruction are
	// cleared too.
	d->drop();
	gl.reset();
}

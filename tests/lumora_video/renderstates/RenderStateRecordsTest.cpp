#include <gtest/gtest.h>

#include <cstring>

#include "lumora/video/RenderStateEnums.h"

using namespace lumora::video;

template <class E>
int countNames()
{
	int n = 0;
	for (const char* const* names = getStringsInternal(static_cast<E*>(nullptr)); *names; ++names)
		++n;
	return n;
}

TEST(RenderStates, NameTablesCoverEveryValueAndSomeEndWithSeparate)
{
	EXPECT_EQ(countNames<E_COMPARE_FUNC>(), 9);
	EXPECT_EQ(countNames<E_BLEND_FACTOR>(), 16);
	EXPECT_EQ(countNames<E_BLEND_EQUATION>(), 6);
	EXPECT_EQ(countNames<E_STENCIL_OP>(), 9);
	EXPECT_EQ(countNames<E_FACE_SIDE>(), 3);
	EXPECT_EQ(countNames<E_FACE_WINDING>(), 2);
	EXPECT_EQ(countNames<E_POLYGON_MODE>(), 3);
	EXPECT_STREQ(getStringsInternal(static_cast<E_COMPARE_FUNC*>(nullptr))[ECF_LEQUAL], "Less or Equal");
	EXPECT_STREQ(getStringsInternal(static_cast<E_BLEND_FACTOR*>(nullptr))[EBF_ONE_MINUS_CONSTANT_ALPHA],
				 "1 - Constant Alpha");
	EXPECT_STREQ(getStringsInternal(static_cast<E_BLEND_FACTOR*>(nullptr))[15], "Separate");
	EXPECT_STREQ(getStringsInternal(static_cast<E_STENCIL_OP*>(nullptr))[ESO_DECR_WRAP], "Decrement Wrap");
	EXPECT_STREQ(getStringsInternal(static_cast<E_FACE_WINDING*>(nullptr))[EFW_CCW], "Counterclockwise");
}

struct BitCase
{
	const char* field;
	void (*set)(detail::renderpass::SRenderState&);
	int word;
	std::uint32_t mask;
};

const BitCase kBits[] = {
	{"BlendSrcFactor", [](detail::renderpass::SRenderState& s) { s.BlendSrcFactor = 0xF; }, 0, 0x0000000Fu},
	{"BlendDstFactor", [](detail::renderpass::SRenderState& s) { s.BlendDstFactor = 0xF; }, 0, 0x000000F0u},
	{"StencilRef", [](detail::renderpass::SRenderState& s) { s.StencilRef = 0xFF; }, 0, 0x0000FF00u},
	{"ColorMaskAlpha", [](detail::renderpass::SRenderState& s) { s.ColorMaskAlpha = 1; }, 0, 1u << 27},
	{"BlendEquation", [](detail::renderpass::SRenderState& s) { s.BlendEquation = 7; }, 0, 0x70000000u},
	{"BlendEnable", [](detail::renderpass::SRenderState& s) { s.BlendEnable = 1; }, 0, 1u << 31},
	{"StencilOpZPass", [](detail::renderpass::SRenderState& s) { s.StencilOpZPass = 7; }, 1, 0x7000u},
	{"CullFace", [](detail::renderpass::SRenderState& s) { s.CullFace = 3; }, 1, 0x18000u},
	{"FrontFace", [](detail::renderpass::SRenderState& s) { s.FrontFace = 1; }, 1, 1u << 22},
	{"DepthTestEnable", [](detail::renderpass::SRenderState& s) { s.DepthTestEnable = 1; }, 1, 1u << 23},
	{"StencilTestEnable", [](detail::renderpass::SRenderState& s) { s.StencilTestEnable = 1; }, 1, 1u << 31},
};

TEST(RenderStates, PassFieldsSitAtTheirBits)
{
	for (const BitCase& c : kBits)
	{
		SCOPED_TRACE(c.field);
		detail::renderpass::SRenderState zero;
		std::memset(static_cast<void*>(&zero), 0, sizeof(zero));
		detail::renderpass::SRenderState s = zero;
		c.set(s);
		const std::uint32_t word = c.word == 0 ? s.getWord0() : s.getWord1();
		EXPECT_EQ(word, c.mask);
	}
	EXPECT_EQ(sizeof(detail::renderpass::SRenderState), 32u);
}

TEST(RenderStates, DefaultsMatchTheShadowCopyStart)
{
	const detail::renderpass::SRenderState pass;
	EXPECT_EQ(pass.BlendSrcFactor, EBF_ONE);
	EXPECT_EQ(pass.BlendDstFactor, EBF_ZERO);
	EXPECT_EQ(pass.DepthFunc, ECF_LEQUAL);
	EXPECT_EQ(pass.StencilFunc, ECF_ALWAYS);
	EXPECT_EQ(pass.StencilFuncMask, 255u);
	EXPECT_EQ(pass.PolygonOffsetUnits, 1.0f);
	const detail::driver::SRenderState drv;
	EXPECT_EQ(drv.StencilMask, 255u);
	EXPECT_EQ(drv.ClearColor, SColor(0, 0, 0, 255));
	EXPECT_EQ(drv.DepthRangeFar, 1.0f);
}

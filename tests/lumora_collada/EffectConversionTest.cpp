/*
 * Pins down the conversions used when effects are loaded: packed render states to the driver's
 * layout, effect value codes to shader parameter types, the identity test for matrices and the
 * names of null shaders. The expectations are tables written out here, apart from the converters,
 * so a change to a bit layout or an enumeration has to be made in both places. The converters are
 * called directly, with no device or container.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lumora/collada/EffectValueCodes.h"
#include "lumora/collada/NullShaderNames.h"
#include "lumora/collada/RenderStateConversion.h"

using namespace lumora;
using namespace lumora::collada;
using namespace lumora::video;

namespace
{
struct SMove
{
	int sourceWord, sourceBit, count, targetWord, targetBit;
};

// Every field of the conversion, source bits to target bits.
const SMove kMoves[] = {
	{0, 0, 8, 0, 0},   {0, 16, 8, 0, 8},  {0, 24, 8, 0, 16}, {2, 8, 1, 0, 24},  {2, 9, 1, 0, 25},
	{2, 10, 1, 0, 26}, {2, 11, 1, 0, 27}, {2, 12, 3, 0, 28}, {3, 19, 1, 0, 31}, {3, 12, 3, 1, 0},
	{2, 18, 3, 1, 3},  {2, 21, 3, 1, 6},  {2, 24, 3, 1, 9},  {2, 27, 3, 1, 12}, {2, 30, 1, 1, 15},
	{2, 31, 1, 1, 16}, {3, 15, 2, 1, 17}, {3, 17, 2, 1, 19}, {3, 20, 1, 1, 21}, {3, 21, 1, 1, 22},
	{3, 22, 1, 1, 23}, {3, 23, 1, 1, 24}, {3, 25, 6, 1, 25}, {4, 0, 1, 1, 31},
};

// The reference to an array keeps its length, so sizeof(out) is 32 bytes; a plain pointer
// parameter would copy just the pointer's size.
void words(const lumora::video::detail::renderpass::SRenderState& state, std::uint32_t (&out)[8])
{
	std::memcpy(out, &state, sizeof(out));
}
} // namespace

TEST(RenderStateConversionTest, EachSourceFieldLandsOnItsTargetBitsAlone)
{
	for (const SMove& move : kMoves)
	{
		// A pattern with both ends of the field set shows a shifted or truncated field.
		const std::uint32_t pattern = move.count == 1 ? 1u : (1u | (1u << (move.count - 1)));
		// For the move {0, 16, 8, 0, 8} the pattern is 0x81: source word 0 becomes 0x00810000 and
		// r0 must read 0x00008100. The other seven result words are compared with 0, so a bit that
		// strays into them fails too.
		SRenderStatesGLES source{};
		source.S[move.sourceWord] = pattern << move.sourceBit;
		std::uint32_t r[8];
		words(convertRenderState(source), r);
		for (int w = 0; w < 8; ++w)
			EXPECT_EQ(r[w], w == move.targetWord ? pattern << move.targetBit : 0u)
				<< "s" << move.sourceWord << " bit " << move.sourceBit << " -> r" << w;
	}
}

TEST(RenderStateConversionTest, UnusedWordsAndBitsGiveNothingAndTheWholeWordsCopy)
{
	SRenderStatesGLES source{};
	// These words have no row in kMoves. Words 5 and 10 to 14 are left out of the list because
	// they are copied whole, as the second half checks.
	for (int w : {1, 6, 7, 8, 9, 15, 16, 17, 18})
		source.S[w] = 0xFFFFFFFFu;
	source.S[0] = 0x0000FF00u;                         // bits 8-15 are not read
	source.S[2] = 0x0003 | 0x00038000u;                // bits 0-1 and 15-17
	source.S[3] = 0x01000FFFu;                         // bits 0-11 and 24
	source.S[4] = 0xFFFFFFFEu;
	std::uint32_t r[8];
	words(convertRenderState(source), r);
	for (int w = 0; w < 8; ++w)
		EXPECT_EQ(r[w], 0u) << "r" << w;

	const float floats[5] = {1.5f, 2.0f, -0.25f, 4.0f, 0.5f};
	SRenderStatesGLES whole{};
	whole.S[5] = 0x80402010u;
	// The floats fill S[10] to S[14]; the first must come out as LineWidth and the fifth as
	// SampleCoverageValue.
	std::memcpy(&whole.S[10], floats, sizeof(floats));
	const lumora::video::detail::renderpass::SRenderState state = convertRenderState(whole);
	words(state, r);
	EXPECT_EQ(r[2], 0x80402010u);
	EXPECT_EQ(state.LineWidth, 1.5f);
	EXPECT_EQ(state.SampleCoverageValue, 0.5f);
}

TEST(EffectValueCodesTest, AcceptanceFollowsTheValueTypeTable)
{
	struct SCase
	{
		E_SHADER_PARAMETER_VALUE_TYPE type;
		std::string accepted; // code names, space separated, each with a trailing space
	};
	const SCase cases[] = {
		{ESPVT_UBYTE, ""},
		{ESPVT_INT, "int int2 int3 int4 float "},
		{ESPVT_INT2, "int2 int3 int4 "},
		{ESPVT_INT3, "int3 int4 "},
		{ESPVT_INT4, "int4 "},
		{ESPVT_FLOAT, "int float float2 float3 float4 "},
		{ESPVT_FLOAT2, "float2 float3 float4 "},
		{ESPVT_FLOAT3, "float3 float4 "},
		{ESPVT_FLOAT4, "float4 color colorf "},
		{ESPVT_FLOAT2X2, "float2x2 "},
		{ESPVT_FLOAT3X3, "float3x3 "},
		{ESPVT_FLOAT4X4, "float4x4 "},
		{ESPVT_SAMPLER2D, "sampler2D "},
		{ESPVT_SAMPLER3D, "sampler3D "},
		{ESPVT_SAMPLERCUBE, "samplerCube "},
		{ESPVT_SAMPLERRECT, "samplerRect "},
		{ESPVT_COLOR, "int3 int4 float3 float4 color colorf "},
		{ESPVT_COLORF, "int3 int4 float3 float4 color colorf "},
		{ESPVT_LIGHT, "light url "},
		{ESPVT_UNKNOWN, ""},
	};
	for (const SCase& c : cases)
	{
		std::string accepted;
		// Runs one past the last code, so EEVC_COUNT itself has to be refused; if accepted, it
		// would add a name to the string and break the comparison.
		for (std::uint32_t code = 0; code <= EEVC_COUNT; ++code)
			if (acceptsEffectValueCode(c.type, code))
				accepted += std::string(getEffectValueCodeName(code)) + " ";
		EXPECT_EQ(accepted, c.accepted) << "value type " << int(c.type);
	}
}

TEST(EffectValueCodesTest, CodesConvertToTheNextValueTypeWithItsElementSize)
{
	EXPECT_EQ(getEffectValueCodeType(EEVC_INT), ESPVT_INT);
	EXPECT_EQ(getEffectValueCodeType(EEVC_FLOAT4X4), ESPVT_FLOAT4X4);
	EXPECT_EQ(getEffectValueCodeType(EEVC_SAMPLERRECT), ESPVT_SAMPLERRECT);
	EXPECT_EQ(getEffectValueCodeType(EEVC_LIGHT), ESPVT_LIGHT);
	for (std::uint32_t code : {EEVC_SURFACE, EEVC_URL, EEVC_TECHNIQUE, EEVC_COUNT})
		EXPECT_EQ(getEffectValueCodeType(code), ESPVT_UNKNOWN) << code;
	// The list follows the order of the codes. A code added without a size here would be compared
	// with 0, the value of a missing initialiser.
	const std::uint32_t sizes[EEVC_COUNT] = {4, 8, 12, 16, 4, 8, 12, 16, 16, 36, 64, 4, 4, 4, 4, 4, 16, 4, 0, 0, 0};
	for (std::uint32_t code = 0; code < EEVC_COUNT; ++code)
		EXPECT_EQ(getEffectValueCodeElementSize(code), sizes[code]) << getEffectValueCodeName(code);
	EXPECT_STREQ(getEffectValueCodeName(EEVC_TECHNIQUE), "technique");
	EXPECT_STREQ(getEffectValueCodeName(200), "unknown");
}

TEST(EffectValueCodesTest, IdentityWithinTheToleranceOnly)
{
	float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
	EXPECT_TRUE(isIdentityMatrix(m));
	m[5] = 1.0000005f;
	m[7] = -0.0000005f;
	EXPECT_TRUE(isIdentityMatrix(m));
	m[7] = 0.00001f;
	EXPECT_FALSE(isIdentityMatrix(m));
	// Put back to 0 so that the next check fails for m[15] alone; m[5] is still slightly off but
	// within the tolerance.
	m[7] = 0;
	m[15] = 0.99f;
	EXPECT_FALSE(isIdentityMatrix(m));
}

TEST(NullShaderNamesTest, NamesPastSixDigitsGrowInsteadOfOverrunning)
{
	SNullShaderName name;
	const std::pair<std::uint32_t, const char*> cases[] = {
		{0, "0"}, {999999, "999999"}, {1000000, "1000000"}, {4294967295u, "4294967295"}};
	for (const auto& [n, expected] : cases)
	{
		// The filling leaves no zero byte behind, so the comparison holds only if the formatter
		// writes its own terminator.
		std::memset(name, 'x', sizeof(name));
		formatNullShaderName(n, name);
		EXPECT_STREQ(name, expected);
	}
	SNullShaderName first, second;
	takeNextNullShaderName(first);
	takeNextNullShaderName(second);
	// Names come from a running counter that earlier calls may have moved, so the test relies on
	// the step of 1 and not on a starting value.
	EXPECT_EQ(std::stoul(second), std::stoul(first) + 1);
}

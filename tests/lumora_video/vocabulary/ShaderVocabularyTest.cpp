/*
 * Shader variable names are turned into parameter types, vertex attributes and index numbers by
 * guessing functions, and tables of names with their expected results check those guesses. The
 * remaining tests cover the data behind them: the display names, the value-type tables, and the
 * split between parameters that are automatic and those that are not. The display names serve as
 * look-up keys too, so a changed entry in a name table can alter what the guessing functions find.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/video/ELightType.h"
#include "lumora/video/EShaderParameterValueType.h"
#include "lumora/video/EShaderStage.h"
#include "lumora/video/ShaderVocabulary.h"

using namespace lumora;
using namespace lumora::video;

namespace
{

// The expected result is a plain int so that one struct serves several enums as well as light
// numbers, where -1 means no number.
struct NameCase
{
	const char* name;
	int expected;
};

// Case, spaces, underscores, digits and bracketed parts do not count: "clipPlane[3]" is looked up
// like "clipplane". A prefix does count, so "u_lightPosition" is not found. Empty names and names
// with bytes outside ASCII give ESPT_UNKNOWN.
const NameCase kParameterTypeCases[] = {
	{"LightPosition0", ESPT_LIGHT_POSITION},
	{"clipPlane[3]", ESPT_CLIP_PLANE},
	{"Texture1", ESPT_TEXTURE},
	{"Model View Matrix", ESPT_MODEL_VIEW_MATRIX}, // through the display name
	{"u_lightPosition", ESPT_UNKNOWN},
	{"viewprojectioninversetransposed", ESPT_VIEW_PROJECTION_MATRIX_INVERSE_TRANSPOSE},
	{"viewinversetransposed", ESPT_VIEW_MATRIX_INVERSE_TRANSPOSE},
	{"Point Size", ESPT_POINT_SIZE},
	{"texture bias", ESPT_TEXTURE_BIAS},
	{"texture_bias", ESPT_TEXTURE_BIAS},
	{"boneQuat[12]", ESPT_BONE_QUATERNIONS},
	{"lightPos", ESPT_LIGHT_POSITION},
	{"LIGHTPOS", ESPT_LIGHT_POSITION},
	{"light", ESPT_LIGHT},
	{"Emsission Color", ESPT_EMISSION_COLOR},
	{"WVP", ESPT_MODEL_VIEW_PROJECTION_MATRIX},
	{"time", ESPT_TIME},
	{"light.spot_cutoff", ESPT_LIGHT_SPOT_CUTOFF},
	{"fog.start_end[0]", ESPT_FOG_START_END},
	{"sampler]2[x]", ESPT_UNKNOWN}, // unbalanced: "samplerx" is what is looked up
	{"", ESPT_UNKNOWN},
	{"\xC3\x89toile", ESPT_UNKNOWN},
};

TEST(ShaderVocabulary, GuessesParameterTypesFromNames)
{
	for (const NameCase& c : kParameterTypeCases)
		EXPECT_EQ(guessShaderParameterType(c.name), c.expected) << c.name;
	// Bracket contents and digits never reach the look-up.
	EXPECT_EQ(guessShaderParameterType("bones[12]"), guessShaderParameterType("bones"));
}

TEST(ShaderVocabulary, EveryDisplayNameAndAliasLeadsBackToItsValue)
{
	// The null pointer is not read; its type alone picks the table.
	const char* const* names = getStringsInternal(static_cast<E_SHADER_PARAMETER_TYPE*>(nullptr));
	for (int v = 0; v < ESPT_COUNT; ++v)
	{
		const std::string name = names[v];
		// Digits would be dropped, and none of the display names has any.
		ASSERT_EQ(name.find_first_of("0123456789"), std::string::npos);
		EXPECT_EQ(guessShaderParameterType(name.c_str()), v) << name;
	}
	// The table ends in a null entry, so it can also be walked without knowing the count.
	EXPECT_EQ(names[ESPT_COUNT], nullptr);
}

TEST(ShaderVocabulary, LookUpsLeaveTheProcessHeapAsTheyFoundIt)
{
	// With the overflow turned off, the look-ups have to manage with the scratch heap, and they
	// must leave this setting as they found it.
	core::setProcessBufferHeapExcessEnabled(false);
	// Taken before the first look-up. Scratch memory that a look-up kept would show as a higher
	// count at the end.
	const std::size_t used = core::getProcessBufferHeapUsedBytes();
	EXPECT_EQ(guessShaderParameterType("ModelViewMatrix"), ESPT_MODEL_VIEW_MATRIX);
	EXPECT_EQ(guessShaderVertexAttribute("position"), EVA_POSITION);
	EXPECT_EQ(guessSubIdFromName("light3", "light"), 3);
	EXPECT_FALSE(core::isProcessBufferHeapExcessEnabled());
	EXPECT_EQ(core::getProcessBufferHeapUsedBytes(), used);
	// Turned on again before the long name below, which needs it. The checks above do not end the
	// test when they fail, so this line is still reached.
	core::setProcessBufferHeapExcessEnabled(true);

	// A name longer than the whole scratch heap still works through the overflow.
	std::string huge(300000, 'x');
	// 300004 characters that end in a known name. The result is still unknown, because the whole
	// name is compared and not its end.
	huge += "time";
	EXPECT_EQ(guessShaderParameterType(huge.c_str()), ESPT_UNKNOWN);
}

// Here digits do matter: coordinates 0 to 7 exist, so 8 and 9 give EVA_NONE. When there is a dot,
// only the part after the first one is looked up, so "a.b.normal" becomes "b.normal" and is not
// found.
const NameCase kVertexAttributeCases[] = {
	{"TexCoord1", EVA_TEXCOORD1},
	{"in.Color1", EVA_COLOR1},
	{"TexCoord9", EVA_NONE},
	{"TexCoord8", EVA_NONE},
	{"a.TexCoord0", EVA_TEXCOORD0},
	{"pos.x", EVA_NONE}, // the part after the dot is "x"
	{"VERTEX", EVA_POSITION},
	{"SecondaryColor", EVA_COLOR1},
	{"skinIndex", EVA_SKIN_INDICES},
	{"a.b.normal", EVA_NONE}, // only the first dot splits
	{"coord7", static_cast<int>(EVA_TEXCOORD0) + 7},
};

TEST(ShaderVocabulary, GuessesVertexAttributesFromNames)
{
	for (const NameCase& c : kVertexAttributeCases)
		EXPECT_EQ(guessShaderVertexAttribute(c.name), c.expected) << c.name;
}

// A case for one of the two forms of guessSubIdFromName: with a prefix text or with a parameter
// type.
struct SubIdCase
{
	const char* name;
	int type; // -1: the prefix form with "light"
	int expected;
};

// 255 means no number was found. What a name without digits gives depends on the type: textures,
// light colours and fog fall back to 0, bones to 255. ESPT_TIME has no sub ids, so even "Light4"
// gives 255. Larger numbers lose their upper bits: 300 - 256 = 44.
const SubIdCase kSubIdCases[] = {
	{"Light12Diffuse", -1, 12},
	{"lightDiffuse", -1, 255},
	{"diffuse", -1, 255},
	{"light300", ESPT_LIGHT_POSITION, 44}, // kept in 8 bits
	{"bone_quat", ESPT_BONE_QUATERNIONS, 255},
	{"bone_quat[7]", ESPT_BONE_QUATERNIONS, 7},
	{"BoneQuat3", ESPT_BONE_QUATERNIONS, 3},
	{"sampler", ESPT_TEXTURE, 0},
	{"texture2", ESPT_TEXTURE, 2},
	{"uSampler1", ESPT_TEXTURE_BIAS, 1},
	{"LightColor", ESPT_LIGHT_DIFFUSE_COLOR, 0},
	{"clip_plane5", ESPT_CLIP_PLANE, 5},
	{"fogColor", ESPT_FOG_COLOR, 0},
	{"fog2.density", ESPT_FOG_DENSITY, 2},
	{"Light4", ESPT_TIME, 255},
};

TEST(ShaderVocabulary, FindsSubIdsInNames)
{
	for (const SubIdCase& c : kSubIdCases)
	{
		const int id = c.type < 0 ? guessSubIdFromName(c.name, "light")
		                          : guessSubIdFromName(c.name, static_cast<E_SHADER_PARAMETER_TYPE>(c.type));
		EXPECT_EQ(id, c.expected) << c.name;
	}
}

// Parameters of one light share a key made of "light" and its number, so "u_Light12Diffuse" goes
// to "light12": what stands before and after is dropped and the case is lowered. Without a number
// the key is just "light".
TEST(ShaderVocabulary, GroupsLightParametersByLightName)
{
	const NameCase cases[] = {{"Light0Position", 0}, {"u_Light12Diffuse", 12}, {"LightPosition", -1}};
	for (const NameCase& c : cases)
	{
		const std::string expected = c.expected < 0 ? "light" : "light" + std::to_string(c.expected);
		core::SSharedString name = getLightParameterName(c.name);
		EXPECT_EQ(std::string(name.c_str()), expected) << c.name;
		EXPECT_EQ(name, core::SSharedString(expected.c_str())); // interned
	}
	// A name without "light" in it belongs to no group and gives an empty string.
	EXPECT_TRUE(getLightParameterName("diffuse").empty());
}

// Takes an int so that enumerators can be passed directly; the field itself has 16 bits.
SShaderParameterDef makeDef(const char* name, int type)
{
	SShaderParameterDef def;
	def.Name = name;
	def.Type = static_cast<std::uint16_t>(type);
	return def;
}

// The return value is the number of automatic parameters, which is also the index of the first
// other one. Both groups keep their order: time, world, size, then tex, tex2.
TEST(ShaderVocabulary, SortingPutsAutomaticParametersFirstStably)
{
	SShaderParameterDef mixed[] = {makeDef("time", ESPT_TIME), makeDef("tex", ESPT_TEXTURE),
	                               makeDef("world", ESPT_MODEL_MATRIX), makeDef("tex2", ESPT_TEXTURE),
	                               makeDef("size", ESPT_POINT_SIZE)};
	const core::SSharedString tex("tex");
	// Counted once the array exists, so the array's own reference is included. Sorting moves the
	// definitions about and must end with the same count, neither losing nor adding a reference.
	const std::int32_t texReferences = tex.getReferenceCount();
	EXPECT_EQ(sortParameters(mixed, 5), 3);
	const char* order[] = {"time", "world", "size", "tex", "tex2"};
	for (int i = 0; i < 5; ++i)
		EXPECT_STREQ(mixed[i].Name.c_str(), order[i]);
	EXPECT_EQ(tex.getReferenceCount(), texReferences);

	SShaderParameterDef none[] = {makeDef("a", ESPT_COLOR), makeDef("b", ESPT_CONSTANT)};
	// With nothing automatic the result is 0 and the order stays as it was. A null array is
	// accepted when the count is 0.
	EXPECT_EQ(sortParameters(none, 2), 0);
	EXPECT_STREQ(none[0].Name.c_str(), "a");
	EXPECT_STREQ(none[1].Name.c_str(), "b");
	EXPECT_EQ(sortParameters(nullptr, 0), 0);
}

TEST(ShaderVocabulary, NameTablesEndRightAfterTheirLastValue)
{
	struct TableCase
	{
		const char* const* table;
		int count;
		const char* last;
	};
	// The counts are written out as numbers, so a table that gains or loses an entry fails here
	// until its count is changed too. With 62 names the last is at index 61 and the null at 62.
	const TableCase cases[] = {
		{getStringsInternal(static_cast<E_SHADER_PARAMETER_TYPE*>(nullptr)), 62, "Time"},
		{getStringsInternal(static_cast<E_SHADER_PARAMETER_VALUE_TYPE*>(nullptr)), 19, "light"},
		{getStringsInternal(static_cast<E_VERTEX_ATTRIBUTE*>(nullptr)), 24, "SkinIndices"},
		{getStringsInternal(static_cast<E_LIGHT_TYPE*>(nullptr)), 4, "Ambient"},
		{getStringsInternal(static_cast<E_SHADER_STAGE*>(nullptr)), 2, "Secondary"},
	};
	for (const TableCase& c : cases)
	{
		for (int v = 0; v < c.count; ++v)
			ASSERT_NE(c.table[v], nullptr) << c.last;
		EXPECT_STREQ(c.table[c.count - 1], c.last);
		EXPECT_EQ(c.table[c.count], nullptr) << c.last;
	}
	// This exact text is also what the "Emsission Color" look-up case above has to find, so the
	// two must change together.
	EXPECT_STREQ(getStringsInternal(static_cast<E_SHADER_PARAMETER_TYPE*>(nullptr))[ESPT_EMISSION_COLOR],
	             "Emsission Color");
}

TEST(ShaderVocabulary, ValueTypeTablesDescribeTheStorage)
{
	using Inspection = detail::SShaderParameterTypeInspection;
	// Sizes are in bytes and array sizes in elements: nine 4-byte floats make 36, and a 4 x 4
	// matrix has 16 elements.
	EXPECT_EQ(Inspection::ValueTypeSize[ESPVT_FLOAT3X3], 36);
	EXPECT_EQ(Inspection::ValueTypeArraySize[ESPVT_FLOAT4X4], 16);
	EXPECT_EQ(Inspection::ValueTypeBaseType[ESPVT_COLOR], ESPVT_UBYTE);
	// Reference types must hold a whole pointer.
	for (int t : {ESPVT_FLOAT4X4, ESPVT_SAMPLER2D, ESPVT_SAMPLERRECT, ESPVT_LIGHT})
		EXPECT_GE(Inspection::ValueTypeSize[t], sizeof(void*)) << t;
	// Colour-like types accept each other; a float accepts an int.
	const std::uint32_t colours = (1u << ESPVT_FLOAT4) | (1u << ESPVT_COLOR) | (1u << ESPVT_COLORF);
	// Each entry is a bit mask with one bit per accepted source type. The comparison is exact, so
	// a type added to one of the three must be added to all.
	for (int t : {ESPVT_FLOAT4, ESPVT_COLOR, ESPVT_COLORF})
		EXPECT_EQ(Inspection::Convertions[t], colours) << t;
	EXPECT_EQ(Inspection::Convertions[ESPVT_FLOAT], (1u << ESPVT_INT) | (1u << ESPVT_FLOAT));
}

// The checks sit at the edges: the last type, ESPT_TIME, is automatic, while ESPT_COUNT just past
// it and ESPT_UNKNOWN are not, so values that name no parameter get false. sortParameters is
// expected to put the same types first.
TEST(ShaderVocabulary, AutomaticTypesAreExactlyTheDriversOwn)
{
	EXPECT_FALSE(isAutomaticShaderParameterType(ESPT_TEXTURE_BIAS));
	EXPECT_TRUE(isAutomaticShaderParameterType(ESPT_POINT_SIZE));
	EXPECT_TRUE(isAutomaticShaderParameterType(ESPT_TIME));
	EXPECT_FALSE(isAutomaticShaderParameterType(ESPT_COUNT));
	EXPECT_FALSE(isAutomaticShaderParameterType(ESPT_UNKNOWN));
}

} // namespace

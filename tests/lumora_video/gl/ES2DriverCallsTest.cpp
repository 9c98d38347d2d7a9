#include <map>
#include <string>

#include <gtest/gtest.h>

#include "lumora_video/gl/ES2DriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// Reads every attribute the vocabulary knows, and one it does not ("Wobble").
const char* const AttributeVertex = "attribute vec4 Vertex;\n"
									"attribute vec4 Color;\n"
									"attribute vec3 Normal;\n"
									"attribute vec4 SkinIndices;\n"
									"attribute vec4 Wobble;\n"
									"uniform mat4 WorldViewProjectionMatrix;\n"
									"varying vec4 vColor;\n"
									"void main() {\n"
									"  vColor = Color + vec4(Normal, 0.0) + SkinIndices + Wobble;\n"
									"  gl_Position = WorldViewProjectionMatrix * Vertex;\n"
									"}\n";
const char* const PassFragment = "precision mediump float;\n"
								 "varying vec4 vColor;\n"
								 "void main() { gl_FragColor = vColor; }\n";

//! One stream of a set: attribute, value type, components, byte offset.
struct SStreamLayout
{
	E_VERTEX_ATTRIBUTE Attribute;
	E_VERTEX_ATTRIBUTE_VALUE_TYPE Type;
	std::uint16_t Components;
	std::uint32_t Offset;
};
} // namespace

class ES2DriverCallsTest : public ES2DriverTest
{
protected:
	//! Streams of the layouts over one buffer (32 bytes a vertex), as setupArrays gets them.
	boost::intrusive_ptr<CVertexStreams> typed(const std::vector<SStreamLayout>& layouts,
											   const boost::intrusive_ptr<IBuffer>& buffer)
	{
		std::uint32_t mask = 0;
		for (const SStreamLayout& s : layouts)
			mask |= 1u << s.Attribute;
		boost::intrusive_ptr<CVertexStreams> set = CVertexStreams::allocate(mask);
		for (SVertexStream* stream = set->begin(); stream != set->end(); ++stream)
			for (const SStreamLayout& s : layouts)
				if (stream->Attribute == s.Attribute)
				{
					stream->Buffer = buffer;
					stream->ValueType = s.Type;
					stream->ComponentCount = s.Components;
					stream->Offset = s.Offset;
					stream->Stride = 32;
				}
		set->setVertexCount(4);
		return set;
	}
	//! The stream table setupArrays takes: attribute to stream index.
	static std::vector<std::uint8_t> table(const CVertexStreams& set)
	{
		std::vector<std::uint8_t> t(EVA_COUNT, 255);
		std::uint8_t i = 0;
		for (const SVertexStream* s = set.begin(); s != set.end(); ++s, ++i)
			t[s->Attribute] = i;
		return t;
	}
	//! Location of each known attribute of the program.
	static std::map<std::uint32_t, std::uint16_t> locations(const CGLSLShader& shader)
	{
		std::map<std::uint32_t, std::uint16_t> out;
		for (unsigned i = 0; i < shader.getVertexAttributeCount(); ++i)
			if (shader.getVertexAttributes()[i].Type < EVA_COUNT)
				out[shader.getVertexAttributes()[i].Type] = shader.getVertexAttributes()[i].Index;
		return out;
	}
	const CGLSLShader& attributeProgram()
	{
		Program = program("attributes", AttributeVertex, PassFragment);
		EXPECT_TRUE(Program);
		return *Program->asGLSLShader();
	}
	boost::intrusive_ptr<const IShader> Program;
	std::vector<std::uint8_t> Bytes = std::vector<std::uint8_t>(4 * 32, 0);
};

// Unsigned-byte colours are normalized; unsigned-short positions, byte skin indices and floats
// are not. An attribute without a stream gets its constant; one the vocabulary does not know is
// skipped.
TEST_F(ES2DriverCallsTest, NormalizesOnlyIntegerAttributesThatAreNotPositionsOrIndices)
{
	const CGLSLShader& shader = attributeProgram();
	auto where = locations(shader);
	ASSERT_EQ(where.size(), 4u);
	boost::intrusive_ptr<IBuffer> buffer = Driver->createBuffer(EBT_VERTEX, EBU_CLIENT, 128, Bytes.data(), false);
	auto set = typed({{EVA_POSITION, EVAVT_USHORT, 3, 0},
					  {EVA_COLOR0, EVAVT_UBYTE, 4, 8},
					  {EVA_SKIN_INDICES, EVAVT_UBYTE, 4, 12}},
					 buffer);
	gl.clearCounts();
	Driver->setupArrays(shader, *set, table(*set).data());
	std::map<double, double> normalized;
	for (const auto& call : gl.calls("glVertexAttribPointer"))
		normalized[call.Args[0]] = call.Args[3];
	EXPECT_EQ(normalized.size(), 3u);
	EXPECT_EQ(normalized[where[EVA_POSITION]], GL_FALSE);
	EXPECT_EQ(normalized[where[EVA_COLOR0]], GL_TRUE);
	EXPECT_EQ(normalized[where[EVA_SKIN_INDICES]], GL_FALSE);
	// The normal has no stream: its default (0, 0, 1, 1), and its array stays off.
	const auto constants = gl.calls("glVertexAttrib4f");
	ASSERT_EQ(constants.size(), 1u);
	EXPECT_EQ(constants[0].Args[0], where[EVA_NORMAL]);
	EXPECT_EQ(std::vector<double>(constants[0].Args.begin() + 1, constants[0].Args.end()),
			  (std::vector<double>{0, 0, 1, 1}));
	EXPECT_EQ(Driver->getEnabledArrayMask() & (1u << where[EVA_NORMAL]), 0u);

	auto floats = typed({{EVA_POSITION, EVAVT_FLOAT, 3, 0}, {EVA_NORMAL, EVAVT_FLOAT, 3, 12}}, buffer);
	gl.clearCounts();
	Driver->setupArrays(shader, *floats, table(*floats).data());
	for (const auto& call : gl.calls("glVertexAttribPointer"))
		EXPECT_EQ(call.Args[3], GL_FALSE) << "location " << call.Args[0];
}

// Two attributes of one buffer object bind it once, and a buffer the cache holds is not bound
// again; arrays are enabled and disabled only where the mask changes.
TEST_F(ES2DriverCallsTest, BindsEachBufferOnceAndTogglesOnlyChangedArrays)
{
	const CGLSLShader& shader = attributeProgram();
	auto where = locations(shader);
	boost::intrusive_ptr<IBuffer> buffer = Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 128, Bytes.data(), false);
	auto first = typed({{EVA_POSITION, EVAVT_FLOAT, 3, 0}, {EVA_COLOR0, EVAVT_UBYTE, 4, 12}}, buffer);
	Driver->setupArrays(shader, *first, table(*first).data()); // uploads the buffer object
	Driver->bindBuffer(EBT_VERTEX, 0);
	gl.clearCounts();
	Driver->setupArrays(shader, *first, table(*first).data());
	EXPECT_EQ(gl.count("glBindBuffer"), 1u);
	EXPECT_EQ(gl.count("glEnableVertexAttribArray") + gl.count("glDisableVertexAttribArray"), 0u);
	gl.clearCounts();
	Driver->setupArrays(shader, *first, table(*first).data());
	EXPECT_EQ(gl.count("glBindBuffer"), 0u) << "the cache holds it";

	// {Position, Color} then {Position, Normal}: one disable, one enable, Position untouched.
	auto second = typed({{EVA_POSITION, EVAVT_FLOAT, 3, 0}, {EVA_NORMAL, EVAVT_FLOAT, 3, 16}}, buffer);
	gl.clearCounts();
	Driver->setupArrays(shader, *second, table(*second).data());
	const auto disabled = gl.calls("glDisableVertexAttribArray");
	const auto enabled = gl.calls("glEnableVertexAttribArray");
	ASSERT_EQ(disabled.size(), 1u);
	ASSERT_EQ(enabled.size(), 1u);
	EXPECT_EQ(disabled[0].Args[0], where[EVA_COLOR0]);
	EXPECT_EQ(enabled[0].Args[0], where[EVA_NORMAL]);
}

// The world never flushes; view and projection flush after the base's array took the matrix and
// before the driver's own copy changes.
TEST_F(ES2DriverCallsTest, OnlyViewAndProjectionFlush)
{
	core::CMatrix4<float> m;
	m[12] = 3.0f;
	m.setIdentityFlag(false);
	const int before = Driver->Flushes;
	Driver->setTransform(ETS_WORLD, m);
	EXPECT_EQ(Driver->Flushes, before);
	EXPECT_EQ(Driver->World[12], 3.0f);
	Driver->setTransform(ETS_VIEW, m);
	EXPECT_EQ(Driver->Flushes, before + 1);
	EXPECT_EQ(Driver->FlushSawBaseView, 3.0f);
	EXPECT_EQ(Driver->FlushSawOwnView, 0.0f);
	Driver->setTransform(ETS_PROJECTION, m);
	EXPECT_EQ(Driver->Flushes, before + 2);
}

// A single-pass technique drawn twice with one material makes its program current once; a
// two-pass one applies each pass's render state on every draw.
TEST_F(ES2DriverCallsTest, AppliesPassesOnlyWhenTheyChange)
{
	auto shader = program("plain", "attribute vec4 Vertex;\nuniform mat4 WorldViewProjectionMatrix;\n"
								   "void main() { gl_Position = WorldViewProjectionMatrix * Vertex; }\n",
						  "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n");
	ASSERT_TRUE(shader);
	auto single = material(renderer("single", {shader}));
	auto quad = streams(GLGeometry::quad(0, 0, 8, 8), 0);
	gl.clearCounts();
	Driver->setMaterial(single, 0, nullptr);
	draw(quad, GLGeometry::strip(4));
	Driver->setMaterial(single, 0, nullptr);
	draw(quad, GLGeometry::strip(4));
	EXPECT_EQ(gl.count("glUseProgram"), 1u);

	detail::renderpass::SRenderState less, equal;
	less.DepthFunc = ECF_LESS;
	equal.DepthFunc = ECF_EQUAL;
	auto twoPass = material(renderer("two passes", {shader, shader}, {less, equal}));
	Driver->setMaterial(twoPass, 0, nullptr);
	draw(quad, GLGeometry::strip(4));
	gl.clearCounts();
	Driver->setMaterial(twoPass, 0, nullptr);
	draw(quad, GLGeometry::strip(4));
	Driver->flush();
	EXPECT_EQ(gl.count("glDepthFunc"), 2u) << "each pass on every draw";
	EXPECT_EQ(gl.count("glUseProgram"), 0u) << "both passes run one program";
}

// A blending pass sends its blend colour when it differs from GL's; the setter does the same.
TEST_F(ES2DriverCallsTest, SendsTheBlendColourOfAPassAndOfTheSetter)
{
	auto shader = program("plain", "attribute vec4 Vertex;\nvoid main() { gl_Position = Vertex; }\n",
						  "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n");
	ASSERT_TRUE(shader);
	detail::renderpass::SRenderState blending;
	blending.BlendEnable = 1;
	blending.BlendColor = SColor(255, 0, 51, 255);
	auto m = material(renderer("blend colour", {shader}, {blending}));
	gl.clearCounts();
	Driver->setMaterial(m, 0, nullptr);
	const auto calls = gl.calls("glBlendColor");
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_FLOAT_EQ(calls[0].Args[0], 1.0f);
	EXPECT_FLOAT_EQ(calls[0].Args[2], 0.2f);
	EXPECT_EQ(Driver->getBlendColor(), SColor(255, 0, 51, 255));
	gl.clearCounts();
	Driver->setBlendColor(SColor(255, 0, 51, 255));
	EXPECT_EQ(gl.count("glBlendColor"), 0u) << "already set";
	Driver->setBlendColor(SColor(0, 0, 0, 0));
	EXPECT_EQ(gl.count("glBlendColor"), 1u);
}

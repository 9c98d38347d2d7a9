#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora_video/gl/ES2DriverHarness.h"

using namespace lumora::video;

namespace
{
const char* const ColorVertex = "attribute vec4 Vertex;\n"
								"attribute vec4 Color;\n"
								"uniform mat4 WorldViewProjectionMatrix;\n"
								"varying vec4 vColor;\n"
								"void main() { vColor = Color; gl_Position = WorldViewProjectionMatrix * Vertex; }\n";
const char* const ColorFragment = "precision mediump float;\n"
								  "varying vec4 vColor;\n"
								  "uniform vec4 DiffuseColor;\n"
								  "void main() { gl_FragColor = vColor * DiffuseColor; }\n";

bool hasWord(const char* list, const char* word)
{
	const std::string all = std::string(" ") + (list != nullptr ? list : "") + " ";
	return all.find(std::string(" ") + word + " ") != std::string::npos;
}
} // namespace

// On Mesa's ES 2.0 context: type 8, 6 clip planes, min(image units, 4) units, GL's attribute
// limit, the capability word with the extension bits read from the live string, bit 21, the
// stencil row and the GLSL version from its digits.
TEST_F(ES2DriverTest, InitialisesFromWhatTheContextReports)
{
	const CProgrammableGLProcSet& real = *CProgrammableGLProcSet::getSystem();
	EXPECT_EQ(Driver->getDriverType(), 8);
	EXPECT_EQ(Driver->getMaxUserClipPlanes(), 6u);
	GLint units = 0, attributes = 0;
	real.glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
	real.glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
	EXPECT_EQ(Driver->getTextureUnitCount(), static_cast<unsigned>(std::min(units, 4)));
	EXPECT_EQ(Driver->getMaxVertexAttributes(), static_cast<unsigned>(attributes));

	const char* extensions = reinterpret_cast<const char*>(real.glGetString(GL_EXTENSIONS));
	std::uint32_t expected = 0x1 | 0x40 /* 2D textures, from the interface */ | 0x4 | 0x8 | 0x10 | 0x100 | 0x800 | 0x1000 | 0x40000 | 0x80000 | 0x200000 | 0x1000000;
	if (units >= 2)
		expected |= 0x2;
	if (hasWord(extensions, "GL_ARB_texture_non_power_of_two") || hasWord(extensions, "GL_OES_texture_npot") ||
		hasWord(extensions, "GL_APPLE_texture_2D_limited_npot"))
		expected |= 1u << 5;
	if (hasWord(extensions, "GL_EXT_texture3D") || hasWord(extensions, "GL_OES_texture_3D"))
		expected |= 1u << 7;
	if (hasWord(extensions, "GL_ARB_texture_rectangle") || hasWord(extensions, "GL_NV_texture_rectangle"))
		expected |= 1u << 9;
	if (hasWord(extensions, "GL_EXT_texture_filter_anisotropic"))
		expected |= 1u << 17;
	EXPECT_EQ(Driver->getFeatureFlags() & 0x3FFFFFF, expected);

	EXPECT_EQ(Driver->row(STENCIL8).RenderTargetFormat, STENCIL8);
	EXPECT_EQ(Driver->row(STENCIL8).RenderBufferFormat, static_cast<std::uint32_t>(GL_STENCIL_INDEX8));

	const char* glsl = reinterpret_cast<const char*>(real.glGetString(GL_SHADING_LANGUAGE_VERSION));
	const char* dot = std::strchr(glsl, '.');
	ASSERT_NE(dot, nullptr);
	const unsigned version = (dot[-1] - '0') * 100 + (dot[1] - '0') * 10 + (dot[2] - '0');
	EXPECT_EQ(Driver->getShaderHandler().getGLSLVersion(), version);
}

// A vertex-coloured quad through a small program, its colour scaled by a material colour.
TEST_F(ES2DriverTest, DrawsAVertexColouredQuadThroughAProgram)
{
	auto shader = program("colour", ColorVertex, ColorFragment);
	ASSERT_TRUE(shader);
	auto m = material(renderer("colour", {shader}));
	const std::uint16_t diffuse = m->getMaterialRenderer()->getParameterID(ESPT_DIFFUSE_COLOR);
	ASSERT_NE(diffuse, INVALID_ID);
	ASSERT_TRUE(m->setParameterCvt(diffuse, 0, SColor(255, 255, 128, 255)));
	std::vector<STestVertex> v = GLGeometry::quad(8, 8, 40, 40);
	for (STestVertex& x : v)
		x.Color = SColor(200, 100, 50, 255);
	clear();
	Driver->setMaterial(m, 0, nullptr);
	ASSERT_TRUE(draw(streams(v, 1u << EVA_COLOR0), GLGeometry::strip(4)));
	Driver->flush();
	EXPECT_TRUE(nearColor(pixel(20, 20), 200, 100, 25, 2));
	EXPECT_TRUE(nearColor(pixel(50, 50), 0, 0, 0));
}

// A renderer without techniques draws through the pink program: its outline in (204, 76, 127)
// from the shader's own constant (the renderer has no parameter the program reads).
TEST_F(ES2DriverTest, ARendererWithoutTechniquesDrawsThePinkWireframe)
{
	auto& m = *Driver->getMaterialRendererManager();
	ASSERT_TRUE(m.beginMaterialRenderer("no techniques", true));
	auto renderer = m.getMaterialRenderer(m.endMaterialRenderer());
	ASSERT_TRUE(renderer);
	const IShader* pink = renderer->getTechnique(0).passes[0].shader.get();
	ASSERT_NE(pink, nullptr);
	ASSERT_NE(pink->asGLSLShader(), nullptr);
	const std::uint16_t wvp = pink->getParameterID("WorldViewProjectionMatrix", ESS_PRIMARY);
	ASSERT_NE(wvp, INVALID_ID);
	EXPECT_EQ(pink->getParameters(ESS_PRIMARY)[wvp].Type, ESPT_MODEL_VIEW_PROJECTION_MATRIX);
	EXPECT_EQ(pink->getParameters(ESS_PRIMARY)[wvp].ValueType, ESPVT_FLOAT4X4);
	ASSERT_EQ(pink->getVertexAttributeCount(), 1u);
	EXPECT_EQ(pink->getVertexAttributes()[0].Type, EVA_POSITION);

	clear();
	Driver->setMaterial(material(renderer), 0, nullptr);
	const std::vector<STestVertex> square = {GLGeometry::quad(8.5f, 8.5f, 56.5f, 56.5f)[0],
											 GLGeometry::quad(8.5f, 8.5f, 56.5f, 56.5f)[1],
											 GLGeometry::quad(8.5f, 8.5f, 56.5f, 56.5f)[3],
											 GLGeometry::quad(8.5f, 8.5f, 56.5f, 56.5f)[2]};
	ASSERT_TRUE(draw(streams(square, 0), CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_QUADS)));
	Driver->flush();
	EXPECT_TRUE(nearColor(pixel(8, 32), 204, 76, 127, 1));
	EXPECT_TRUE(nearColor(pixel(32, 32), 0, 0, 0)) << "inside clear";
}

// Over an OpenGL ES 1.1 context the programmable driver is not made (the device then falls back
// to the fixed-function one), and the GLSL version is never asked.
TEST(ES2DriverCreation, RefusesAnES1Context)
{
	GLTestContext context(8, 8, 1);
	ASSERT_TRUE(context.valid());
	ProgrammableGLCounter& gl = ProgrammableGLCounter::get();
	gl.reset();
	gl.setInner(CProgrammableGLProcSet::getSystem());
	GLTestDevice device(8, 8);
	EXPECT_EQ(COpenGLES2Driver::create(&device, gl.table(), lumora::core::dimension2d<int>(8, 8), false, nullptr, nullptr),
			  nullptr);
	for (const auto& call : gl.calls("glGetString"))
		EXPECT_NE(call.Args[0], GL_SHADING_LANGUAGE_VERSION);
	gl.reset();
}

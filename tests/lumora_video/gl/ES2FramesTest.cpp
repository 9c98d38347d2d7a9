// Frames drawn by the programmable driver on Mesa, read back; expected pixels are worked out from
// the colours and texels the test gives.
#include <gtest/gtest.h>

#include "fixtures/ImageFixtures.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_video/gl/ES2DriverHarness.h"

using namespace lumora;
using namespace lumora::video;
using Rect = core::rect<std::int32_t>;
using Point = core::position2d<std::int32_t>;

namespace
{
// Adds a 2D driver over the harness's Driver to each test, plus a helper for textures that come
// from bytes in memory. The two drivers depend on each other in one direction, so set-up and
// tear-down run in opposite orders.
class ES2FramesTest : public ES2DriverTest
{
protected:
	void SetUp() override
	{
		// The base comes first because C2DDriver is constructed on Driver.
		ES2DriverTest::SetUp();
		Driver2D = new C2DDriver(Driver);
	}
	void TearDown() override
	{
		// gtest calls TearDown even after a SetUp that failed, so the pointer may still be null
		// here. The 2D driver gives up its reference before the base takes down the driver beneath
		// it.
		if (Driver2D != nullptr)
			Driver2D->drop();
		Driver2D = nullptr;
		ES2DriverTest::TearDown();
	}
	boost::intrusive_ptr<ITexture> load(const char* name, const image_fixtures::Bytes& file)
	{
		Device.Files->add(name, file);
		boost::intrusive_ptr<ITexture> texture = Driver->getTextureManager()->getTexture(name);
		if (texture)
		{
			// With nearest filtering a pixel shows one texel unmixed, so expected colours can be
			// taken straight from the image bytes. A null texture skips this and goes back to the
			// caller, who asserts on it.
			texture->setMinFilter(ETFT_NEAREST);
			texture->setMagFilter(ETFT_NEAREST);
		}
		return texture;
	}
	C2DDriver* Driver2D = nullptr;
};
} // namespace

// The 2D driver's rectangles blend their corner colours and its images draw their texels, through
// the built-in effects' GLSL programs.
TEST_F(ES2FramesTest, TheTwoDDriverDrawsRectanglesAndImages)
{
	LogCapture log;
	// The single row holds two RGB texels, yellow (255, 255, 0) and cyan (0, 255, 255).
	auto texture = load("two.png", image_fixtures::png(2, 1, 8, 2, {{255, 255, 0, 0, 255, 255}}));
	ASSERT_TRUE(texture) << log.text();
	clear(SColor(0, 0, 0, 255));
	Driver->beginScene2D();
	// The first and third colours belong to the upper corners and the second and fourth to the
	// lower ones, so the blend runs down the 32 rows and is the same in each column.
	Driver2D->draw2DRectangle(Rect(0, 0, 64, 32), SColor(255, 0, 0, 255), SColor(0, 0, 255, 128),
							  SColor(255, 0, 0, 255), SColor(0, 0, 255, 128), nullptr);
	Driver2D->draw2DImage(texture, Point(10, 40), Rect(0, 0, 2, 1), nullptr, SColor(0xFFFFFFFFu), false);
	Driver->endScene2D();
	Driver->flush();
	// Row 0 has its centre half a pixel down, where the blend already gives about (249, 0, 4); the
	// tolerance of 6 covers that.
	EXPECT_TRUE(nearColor(pixel(5, 0), 255, 0, 0, 6)) << log.text();
	// The centre of row 31 lies at 31.5 of 32 rows, so t is about 0.984. Alpha is then about 0.51,
	// and blending over black leaves colour times alpha: red 2, blue 127.
	const float t = 31.5f / 32.0f;
	const float alpha = (255.0f * (1 - t) + 128.0f * t) / 255.0f;
	EXPECT_TRUE(nearColor(pixel(5, 31), int(255 * (1 - t) * alpha), 0, int(255 * t * alpha), 3));
	EXPECT_TRUE(nearColor(pixel(10, 40), 255, 255, 0));
	EXPECT_TRUE(nearColor(pixel(11, 40), 0, 255, 255));
	EXPECT_TRUE(nearColor(pixel(12, 40), 0, 0, 0));
	EXPECT_FALSE(log.contains("not a GLSL program", ELL_ERROR)) << log.text();
}

// A textured, vertex-coloured quad through a small program; Color0 and Normal read without
// streams as (1, 1, 1, 1) and (0, 0, 1, 1).
TEST_F(ES2FramesTest, DrawsTexturedQuadsAndGivesMissingAttributesTheirDefaults)
{
	auto texture = load("texel.png", image_fixtures::png(1, 1, 8, 2, {{255, 128, 0}}));
	ASSERT_TRUE(texture);
	auto textured = program("textured",
							"attribute vec4 Vertex;\nattribute vec2 TexCoord0;\nattribute vec4 Color;\n"
							"uniform mat4 WorldViewProjectionMatrix;\nvarying vec2 vUV;\nvarying vec4 vColor;\n"
							"void main() { vUV = TexCoord0; vColor = Color;\n"
							"  gl_Position = WorldViewProjectionMatrix * Vertex; }\n",
							"precision mediump float;\nuniform sampler2D Texture0;\nvarying vec2 vUV;\nvarying vec4 vColor;\n"
							"void main() { gl_FragColor = texture2D(Texture0, vUV) * vColor; }\n");
	auto defaults = program("defaults",
							"attribute vec4 Vertex;\nattribute vec4 Color;\nattribute vec3 Normal;\n"
							"uniform mat4 WorldViewProjectionMatrix;\nvarying vec4 vColor;\n"
							"void main() { vColor = vec4(Color.rgb * 0.5 + Normal * 0.25, Color.a);\n"
							"  gl_Position = WorldViewProjectionMatrix * Vertex; }\n",
							"precision mediump float;\nvarying vec4 vColor;\nvoid main() { gl_FragColor = vColor; }\n");
	ASSERT_TRUE(textured && defaults);
	auto m = material(renderer("textured", {textured}));
	const std::uint16_t id = m->getMaterialRenderer()->getParameterID(ESPT_TEXTURE);
	ASSERT_NE(id, INVALID_ID);
	ASSERT_TRUE(m->setParameter(id, 0, texture));
	std::vector<STestVertex> v = GLGeometry::quad(8, 8, 24, 24);
	for (STestVertex& x : v)
		x.Color = SColor(255, 255, 255, 255);
	// Equal corners leave no gradient. The texel (255, 128, 0) times a red of 128/255 gives the
	// (128, 128, 0) expected below.
	v[0].Color = v[1].Color = v[2].Color = v[3].Color = SColor(128, 255, 255, 255);
	clear();
	Driver->setMaterial(m, 0, nullptr);
	ASSERT_TRUE(draw(streams(v, (1u << EVA_COLOR0) | (1u << EVA_TEXCOORD0)), GLGeometry::strip(4)));

	Driver->setMaterial(material(renderer("defaults", {defaults})), 0, nullptr);
	// A mask of 0 passes neither colours nor normals. Blue becomes 0.5 + 0.25 = 0.75, which is 191
	// as a byte, while red and green stay at 0.5, or 128.
	ASSERT_TRUE(draw(streams(GLGeometry::quad(32, 32, 48, 48), 0), GLGeometry::strip(4)));
	Driver->flush();
	EXPECT_TRUE(nearColor(pixel(16, 16), 128, 128, 0, 2));
	// White halved plus (0, 0, 1) quartered.
	EXPECT_TRUE(nearColor(pixel(40, 40), 128, 128, 191, 2));
}

// After foreign GL calls (another program, arrays, textures, blending) the driver's state comes
// back and the next draw of the same material looks as before.
TEST_F(ES2FramesTest, RestoresItsStateAfterForeignGL)
{
	auto shader = program("flat", "attribute vec4 Vertex;\nuniform mat4 WorldViewProjectionMatrix;\n"
								  "void main() { gl_Position = WorldViewProjectionMatrix * Vertex; }\n",
						  "precision mediump float;\nuniform vec4 DiffuseColor;\n"
						  "void main() { gl_FragColor = DiffuseColor; }\n");
	ASSERT_TRUE(shader);
	auto m = material(renderer("flat", {shader}));
	ASSERT_TRUE(m->setParameterCvt(m->getMaterialRenderer()->getParameterID(ESPT_DIFFUSE_COLOR), 0, SColor(0, 200, 0, 255)));
	auto quad = streams(GLGeometry::quad(0, 0, 32, 32), 0);
	clear();
	Driver->setMaterial(m, 0, nullptr);
	ASSERT_TRUE(draw(quad, GLGeometry::strip(4)));
	// Flushed before the raw calls, so that nothing the driver still holds back is drawn under the
	// foreign state.
	Driver->flush();

	// Calls through the system's own table go past Driver, so what it remembers of the GL state no
	// longer matches.
	const CProgrammableGLProcSet& real = *CProgrammableGLProcSet::getSystem();
	real.glUseProgram(0);
	real.glEnable(GL_BLEND);
	// These factors turn whatever is drawn black, so blending left on would show up in the final
	// pixel.
	real.glBlendFunc(GL_ZERO, GL_ZERO);
	real.glEnableVertexAttribArray(5);
	real.glBindTexture(GL_TEXTURE_2D, 0);
	const GLuint program = shader->asGLSLShader()->getProgram();
	const float red[4] = {1, 0, 0, 1};
	// Uniform values live in the program object and glUniform4fv writes to the program in use. The
	// red therefore stays in the material's own program after it is unbound, and the next draw has
	// to upload the green again.
	real.glUseProgram(program);
	real.glUniform4fv(real.glGetUniformLocation(program, "DiffuseColor"), 1, red);
	real.glUseProgram(0);
	ASSERT_EQ(real.glGetError(), static_cast<GLenum>(GL_NO_ERROR));

	Driver->restoreShadowState();
	GLint current = 0;
	real.glGetIntegerv(GL_CURRENT_PROGRAM, &current);
	// The program must be bound again by the restore itself, before another draw could bind it.
	EXPECT_EQ(static_cast<GLuint>(current), program);
	clear();
	// No setMaterial comes before this draw: the material set earlier is still the current one and
	// must be applied afresh.
	ASSERT_TRUE(draw(quad, GLGeometry::strip(4)));
	Driver->flush();
	EXPECT_TRUE(nearColor(pixel(16, 16), 0, 200, 0, 1)) << "the material's colour, not blended away";
}

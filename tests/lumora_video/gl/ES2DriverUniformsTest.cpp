/*
 * Checks the values the driver gives to shader uniforms: transforms, camera, time, lights, colours
 * and sampler units. Most tests build a one-pass material around a tiny program, draw one quad
 * with it and read the uniform back from GL. The reads use the system's table directly, so they do
 * not appear among the counted calls. The fixture remembers the program made last, and the read
 * helpers query that one, so a test that builds a second program can no longer read the first
 * through them.
 */
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "lumora/os/Timer.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_video/gl/ES2DriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
const char* const PlainFragment = "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0); }\n";

// Elements 12 to 14 hold the translation, and the rest stays as in the identity. The identity flag
// is cleared by hand so that the matrix is not taken for an identity after the writes.
core::CMatrix4<float> translation(float x, float y, float z)
{
	core::CMatrix4<float> m;
	m[12] = x;
	m[13] = y;
	m[14] = z;
	m.setIdentityFlag(false);
	return m;
}
// A factor of 0 gives a singular matrix, which the inverse test relies on.
core::CMatrix4<float> scale(float s)
{
	core::CMatrix4<float> m;
	m[0] = m[5] = m[10] = s;
	m.setIdentityFlag(false);
	return m;
}
} // namespace

// Adds a position-only quad and helpers to draw it and to read uniforms back from the current
// Shader.
class ES2DriverUniformsTest : public ES2DriverTest
{
protected:
	//! A one-pass material over a program of the vertex source and the plain fragment.
	boost::intrusive_ptr<CMaterial> over(const char* name, const char* vertex, const char* fragment = PlainFragment)
	{
		Shader = program(name, vertex, fragment);
		// EXPECT is used because ASSERT cannot be used in a function that returns a value; a
		// failed compile gives a null material.
		EXPECT_TRUE(Shader) << name;
		return Shader ? material(renderer(name, {Shader})) : nullptr;
	}
	void drawWith(const boost::intrusive_ptr<CMaterial>& m)
	{
		Driver->setMaterial(m, 0, nullptr);
		// A failed ASSERT leaves only this helper, and the calling test goes on.
		ASSERT_TRUE(draw(Quad, GLGeometry::strip(4)));
	}
	// GL fills only as many floats as the uniform has, so the tail stays 0: a vec3 of (4, 5, 6)
	// reads as {4, 5, 6, 0}. A name that is not active in the program has location -1; the query
	// then fails and the answer is all zeros.
	std::array<float, 4> uniform(const char* name)
	{
		// Room for a mat4, of which the first column is answered.
		float all[16] = {};
		const CProgrammableGLProcSet& real = *CProgrammableGLProcSet::getSystem();
		const GLuint p = Shader->asGLSLShader()->getProgram();
		real.glGetUniformfv(p, real.glGetUniformLocation(p, name), all);
		return {all[0], all[1], all[2], all[3]};
	}
	// Holds at most four components, enough for an int, a sampler or an ivec4. For a sampler the
	// first value is its texture unit.
	std::array<GLint, 4> integer(const char* name)
	{
		std::array<GLint, 4> v{};
		const CProgrammableGLProcSet& real = *CProgrammableGLProcSet::getSystem();
		const GLuint p = Shader->asGLSLShader()->getProgram();
		real.glGetUniformiv(p, real.glGetUniformLocation(p, name), v.data());
		return v;
	}
	void SetUp() override
	{
		// The base must run first, since making the quad's streams needs the driver.
		ES2DriverTest::SetUp();
		Quad = streams(GLGeometry::quad(0, 0, 8, 8), 0);
	}
	boost::intrusive_ptr<const IShader> Shader;
	boost::intrusive_ptr<CVertexStreams> Quad;
};

// "Model View Matrix" is recomputed once per draw after a world change and not at all without
// a change.
TEST_F(ES2DriverUniformsTest, RecomputesTheModelViewOncePerWorldChange)
{
	auto m = over("modelview", "attribute vec4 Vertex;\nuniform mat4 WorldView;\n"
							   "void main() { gl_Position = WorldView * Vertex; }\n");
	// The first draw computes whatever is still dirty after setup, so that the count taken next is
	// a settled baseline.
	drawWith(m);
	const std::uint64_t start = Driver->getDerivedRecomputations();
	drawWith(m);
	EXPECT_EQ(Driver->getDerivedRecomputations(), start) << "nothing changed";
	Driver->setTransform(ETS_WORLD, translation(1, 2, 3));
	drawWith(m);
	// The world has not changed since the previous draw, so the two draws together may add just
	// one recomputation.
	drawWith(m);
	EXPECT_EQ(Driver->getDerivedRecomputations(), start + 1);
	EXPECT_EQ(uniform("WorldView")[0], 1.0f);
}

// A view change keeps inverse(W), a projection change keeps V x W; a singular W leaves the
// inverse entries as they were.
TEST_F(ES2DriverUniformsTest, KeepsWhatAChangeDoesNotTouch)
{
	// Derived entry 0 is V x W, entry 2 is inverse(W) and entry 7 is the transpose of that
	// inverse. Reading an entry brings it up to date and clears its dirty bit. With a world scale
	// of 2 the inverse has 0.5 on its diagonal.
	Driver->setTransform(ETS_WORLD, scale(2));
	EXPECT_FLOAT_EQ(Driver->getDerivedMatrix(2)[0], 0.5f);
	const float viewWorld = Driver->getDerivedMatrix(0)[0];
	Driver->setTransform(ETS_VIEW, translation(0, 0, -5));
	EXPECT_EQ(Driver->getDirtyMask() & (1u << 2), 0u);
	// The view change made V x W dirty. Reading it here clears the bit; otherwise the check after
	// the projection change would see the bit left by the view.
	Driver->getDerivedMatrix(0);
	Driver->setTransform(ETS_PROJECTION, scale(3));
	EXPECT_EQ(Driver->getDirtyMask() & (1u << 0), 0u);
	// The view only translates, so element 0 is still the world's scale of 2.
	EXPECT_EQ(Driver->getDerivedMatrix(0)[0], viewWorld);

	Driver->setTransform(ETS_WORLD, scale(0));
	EXPECT_FLOAT_EQ(Driver->getDerivedMatrix(2)[0], 0.5f) << "inverse of a singular world";
	EXPECT_FLOAT_EQ(Driver->getDerivedMatrix(7)[0], 0.5f) << "and its transpose";
	// The bit is cleared even though no inverse exists, so the old 0.5 counts as current until the
	// world changes again.
	EXPECT_EQ(Driver->getDirtyMask() & (1u << 2), 0u);
}

// Camera near and far from the projection as set, as float2 and int2; the time in seconds and in
// milliseconds; the inverse viewport as vec3 writes nothing; the eye position from inverse(V).
TEST_F(ES2DriverUniformsTest, WritesAutomaticValuesByTheirDeclaredType)
{
	const float n = 1.0f, f = 100.0f;
	core::CMatrix4<float> q;
	// With near 1 and far 100, q[10] is about 1.0101 and q[14] about -1.0101. Depth then runs from
	// 0 at z = 1 to 1 at z = 100. The planes can be recovered as near = -q[14] / q[10] = 1 and far
	// = q[14] / (1 - q[10]) = 100.
	q[10] = f / (f - n);
	q[11] = 1.0f;
	q[14] = -n * f / (f - n);
	q[15] = 0.0f;
	q.setIdentityFlag(false);
	Driver->setTransform(ETS_PROJECTION, q);
	Driver->setTransform(ETS_VIEW, translation(-4, -5, -6));
	// The timer is global, so its value is saved here and put back at the end; a failed EXPECT
	// does not leave the body before that.
	const std::uint32_t previousTime = os::Timer::getTime();
	os::Timer::setTime(2500);

	// Each uniform feeds gl_Position, because the linker may drop one that has no effect and it
	// could then not be read back.
	auto floats = over("floats",
					   "attribute vec4 Vertex;\n"
					   "uniform vec2 camnearandfar;\nuniform float time;\nuniform vec3 viewportdimensioninv;\n"
					   "uniform vec3 eyeposition;\n"
					   "void main() { gl_Position = Vertex + vec4(camnearandfar, time, 1.0)"
					   " + vec4(viewportdimensioninv + eyeposition, 0.0); }\n");
	drawWith(floats);
	EXPECT_FLOAT_EQ(uniform("camnearandfar")[0], n);
	// Recovering far subtracts two nearly equal numbers, 1 and 1.0101, which magnifies float
	// rounding; hence the tolerance.
	EXPECT_NEAR(uniform("camnearandfar")[1], f, 1e-3);
	EXPECT_FLOAT_EQ(uniform("time")[0], 2.5f);
	EXPECT_EQ(uniform("viewportdimensioninv"), (std::array<float, 4>{0, 0, 0, 0}));
	// The view moves by (-4, -5, -6), so its inverse puts the eye at (4, 5, 6). The last 0 is the
	// helper's padding, not a value sent.
	EXPECT_EQ(uniform("eyeposition"), (std::array<float, 4>{4, 5, 6, 0}));

	// The same names with other types: time becomes whole milliseconds and the eye position gains
	// w = 1.
	auto integers = over("integers", "attribute vec4 Vertex;\n"
									 "uniform ivec2 camnearandfar;\nuniform int time;\nuniform vec4 eyeposition;\n"
									 "void main() { gl_Position = Vertex + vec4(float(camnearandfar.x + time))"
									 " + eyeposition; }\n");
	drawWith(integers);
	EXPECT_EQ(integer("camnearandfar")[0], 1);
	// A far plane recovered as slightly under 100 truncates to 99, so both values are accepted.
	EXPECT_TRUE(integer("camnearandfar")[1] == 99 || integer("camnearandfar")[1] == 100);
	EXPECT_EQ(integer("time")[0], 2500);
	EXPECT_EQ(uniform("eyeposition"), (std::array<float, 4>{4, 5, 6, 1}));
	os::Timer::setTime(previousTime);
}

// A directional light's position has w = 0 and takes the third column; a point light's has w = 1
// and takes the translation.
TEST_F(ES2DriverUniformsTest, WritesLightPositionsByLightType)
{
	auto m = over("light", "attribute vec4 Vertex;\nuniform vec4 LightPosition0;\n"
						   "void main() { gl_Position = Vertex + LightPosition0; }\n");
	// Drawing makes the program current, which the direct commits below need because glUniform
	// calls write to the current program.
	drawWith(m);
	const SShaderParameterDef* def = &Shader->getParameters(ESS_PRIMARY)[Shader->getParameterID("LightPosition0", ESS_PRIMARY)];
	ASSERT_EQ(def->Type, ESPT_LIGHT_POSITION);
	STransformationSource* source = nullptr;
	boost::intrusive_ptr<CLight> light = CLight::allocate(&source);
	ASSERT_TRUE(light && source != nullptr);
	core::CMatrix4<float> where = translation(7, 8, 9);
	// The light reads its placement through this pointer, so the elements written next are seen
	// without setting it again.
	source->matrix = &where;
	where[8] = 0.25f;
	where[10] = 0.5f;
	light->type = ELT_POINT;
	Driver->commitLightParameter(light.get(), *def);
	EXPECT_EQ(uniform("LightPosition0"), (std::array<float, 4>{7, 8, 9, 1}));
	light->type = ELT_DIRECTIONAL;
	Driver->commitLightParameter(light.get(), *def);
	// The third column is elements 8 to 10, here (0.25, 0, 0.5). It arrives as stored, neither
	// normalized nor negated.
	EXPECT_EQ(uniform("LightPosition0"), (std::array<float, 4>{0.25f, 0, 0.5f, 0}));
}

// Null samplers bind the not-found placeholder, each on its own unit.
TEST_F(ES2DriverUniformsTest, BindsNullSamplersToThePlaceholderOnDistinctUnits)
{
	auto m = over("samplers",
				  "attribute vec4 Vertex;\nvoid main() { gl_Position = Vertex; }\n",
				  "precision mediump float;\nuniform sampler2D uFirst;\nuniform sampler2D uSecond;\n"
				  "void main() { gl_FragColor = texture2D(uFirst, vec2(0.5)) + texture2D(uSecond, vec2(0.5)); }\n");
	// No texture was set on the material, so both samplers are null when the pass is applied.
	drawWith(m);
	const GLint first = integer("uFirst")[0], second = integer("uSecond")[0];
	EXPECT_NE(first, second);
	EXPECT_LT(first, static_cast<GLint>(Driver->getTextureUnitCount()));
	EXPECT_LT(second, static_cast<GLint>(Driver->getTextureUnitCount()));
	ITexture* placeholder = Driver->getTextureManager()->getPlaceHolder(CTextureManager::EPH_NOT_FOUND, ETT_2D);
	ASSERT_NE(placeholder, nullptr);
	// Both units hold the same texture; what must differ is the unit number each sampler was
	// given.
	EXPECT_EQ(Driver->getBoundTexture(ETT_2D, static_cast<unsigned>(first)), placeholder);
	EXPECT_EQ(Driver->getBoundTexture(ETT_2D, static_cast<unsigned>(second)), placeholder);
}

// SColor values reach vec4 uniforms as bytes / 255, an array element by element.
TEST_F(ES2DriverUniformsTest, SendsColoursAsFloats)
{
	// The renderer is built by hand here, because the test needs a parameter declared as a colour
	// array rather than one made by automatic binding.
	Shader = program("tints", "attribute vec4 Vertex;\nuniform vec4 Tints[3];\n"
							  "void main() { gl_Position = Vertex + Tints[0] + Tints[1] + Tints[2]; }\n",
					 PlainFragment);
	ASSERT_TRUE(Shader);
	// The array is looked up under the name of its first element, and that one index serves all
	// three elements.
	const std::uint16_t index = Shader->getParameterID("Tints[0]", ESS_PRIMARY);
	ASSERT_NE(index, INVALID_ID);
	auto& m = *Driver->getMaterialRendererManager();
	ASSERT_TRUE(m.beginMaterialRenderer("tints", true));
	m.beginTechnique("t", true);
	m.addRenderPass(Shader, detail::renderpass::SRenderState());
	const auto parameter = m.addParameterInternal(core::SSharedString("Tints"), ESPT_CONSTANT, ESPVT_COLOR, 3, true);
	ASSERT_TRUE(parameter);
	// Ties the parameter to the shader's index by hand. This must happen while the technique is
	// open, and endTechnique gets false because no automatic binding is wanted.
	m.addDeferredBinding(parameter, 0, index);
	m.endTechnique(false, 0);
	auto tinted = material(m.getMaterialRenderer(m.endMaterialRenderer()));
	ASSERT_TRUE(tinted);
	const std::uint16_t id = tinted->getMaterialRenderer()->getParameterID("Tints");
	ASSERT_NE(id, INVALID_ID);
	ASSERT_TRUE(tinted->setParameter(id, 0, SColor(0, 0, 255, 128)));
	ASSERT_TRUE(tinted->setParameter(id, 1, SColor(255, 0, 0, 255)));
	ASSERT_TRUE(tinted->setParameter(id, 2, SColor(0, 51, 0, 0)));
	drawWith(tinted);
	auto near = [](const std::array<float, 4>& got, std::array<float, 4> want) {
		for (int c = 0; c < 4; ++c)
			if (std::abs(got[c] - want[c]) > 1e-3f)
				return false;
		return true;
	};
	// 128 / 255 is 0.50196, so the 0.502 written here needs the 1e-3 tolerance; 51 / 255 is 0.2.
	EXPECT_TRUE(near(uniform("Tints[0]"), {0, 0, 1, 0.502f}));
	EXPECT_TRUE(near(uniform("Tints[1]"), {1, 0, 0, 1}));
	EXPECT_TRUE(near(uniform("Tints[2]"), {0, 0.2f, 0, 0}));
}

// More samplers than units, and sampler arrays, are logged and never bound past the driver's
// units.
TEST_F(ES2DriverUniformsTest, NeverBindsASamplerPastTheUnits)
{
	// Capture starts before the program is made, so warnings from its creation are caught as well
	// as those from the draw.
	LogCapture log;
	// Five single samplers and an array of two ask for seven units, while the driver offers at
	// most four.
	auto m = over("many samplers", "attribute vec4 Vertex;\nvoid main() { gl_Position = Vertex; }\n",
				  "precision mediump float;\n"
				  "uniform sampler2D s0;\nuniform sampler2D s1;\nuniform sampler2D s2;\n"
				  "uniform sampler2D s3;\nuniform sampler2D s4;\nuniform sampler2D sArray[2];\n"
				  "void main() { vec2 c = vec2(0.5); gl_FragColor = texture2D(s0, c) + texture2D(s1, c)\n"
				  "  + texture2D(s2, c) + texture2D(s3, c) + texture2D(s4, c) + texture2D(sArray[0], c)\n"
				  "  + texture2D(sArray[1], c); }\n");
	ASSERT_TRUE(m);
	// Drops the calls made while building the program, so that the loops below look only at those
	// of the draw.
	gl.clearCounts();
	drawWith(m);
	for (const auto& call : gl.calls("glUniform1i"))
		EXPECT_LT(call.Args[1], Driver->getTextureUnitCount());
	// glActiveTexture takes an enum, so GL_TEXTURE0 is subtracted to get the unit number.
	for (const auto& call : gl.calls("glActiveTexture"))
		EXPECT_LT(call.Args[0] - GL_TEXTURE0, Driver->getTextureUnitCount());
	EXPECT_TRUE(log.contains("More samplers than texture units", ELL_WARNING)) << log.text();
	EXPECT_TRUE(log.contains("Sampler arrays are not bound", ELL_WARNING)) << log.text();
}

// A quantized position pair makes the world W x translate(O) x scale(S) for that draw only.
TEST_F(ES2DriverUniformsTest, DequantizesPositionsForOneDraw)
{
	auto m = over("model", "attribute vec4 Vertex;\nuniform mat4 World;\n"
						   "void main() { gl_Position = World * Vertex; }\n");
	Driver->setTransform(ETS_WORLD, translation(1, 0, 0));
	boost::intrusive_ptr<CVertexStreams> quantized = streams(GLGeometry::quad(0, 0, 8, 8), 0);
	core::vector3d<float>* pair = quantized->getPair(0);
	ASSERT_NE(pair, nullptr);
	pair[0] = core::vector3d<float>(2, 3, 4);  // scale
	pair[1] = core::vector3d<float>(10, 20, 30); // offset
	// The flag marks the positions as quantized, so that the pair is applied; the other state bits
	// are kept.
	quantized->setStates(quantized->getStates() | EVSS_QUANTIZED);
	Driver->setMaterial(m, 0, nullptr);
	ASSERT_TRUE(draw(quantized, GLGeometry::strip(4)));
	// The whole matrix is read here because uniform() returns only its first column.
	float world[16] = {};
	const CProgrammableGLProcSet& real = *CProgrammableGLProcSet::getSystem();
	const GLuint p = Shader->asGLSLShader()->getProgram();
	real.glGetUniformfv(p, real.glGetUniformLocation(p, "World"), world);
	EXPECT_EQ(world[0], 2.0f);
	EXPECT_EQ(world[5], 3.0f);
	EXPECT_EQ(world[10], 4.0f);
	// Scaling comes first and does not touch the translation, so x is the world's 1 plus the
	// offset's 10.
	EXPECT_EQ(world[12], 11.0f);
	EXPECT_EQ(world[13], 20.0f);
	EXPECT_EQ(world[14], 30.0f);
	// The plain quad is drawn with no setTransform in between, so the world must already be back
	// to scale 1 and x = 1.
	drawWith(m);
	real.glGetUniformfv(p, real.glGetUniformLocation(p, "World"), world);
	EXPECT_EQ(world[0], 1.0f);
	EXPECT_EQ(world[12], 1.0f);
}

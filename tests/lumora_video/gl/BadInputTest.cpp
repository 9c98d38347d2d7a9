/*
 * Feeds the driver values outside the ones it defines and checks that GL sees only legal ones.
 * Damaged fixed-function records and blend equations 5 to 7 go in through materials, after which
 * the driver's shadow state is held against GL's error flag and, for the records, GL's own answer.
 * The start-up test instead creates drivers on the table of the shared GLProcRecorder, which
 * answers the string queries with null, blank or megabyte-long text. The loops of the first two
 * tests reuse one driver, so an iteration must leave it consistent for the next.
 */
#include <string>

#include <GLES/gl.h>

#include "fixtures/LogCapture.h"
#include "lumora_video/gl/GLDriverHarness.h"

// GCC 12 reports -Warray-bounds and -Wstringop-overflow inside the std::string concatenations
// inlined here once the source shares a unity batch (a copy past the string's own 32 bytes that
// cannot happen); silenced for this file only.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif

using namespace lumora;
using namespace lumora::video;

namespace
{
struct SRecordCase
{
	const char* name;
	// Applied to two freshly constructed states, so a case sets only the fields it damages. A
	// plain function pointer is enough because the lambdas in the table capture nothing.
	void (*damage)(SFixedGLShaderVertexState&, SFixedGLShaderFragmentState&);
};

const SRecordCase kRecords[] = {
	{"an environment mode of any value",
	 [](SFixedGLShaderVertexState&, SFixedGLShaderFragmentState& f) {
		 f.setActiveUnitCount(1);
		 f.TexEnv[0].Mode = 0x7FFFFFF0;
	 }},
	{"a negative environment mode",
	 [](SFixedGLShaderVertexState&, SFixedGLShaderFragmentState& f) {
		 f.setActiveUnitCount(1);
		 f.TexEnv[0].Mode = -5;
	 }},
	{"combine mode 7 and alpha operands of colour",
	 [](SFixedGLShaderVertexState&, SFixedGLShaderFragmentState& f) {
		 // Two units are active because the damage sits on unit 1; unit 0, the one read back from
		 // GL, keeps its default mode here.
		 f.setActiveUnitCount(2);
		 f.TexEnv[1].Mode = ETEM_COMBINE;
		 f.TexEnv[1].setRGBMode(7);
		 f.TexEnv[1].setAlphaMode(ETCM_DOT3_RGB);
		 f.TexEnv[1].setAlphaOperand(0, ETCO_SRC_COLOR);
		 f.TexEnv[1].RGBScale = 3.0f;
	 }},
	{"tex-gen types 3 to 7",
	 [](SFixedGLShaderVertexState& v, SFixedGLShaderFragmentState& f) {
		 f.setActiveUnitCount(4);
		 for (std::uint32_t u = 0; u < 4; ++u)
			 v.setTexGen(u, 3 + u);
	 }},
	{"colour generation 5", [](SFixedGLShaderVertexState& v, SFixedGLShaderFragmentState&) { v.setColorGen(5); }},
	{"colour generation 7", [](SFixedGLShaderVertexState& v, SFixedGLShaderFragmentState&) { v.setColorGen(7); }},
	{"255 lights", [](SFixedGLShaderVertexState& v, SFixedGLShaderFragmentState&) { v.setLightCount(255); }},
	{"seven active units", [](SFixedGLShaderVertexState&, SFixedGLShaderFragmentState& f) { f.setActiveUnitCount(7); }},
	{"fog hint 3",
	 [](SFixedGLShaderVertexState& v, SFixedGLShaderFragmentState&) {
		 v.setFogMode(EFM_EXP);
		 v.setFogHint(3);
	 }},
	{"every reserved bit set",
	 [](SFixedGLShaderVertexState& v, SFixedGLShaderFragmentState& f) {
		 // Writing the whole word gives every field packed in it its largest value at once, where
		 // the other cases damage fields one by one through the setters.
		 v.Word = 0xFFFFFFFFu;
		 f.Word = 0xFFFFFFFFu;
	 }},
};
} // namespace

TEST_F(GLDriverTest, DamagedFixedFunctionRecordsNeverReachGLOutsideItsValues)
{
	for (const SRecordCase& c : kRecords)
	{
		SCOPED_TRACE(c.name);
		SFixedGLShaderVertexState v;
		SFixedGLShaderFragmentState f;
		c.damage(v, f);
		auto m = material(renderer(c.name, {shader(v, f)}, {{}}, 1));
		ASSERT_TRUE(m);
		clear();
		use(m);
		// Normals, colours and texture coordinates are all supplied, so the lighting and texturing
		// a damaged record switches on have vertex data to read.
		draw(streams(quad(0, 0, 64, 64), 1u << EVA_NORMAL | 1u << EVA_COLOR0 | 1u << EVA_TEXCOORD0), strip(4));
		EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
		// What the shadow copy holds is what GL holds.
		GLint mode = 0;
		// Selected straight through GL, so the driver's record of the active unit may no longer
		// match until restoreShadowState() at the end of the iteration.
		glActiveTexture(GL_TEXTURE0);
		glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
		const std::int32_t recorded = Driver->getShadowState().TexEnv[0].Mode;
		// Ordered by the engine's mode numbers: a recorded 1 must read back as GL_REPLACE, a
		// recorded 5 as GL_COMBINE.
		const GLint modes[6] = {GL_MODULATE, GL_REPLACE, GL_DECAL, GL_BLEND, GL_ADD, GL_COMBINE};
		// Has to be an ASSERT: a value outside 0 to 5 would index past the table on the next line.
		ASSERT_TRUE(recorded >= 0 && recorded < 6);
		EXPECT_EQ(mode, modes[recorded]);
		EXPECT_LE(Driver->getShadowState().EnabledLights, 8);
		EXPECT_LE(Driver->getShadowState().EnabledTextureUnits, 4u);
		Driver->restoreShadowState(); // the test selected a unit behind the driver
	}
}

TEST_F(GLDriverTest, BlendEquationsPastTheEnumerationAreRefused)
{
	for (std::uint32_t equation = 5; equation < 8; ++equation)
	{
		SCOPED_TRACE(equation);
		detail::renderpass::SRenderState state;
		state.BlendEnable = 1;
		state.BlendEquation = equation;
		LogCapture log(ELL_ERROR);
		// The temporary string lives until the end of this full expression, so the name pointer is
		// valid for the whole call.
		use(flat(("equation " + std::to_string(equation)).c_str(), SColor(0xFFFFFFFFu), state));
		EXPECT_TRUE(log.contains("Blend equation")) << log.text();
		EXPECT_EQ(Driver->getBlendEquation(), EBE_ADD);
		EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
		// The same number again through the setter, without a material: it must leave the equation
		// at EBE_ADD as well.
		Driver->setBlendEquation(static_cast<E_BLEND_EQUATION>(equation));
		EXPECT_EQ(Driver->getBlendEquation(), EBE_ADD);
	}
}

TEST(GLStartUp, GLStringsOfAnyShapeStartTheDriver)
{
	// The extension name stands between blanks after 3,145,728 filler characters and before
	// another 1,048,576, so a search that copies or cuts the string to a fixed length would miss
	// it.
	const std::string huge = std::string(3u << 20, 'x') + " GL_OES_rgb8_rgba8 " + std::string(1u << 20, 'y');
	const std::string hugeVersion = "OpenGL ES-CM 1.1 " + std::string(3u << 20, 'v');
	struct SStringCase
	{
		const char* name;
		const char* version;
		const char* extensions;
	};
	// The cases hold bare pointers into the two long strings above, which therefore have to
	// outlive the loop.
	const SStringCase cases[] = {
		{"null strings", nullptr, nullptr},
		{"no digits and no blanks", "OpenGL", "GL_OES_rgb8_rgba8"},
		{"megabytes long", hugeVersion.c_str(), huge.c_str()},
		{"only blanks", "   ", "      "},
	};
	GLProcRecorder& gl = GLProcRecorder::get();
	for (const SStringCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		gl.answerStrings(c.version, c.extensions, c.version, c.version);
		GLTestDevice device(8, 8);
		COpenGLESDriver* driver = COpenGLESDriver::create(&device, gl.table(), {8, 8}, false, nullptr, nullptr);
		ASSERT_NE(driver, nullptr);
		// Compares addresses, not text: only the case built from this very string is meant.
		if (c.extensions == huge.c_str())
		{
			EXPECT_TRUE(driver->hasExtension(EGLE_OES_RGB8_RGBA8)) << "read in place";
		}
		// Gives up the reference from create() while the device, a local of the same iteration,
		// still exists.
		driver->drop();
	}
	// The recorder is shared by whoever calls get(), so the last case's strings must not stay
	// behind for later tests.
	gl.reset();
}

#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

/*
 * Render state passes through the driver's setters, and these tests compare three views of it: the
 * calls counted in the `gl` table, the driver's getters and what GL itself reports. A table of
 * setters is run first, showing that a repeated value is filtered out before it reaches GL. The
 * later tests cover states GL ES 1.1 has no call for, flips and orientation, whole state records,
 * and the states that materials apply pass by pass. The queries here call GL directly and not
 * through the driver, so they would expose a record that has drifted from the context. Counts have
 * to be cleared just before the step under test, as set-up and earlier steps add to them.
 */
#include <cmath>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "fixtures/LogCapture.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// Returns the first value of an integer query. There is room for four because some names, such as
// GL_SCISSOR_BOX, write that many. A name GL rejects leaves the -1 in place, which matches none of
// the enums or values compared here.
GLint integer(GLenum name)
{
	GLint v[4] = {-1, -1, -1, -1};
	glGetIntegerv(name, v);
	return v[0];
}
// Returns component `i` of a float query, which must be 0 to 3; for GL_COLOR_CLEAR_VALUE, 2 is
// blue. A rejected name reads as 0, so an expected value of 0 proves less than any other.
float number(GLenum name, int i = 0)
{
	GLfloat v[4] = {};
	glGetFloatv(name, v);
	return v[i];
}
// Turns GL's answer into a bool that can be compared directly with a driver getter.
bool on(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

// One row of the setter table. The lambdas capture nothing, which is what lets them convert to
// plain function pointers, so the value set has to be written out again in the check.
struct SSetterCase
{
	const char* name;
	// Called twice in a row. It must ask for a value other than the one the driver holds at that
	// point, or no call is made and the row fails.
	void (*set)(IVideoDriver&);
	// The one GL entry the setter may reach; a second entry of any name fails the row through the
	// total count.
	const char* glCall;
	bool (*agrees)(const IVideoDriver&); // what GL reports equals the getter
};

// The rows share one driver and run in order, so each starts from the state the earlier ones left.
// This matters for setters that end in the same GL call: setStencilFunc, setStencilRef and
// setStencilFuncMask all go through glStencilFunc, and each row must change just its own argument.
// A new row that repeats a value already in force would see no call.
const SSetterCase kSetters[] = {
	{"setBlendEnable", [](IVideoDriver& d) { d.setBlendEnable(true); }, "glEnable",
	 [](const IVideoDriver& d) { return on(GL_BLEND) == d.getBlendEnable(); }},
	{"setBlendEquation", [](IVideoDriver& d) { d.setBlendEquation(EBE_REVERSE_SUBTRACT); }, "glBlendEquationOES",
	 [](const IVideoDriver& d) { return d.getBlendEquation() == EBE_REVERSE_SUBTRACT && integer(GL_BLEND_EQUATION_OES) == GL_FUNC_REVERSE_SUBTRACT_OES; }},
	{"setBlendFunc", [](IVideoDriver& d) { d.setBlendFunc(EBF_SRC_ALPHA, EBF_ONE_MINUS_DST_COLOR); }, "glBlendFunc",
	 [](const IVideoDriver& d) {
		 // The getter hands both factors back through references, so they are checked against the
		 // request as well as against GL.
		 E_BLEND_FACTOR s, t;
		 d.getBlendFunc(s, t);
		 return s == EBF_SRC_ALPHA && t == EBF_ONE_MINUS_DST_COLOR && integer(GL_BLEND_SRC) == GL_SRC_ALPHA &&
				integer(GL_BLEND_DST) == GL_ONE_MINUS_DST_COLOR;
	 }},
	{"setColorMask", [](IVideoDriver& d) { d.setColorMask(true, false, true, false); }, "glColorMask",
	 [](const IVideoDriver& d) {
		 // Agreement alone would also pass if the setter did nothing, so `r && !g` ties the result
		 // to the mask that was asked for.
		 GLboolean m[4];
		 glGetBooleanv(GL_COLOR_WRITEMASK, m);
		 bool r, g, b, a;
		 d.getColorMask(r, g, b, a);
		 return m[0] == r && m[1] == g && m[2] == b && m[3] == a && r && !g;
	 }},
	{"setClearColor", [](IVideoDriver& d) { d.setClearColor(SColor(51, 102, 153, 204)); }, "glClearColor",
	 [](const IVideoDriver& d) { return d.getClearColor() == SColor(51, 102, 153, 204) && std::fabs(number(GL_COLOR_CLEAR_VALUE, 2) - 0.6f) < 1e-6f; }},
	{"setCullFaceEnable", [](IVideoDriver& d) { d.setCullFaceEnable(true); }, "glEnable",
	 [](const IVideoDriver& d) { return on(GL_CULL_FACE) == d.getCullFaceEnable(); }},
	{"setCullFace", [](IVideoDriver& d) { d.setCullFace(EFS_FRONT_AND_BACK); }, "glCullFace",
	 [](const IVideoDriver& d) { return d.getCullFace() == EFS_FRONT_AND_BACK && integer(GL_CULL_FACE_MODE) == GL_FRONT_AND_BACK; }},
	{"setFrontFace", [](IVideoDriver& d) { d.setFrontFace(EFW_CW); }, "glFrontFace",
	 [](const IVideoDriver& d) { return d.getFrontFace() == EFW_CW && integer(GL_FRONT_FACE) == GL_CW; }},
	{"setDepthTestEnable", [](IVideoDriver& d) { d.setDepthTestEnable(false); }, "glDisable",
	 [](const IVideoDriver& d) { return on(GL_DEPTH_TEST) == d.getDepthTestEnable(); }},
	{"setDepthFunc", [](IVideoDriver& d) { d.setDepthFunc(ECF_GEQUAL); }, "glDepthFunc",
	 [](const IVideoDriver& d) { return d.getDepthFunc() == ECF_GEQUAL && integer(GL_DEPTH_FUNC) == GL_GEQUAL; }},
	{"setDepthMask", [](IVideoDriver& d) { d.setDepthMask(false); }, "glDepthMask",
	 [](const IVideoDriver& d) { return !d.getDepthMask() && integer(GL_DEPTH_WRITEMASK) == GL_FALSE; }},
	{"setClearDepth", [](IVideoDriver& d) { d.setClearDepth(0.25f); }, "glClearDepthf",
	 [](const IVideoDriver& d) { return d.getClearDepth() == 0.25f && number(GL_DEPTH_CLEAR_VALUE) == 0.25f; }},
	{"setDepthRange", [](IVideoDriver& d) { d.setDepthRange(0.25f, 0.75f); }, "glDepthRangef",
	 [](const IVideoDriver& d) {
		 // 0.25 and 0.75 have exact binary forms, so they can be compared with == after the trip
		 // through GL.
		 float n, f;
		 d.getDepthRange(n, f);
		 return n == 0.25f && f == 0.75f && number(GL_DEPTH_RANGE, 0) == 0.25f && number(GL_DEPTH_RANGE, 1) == 0.75f;
	 }},
	{"setDitherEnable", [](IVideoDriver& d) { d.setDitherEnable(true); }, "glEnable",
	 [](const IVideoDriver& d) { return on(GL_DITHER) == d.getDitherEnable(); }},
	{"setLineWidth", [](IVideoDriver& d) { d.setLineWidth(2.0f); }, "glLineWidth",
	 [](const IVideoDriver& d) { return d.getLineWidth() == 2.0f && number(GL_LINE_WIDTH) == 2.0f; }},
	{"setPointSize", [](IVideoDriver& d) { d.setPointSize(3.0f); }, "glPointSize",
	 [](const IVideoDriver& d) { return d.getPointSize() == 3.0f && number(GL_POINT_SIZE) == 3.0f; }},
	{"setPolygonOffsetFillEnable", [](IVideoDriver& d) { d.setPolygonOffsetFillEnable(true); }, "glEnable",
	 [](const IVideoDriver& d) { return on(GL_POLYGON_OFFSET_FILL) == d.getPolygonOffsetFillEnable(); }},
	{"setPolygonOffset", [](IVideoDriver& d) { d.setPolygonOffset(1.5f, 2.0f); }, "glPolygonOffset",
	 [](const IVideoDriver& d) { return number(GL_POLYGON_OFFSET_FACTOR) == 1.5f && number(GL_POLYGON_OFFSET_UNITS) == 2.0f; }},
	{"setSampleAlphaToCoverageEnable", [](IVideoDriver& d) { d.setSampleAlphaToCoverageEnable(true); }, "glEnable",
	 [](const IVideoDriver& d) { return on(GL_SAMPLE_ALPHA_TO_COVERAGE) == d.getSampleAlphaToCoverageEnable(); }},
	{"setSampleCoverageEnable", [](IVideoDriver& d) { d.setSampleCoverageEnable(true); }, "glEnable",
	 [](const IVideoDriver& d) { return on(GL_SAMPLE_COVERAGE) == d.getSampleCoverageEnable(); }},
	{"setSampleCoverageInvert", [](IVideoDriver& d) { d.setSampleCoverageInvert(true); }, "glSampleCoverage",
	 [](const IVideoDriver& d) {
		 // Starting from GL_FALSE makes a query that writes nothing fail the row.
		 GLboolean invert = GL_FALSE;
		 glGetBooleanv(GL_SAMPLE_COVERAGE_INVERT, &invert);
		 return invert == GL_TRUE && d.getSampleCoverageInvert();
	 }},
	{"setSampleCoverageValue", [](IVideoDriver& d) { d.setSampleCoverageValue(0.5f); }, "glSampleCoverage",
	 [](const IVideoDriver& d) { return number(GL_SAMPLE_COVERAGE_VALUE) == 0.5f && d.getSampleCoverageValue() == 0.5f; }},
	{"setScissorEnable", [](IVideoDriver& d) { d.setScissorEnable(true); }, "glEnable",
	 [](const IVideoDriver& d) { return on(GL_SCISSOR_TEST) == d.getScissorEnable(); }},
	{"setScissor", [](IVideoDriver& d) { d.setScissor(core::rect<int>(2, 3, 20, 30)); }, "glScissor",
	 [](const IVideoDriver& d) {
		 // GL's box is x, y, width and height, while the driver's rectangle holds two corners: 20
		 // - 2 = 18 wide and 30 - 3 = 27 high.
		 GLint box[4];
		 glGetIntegerv(GL_SCISSOR_BOX, box);
		 // Screen rows from the top: GL's y is the bottom edge, 64 - 30.
		 return box[0] == 2 && box[1] == 34 && box[2] == 18 && box[3] == 27 && d.getScissor() == core::rect<int>(2, 3, 20, 30);
	 }},
	{"setStencilTestEnable", [](IVideoDriver& d) { d.setStencilTestEnable(true); }, "glEnable",
	 [](const IVideoDriver& d) { return on(GL_STENCIL_TEST) == d.getStencilTestEnable(); }},
	{"setStencilFunc", [](IVideoDriver& d) { d.setStencilFunc(ECF_LESS); }, "glStencilFunc",
	 [](const IVideoDriver& d) { return d.getStencilFunc() == ECF_LESS && integer(GL_STENCIL_FUNC) == GL_LESS; }},
	{"setStencilRef", [](IVideoDriver& d) { d.setStencilRef(7); }, "glStencilFunc",
	 [](const IVideoDriver& d) { return d.getStencilRef(nullptr) == 7 && integer(GL_STENCIL_REF) == 7; }},
	{"setStencilFuncMask", [](IVideoDriver& d) { d.setStencilFuncMask(0x0F); }, "glStencilFunc",
	 [](const IVideoDriver& d) { return d.getStencilFuncMask(nullptr) == 0x0F && integer(GL_STENCIL_VALUE_MASK) == 0x0F; }},
	{"setStencilFail", [](IVideoDriver& d) { d.setStencilFail(ESO_REPLACE); }, "glStencilOp",
	 [](const IVideoDriver& d) { return d.getStencilFail() == ESO_REPLACE && integer(GL_STENCIL_FAIL) == GL_REPLACE; }},
	{"setStencilDepthFail", [](IVideoDriver& d) { d.setStencilDepthFail(ESO_INCR_WRAP); }, "glStencilOp",
	 [](const IVideoDriver& d) { return d.getStencilDepthFail() == ESO_INCR_WRAP && integer(GL_STENCIL_PASS_DEPTH_FAIL) == GL_INCR; }},
	{"setStencilDepthPass", [](IVideoDriver& d) { d.setStencilDepthPass(ESO_INVERT); }, "glStencilOp",
	 [](const IVideoDriver& d) { return d.getStencilDepthPass() == ESO_INVERT && integer(GL_STENCIL_PASS_DEPTH_PASS) == GL_INVERT; }},
	{"setStencilWriteMask", [](IVideoDriver& d) { d.setStencilWriteMask(0x3C); }, "glStencilMask",
	 [](const IVideoDriver& d) { return d.getStencilWriteMask(nullptr) == 0x3C && integer(GL_STENCIL_WRITEMASK) == 0x3C; }},
	{"setClearStencil", [](IVideoDriver& d) { d.setClearStencil(5); }, "glClearStencil",
	 [](const IVideoDriver& d) { return d.getClearStencil() == 5 && integer(GL_STENCIL_CLEAR_VALUE) == 5; }},
};
} // namespace

// The first call of each pair must flush once and reach GL once; the second finds its value
// already recorded and must do neither.
TEST_F(GLDriverTest, EverySetterCallsGLOnceForTwoEqualValuesAndGLAgreesWithTheGetter)
{
	for (const SSetterCase& c : kSetters)
	{
		SCOPED_TRACE(c.name);
		gl.clearCounts();
		// The flush counter runs on from row to row, so the difference is checked and not the
		// value.
		const int flushes = Driver->Flushes;
		c.set(*Driver);
		c.set(*Driver);
		EXPECT_EQ(gl.count(c.glCall), 1u);
		EXPECT_EQ(gl.total(), 1u);
		EXPECT_EQ(Driver->Flushes - flushes, 1);
		EXPECT_TRUE(c.agrees(*Driver));
	}
	// GL holds an error until it is asked for, so one query after the loop covers all the rows.
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Two kinds of state have no GL call here. The front polygon mode is recorded and still costs a
// flush. The blend colour and the line and point offsets are dropped: their getters keep the old
// values and nothing is flushed.
TEST_F(GLDriverTest, StatesOpenGLES11LacksAreRecordedOnlyOrNotAtAll)
{
	gl.clearCounts();
	const int flushes = Driver->Flushes;
	Driver->setPolygonModeFront(EPM_LINE);
	EXPECT_EQ(Driver->Flushes, flushes + 1);
	EXPECT_EQ(gl.total(), 0u) << "polygon modes are emulated when drawing";
	EXPECT_EQ(Driver->getPolygonModeFront(), EPM_LINE);
	Driver->setBlendColor(SColor(1, 2, 3, 4));
	Driver->setPolygonOffsetLineEnable(true);
	Driver->setPolygonOffsetPointEnable(true);
	EXPECT_EQ(Driver->getBlendColor(), SColor(0));
	EXPECT_FALSE(Driver->getPolygonOffsetLineEnable());
	EXPECT_EQ(Driver->Flushes, flushes + 1);
	EXPECT_EQ(gl.total(), 0u);
}

// A vertical flip mirrors the picture and so reverses the winding of its triangles. GL must be
// given the opposite of what was asked, while the getter goes on answering with the caller's
// value.
TEST_F(GLDriverTest, AnOffscreenFlipTurnsTheWindingGLGetsButNotTheGetter)
{
	Driver->setVerticalFlip(true);
	// Going through EFW_CW first makes the EFW_CCW below a real change, so it cannot be filtered
	// out as already set.
	Driver->setFrontFace(EFW_CW);
	Driver->setFrontFace(EFW_CCW);
	EXPECT_EQ(integer(GL_FRONT_FACE), GL_CW);
	EXPECT_EQ(Driver->getFrontFace(), EFW_CCW);
	Driver->setVerticalFlip(false);
}

// Reads the driver's state into a record, alters one field and writes it back. The driver has to
// compare field by field, because a single GL call is allowed for the single difference.
TEST_F(GLDriverTest, TheWholeDriverStateRecordTravelsBothWays)
{
	detail::driver::SRenderState state;
	state.Unused = 1u << 2; // bit 20 of word 0
	Driver->getRenderState(state);
	EXPECT_EQ(state.Unused, 1u << 2) << "bits the driver does not own stay";
	EXPECT_EQ(state.StencilMask, 255u);

	// Recording keeps the arguments of the calls, which the counts do not.
	gl.setRecording(true);
	gl.clearCounts();
	state.ClearColor = SColor(0, 0, 255, 128);
	const int flushes = Driver->Flushes;
	Driver->setRenderState(state);
	// Unlike the single setters, applying a whole record does not flush by itself.
	EXPECT_EQ(Driver->Flushes, flushes);
	const auto calls = gl.calls("glClearColor");
	ASSERT_EQ(calls.size(), 1u);
	// The colour bytes arrive as fractions of 255: red 0 gives 0.0, blue 255 gives 1.0 and alpha
	// 128 gives about 0.502.
	EXPECT_EQ(calls[0].Args[0], 0.0);
	EXPECT_EQ(calls[0].Args[2], 1.0);
	EXPECT_NEAR(calls[0].Args[3], 0.502, 0.001);
	EXPECT_EQ(gl.total(), 1u) << "nothing else differed";
}

// The driver filters on the rectangle the caller passes, but the box GL needs also depends on the
// orientation. A change of orientation must therefore void the filter, or the old box would stay
// in force.
TEST_F(GLDriverTest, AnUnchangedScissorIsSentAgainAfterTheOrientationChanges)
{
	const core::rect<int> area(2, 3, 20, 30);
	Driver->setScissor(area);
	gl.clearCounts();
	Driver->setScissor(area);
	EXPECT_EQ(gl.count("glScissor"), 0u);
	Driver->setOrientation(EO_90);
	Driver->setScissor(area);
	EXPECT_EQ(gl.count("glScissor"), 1u);
	GLint box[4];
	glGetIntegerv(GL_SCISSOR_BOX, box);
	// Turned a quarter: screen rows become device columns.
	EXPECT_EQ(box[2], 27);
	// The 18 by 27 area has become 27 wide and 18 high.
	EXPECT_EQ(box[3], 18);
}

namespace
{
// With both factors at one, adding gives the plain sum of source and destination, which is easy to
// tell from a minimum. The depth test is off so that blending alone decides the pixel.
detail::renderpass::SRenderState blendState(E_BLEND_EQUATION equation)
{
	detail::renderpass::SRenderState s;
	s.BlendEnable = 1;
	s.BlendSrcFactor = EBF_ONE;
	s.BlendDstFactor = EBF_ONE;
	s.BlendEquation = equation;
	s.DepthTestEnable = 0;
	return s;
}
} // namespace

class NoBlendEquationTest : public GLDriverTest
{
protected:
	// Names no blend equation extension. It is set in the constructor because gtest runs SetUp
	// after that.
	NoBlendEquationTest() { Extensions = "GL_OES_framebuffer_object GL_OES_rgb8_rgba8 "; }
};

// Without the extension a minimum blend falls back to adding, and the error is repeated at each
// apply instead of being logged once.
TEST_F(NoBlendEquationTest, AMinimumBlendIsLoggedAtEveryApplyAndAdds)
{
	ASSERT_EQ(Driver->getFeatureFlags() & EVDF_BLEND_EQUATION, 0u);
	// The red 100 left here plus the green 100 drawn over it gives (100, 100, 0); a true minimum
	// would give black.
	clear(SColor(100, 0, 0, 255));
	auto minimum = flat("min", SColor(0, 100, 0, 255), blendState(EBE_MIN));
	auto other = flat("other", SColor(0, 0, 0, 255), blendState(EBE_ADD));
	LogCapture log(ELL_ERROR);
	use(minimum);
	draw(streams(quad(0, 0, 32, 64), 0), strip(4));
	// Switching away makes the next use of `minimum` a fresh apply, which accounts for the second
	// error. This state adds, so it logs nothing.
	use(other);
	use(minimum);
	EXPECT_EQ(log.count(ELL_ERROR), 2u) << log.text();
	EXPECT_TRUE(log.contains("Blend equation not supported"));
	EXPECT_TRUE(nearColor(pixel(10, 10), 100, 100, 0)) << "added, not the minimum";
	EXPECT_EQ(gl.count("glBlendEquationOES"), 0u);
}

// Guards the comparison between passes: a difference in the stencil operations alone must be
// enough to send them again.
TEST_F(GLDriverTest, PassesThatDifferOnlyInStencilOperationsBothReachGL)
{
	detail::renderpass::SRenderState first;
	first.StencilTestEnable = 1;
	first.StencilOpZPass = ESO_REPLACE;
	detail::renderpass::SRenderState second = first;
	second.StencilOpFail = ESO_ZERO;
	second.StencilOpZPass = ESO_INCR;
	// Both passes share one shader, so the render state is all that separates them.
	auto s = shader(unlit(), plain());
	auto m = material(renderer("stencil passes", {s, s}, {first, second}));
	use(m);
	// Cleared after `use`, which has already sent the first pass's operations; the draw then needs
	// one call for the second.
	gl.clearCounts();
	draw(streams(quad(0, 0, 8, 8), 0), strip(4));
	EXPECT_EQ(gl.count("glStencilOp"), 1u) << "the second pass";
	EXPECT_EQ(Driver->getStencilFail(), ESO_ZERO);
	EXPECT_EQ(integer(GL_STENCIL_FAIL), GL_ZERO);
	EXPECT_EQ(integer(GL_STENCIL_PASS_DEPTH_PASS), GL_INCR);
}

// GL ES 1.1 can offset filled polygons but not lines. A pass that asks for a line offset must not
// leave the previous pass's fill offset switched on.
TEST_F(GLDriverTest, APassWithoutAFillOffsetTurnsTheFillOffsetOff)
{
	detail::renderpass::SRenderState fill;
	fill.PolygonOffsetFillEnable = 1;
	fill.PolygonOffsetFactor = 2.0f;
	detail::renderpass::SRenderState line;
	line.PolygonOffsetLineEnable = 1;
	line.PolygonOffsetFactor = 3.0f;
	use(flat("fill offset", SColor(0xFFFFFFFFu), fill));
	EXPECT_TRUE(on(GL_POLYGON_OFFSET_FILL));
	use(flat("line offset", SColor(0xFFFFFFFFu), line));
	EXPECT_FALSE(on(GL_POLYGON_OFFSET_FILL));
	EXPECT_EQ(number(GL_POLYGON_OFFSET_FACTOR), 3.0f) << "the offset values are still sent";
	EXPECT_FALSE(Driver->getPolygonOffsetFillEnable());
}

// Direct GL calls leave the driver's record untouched, so its filter would later skip values that
// GL no longer holds. restoreShadowState has to send the recorded values again without relying on
// that filter.
TEST_F(GLDriverTest, RestoringAfterForeignGLPutsEveryRecordedValueBack)
{
	// Recorded state that differs from GL's defaults.
	Driver->setStencilFunc(ECF_EQUAL);
	Driver->setStencilRef(3);
	Driver->setStencilFail(ESO_INVERT);
	Driver->setStencilWriteMask(0x0F);
	Driver->setClearStencil(9);
	Driver->setBlendEnable(true);
	Driver->setBlendFunc(EBF_SRC_ALPHA, EBF_ONE_MINUS_SRC_ALPHA);
	// Foreign code changes GL behind the driver.
	const GLfloat red[4] = {1, 0, 0, 1};
	glStencilFunc(GL_NEVER, 1, 1);
	glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
	glStencilMask(0xFF);
	glClearStencil(0);
	glDisable(GL_BLEND);
	glBlendFunc(GL_ONE, GL_ONE);
	// This fixed-function state was not set through the driver in this test, so it must go back to
	// whatever the driver had recorded before.
	glEnable(GL_LIGHTING);
	glEnable(GL_LIGHT2);
	glLightfv(GL_LIGHT0, GL_DIFFUSE, red);
	glEnable(GL_FOG);
	glFogf(GL_FOG_DENSITY, 0.5f);
	glFogfv(GL_FOG_COLOR, red);
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
	glEnable(GL_CLIP_PLANE1);
	glEnable(GL_ALPHA_TEST);
	glAlphaFunc(GL_GREATER, 0.5f);
	glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, red);

	Driver->restoreShadowState();
	// The checks below compare with this record where the test itself chose no value.
	const auto& shadow = Driver->getShadowState();
	EXPECT_EQ(integer(GL_STENCIL_FUNC), GL_EQUAL);
	EXPECT_EQ(integer(GL_STENCIL_REF), 3);
	EXPECT_EQ(integer(GL_STENCIL_FAIL), GL_INVERT);
	EXPECT_EQ(integer(GL_STENCIL_WRITEMASK), 0x0F);
	EXPECT_EQ(integer(GL_STENCIL_CLEAR_VALUE), 9);
	EXPECT_TRUE(on(GL_BLEND));
	EXPECT_EQ(integer(GL_BLEND_SRC), GL_SRC_ALPHA);
	EXPECT_EQ(on(GL_LIGHTING), shadow.LightingEnable);
	EXPECT_FALSE(on(GL_LIGHT2));
	GLfloat v[4];
	glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
	EXPECT_EQ(v[0], shadow.Lights[0].Diffuse[0]);
	EXPECT_EQ(on(GL_FOG), shadow.FogEnable);
	EXPECT_EQ(number(GL_FOG_DENSITY), shadow.FogDensity);
	// Component 0 is red, which the foreign colour had set to 1.
	EXPECT_EQ(number(GL_FOG_COLOR), 0.0f);
	GLint mode = 0;
	glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
	EXPECT_EQ(mode, GL_MODULATE);
	EXPECT_FALSE(on(GL_CLIP_PLANE1));
	EXPECT_EQ(on(GL_ALPHA_TEST), shadow.AlphaTestEnable);
	EXPECT_EQ(integer(GL_ALPHA_TEST_FUNC), GL_ALWAYS);
	// GL ES sets materials for both faces together but reads them back one face at a time.
	glGetMaterialfv(GL_FRONT, GL_EMISSION, v);
	EXPECT_EQ(v[0], 0.0f);
	EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

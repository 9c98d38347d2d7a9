/*
 * Checks which GL calls the driver makes when a material is put to use and drawn, and which it
 * leaves out because its shadow state already holds the value. A typical test builds shaders from
 * fixed-function vertex and fragment states, wraps them in a renderer and a material, and makes a
 * first use that brings GL to a known state. It then clears the counters and repeats or changes
 * one thing, so the remaining calls belong to that change. Where the arguments matter, recording
 * has to be on before the calls are made.
 */
#include <cmath>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CNullShader.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
SFixedGLShaderVertexState litState(std::uint32_t lights)
{
	SFixedGLShaderVertexState v;
	v.setLightCount(lights);
	return v;
}

SFixedGLShaderFragmentState unitsState(std::uint8_t units)
{
	SFixedGLShaderFragmentState f;
	f.setActiveUnitCount(units);
	return f;
}

boost::intrusive_ptr<CLight> light(std::uint16_t type)
{
	boost::intrusive_ptr<CLight> l = CLight::allocate();
	l->type = type;
	return l;
}
} // namespace

TEST_F(GLDriverTest, ARenderStateIsAppliedOnceForOnePassAndOnEveryPassOfTwo)
{
	// The two depth functions differ from each other, so a material that alternates between them
	// can never find the wanted one already set.
	detail::renderpass::SRenderState greater, less;
	greater.DepthFunc = ECF_GEQUAL;
	less.DepthFunc = ECF_LESS;
	auto set = streams(quad(0, 0, 8, 8), 0);
	auto one = flat("one pass", SColor(0xFFFFFFFFu), greater);
	gl.clearCounts();
	for (int i = 0; i < 2; ++i)
	{
		use(one);
		draw(set, strip(4));
	}
	// Two draws with one pass need one call, because the second draw finds the depth function
	// unchanged.
	EXPECT_EQ(gl.count("glDepthFunc"), 1u);

	auto s = shader(unlit(), plain());
	// Both passes use the same shader, so the render state is what differs between them.
	auto two = material(renderer("two passes", {s, s}, {greater, less}));
	use(flat("reset", SColor(0xFFFFFFFFu)));
	gl.clearCounts();
	for (int i = 0; i < 2; ++i)
	{
		use(two);
		draw(set, strip(4));
	}
	// Two draws of two passes give 2 x 2 = 4 calls: the second pass leaves its own function
	// behind, and the next draw's first pass has to set the other one again.
	EXPECT_EQ(gl.count("glDepthFunc"), 4u) << "each pass of each draw";
}

TEST_F(GLDriverTest, ShadersSharingAVertexStateTouchNoLightingFogOrShading)
{
	SFixedGLShaderVertexState v = litState(2);
	v.setFogMode(EFM_EXP);
	v.setShadeModel(ESM_FLAT);
	SFixedGLShaderFragmentState alpha;
	alpha.setAlphaTestEnable(true);
	auto first = material(renderer("first", {shader(v, plain())}, {{}}));
	auto second = material(renderer("second", {shader(v, alpha)}, {{}}));
	use(first);
	// Recording keeps the arguments, which countWith needs to tell one glEnable from another;
	// plain counts do without it.
	gl.setRecording(true);
	gl.clearCounts();
	use(second);
	for (const char* call : {"glLightModelf", "glShadeModel", "glFogf", "glHint"})
		EXPECT_EQ(gl.count(call), 0u) << call;
	EXPECT_EQ(gl.countWith("glEnable", GL_LIGHTING) + gl.countWith("glEnable", GL_FOG), 0u);
	// Both materials share the lit, fogged, flat-shaded vertex state, so alpha testing is the
	// difference that has to reach GL.
	EXPECT_EQ(gl.countWith("glEnable", GL_ALPHA_TEST), 1u) << "the fragment state did change";
}

TEST_F(GLDriverTest, LightAndUnitCountsChangeOnlyWhatTheyMust)
{
	gl.setRecording(true);
	use(material(renderer("three lights", {shader(litState(3), unitsState(3))}, {{}})));
	EXPECT_TRUE(glIsEnabled(GL_LIGHT2));
	gl.clearCounts();
	use(material(renderer("unlit one unit", {shader(unlit(), unitsState(1))}, {{}})));
	EXPECT_EQ(gl.countWith("glDisable", GL_LIGHTING), 1u);
	for (GLenum l : {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2})
		EXPECT_EQ(gl.countWith("glDisable", l), 0u);
	// The light enables have no effect while GL_LIGHTING is off, so the count stays at 3 and a
	// later shader with three lights need not enable them again.
	EXPECT_EQ(Driver->getShadowState().EnabledLights, 3);
	EXPECT_TRUE(glIsEnabled(GL_LIGHT2)) << "lights stay on while lighting is off";
	// Going from three units to one turns off two, and unit 0 remains on.
	EXPECT_EQ(gl.countWith("glDisable", GL_TEXTURE_2D), 2u) << "units 1 and 2";
	EXPECT_EQ(Driver->getShadowState().EnabledTextureUnits, 1u);
}

TEST_F(GLDriverTest, ASecondDrawWithTheSameMaterialSendsOnlyLightsAgain)
{
	SFixedGLShaderFragmentState blendUnit = unitsState(1);
	blendUnit.TexEnv[0].Mode = ETEM_BLEND;
	// The mode is written straight into the field, so the flags derived from it have to be
	// refreshed by hand before the shader is made.
	blendUnit.TexEnv[0].updateTextureFlags();
	auto m = material(renderer("lit with env colour", {shader(litState(1), blendUnit)}, {{}}, 1));
	ASSERT_NE(m->getMaterialRenderer()->getParameterID(ESPT_TEXTURE_ENV_COLOR), 0xFFFF);
	m->setParameter(m->getMaterialRenderer()->getParameterID(ESPT_LIGHT), 0, light(ELT_POINT));
	m->setParameter(m->getMaterialRenderer()->getParameterID(ESPT_TEXTURE_ENV_COLOR), 0, SColor(1, 2, 3, 4));
	auto set = streams(quad(0, 0, 8, 8), 1u << EVA_NORMAL | 1u << EVA_TEXCOORD0);
	// This first draw sends all the values once; the counts below cover the second draw alone.
	use(m);
	draw(set, strip(4));
	gl.setRecording(true);
	gl.clearCounts();
	use(m);
	draw(set, strip(4));
	// Material and environment colours are plain values, so an unchanged one can be skipped. GL
	// transforms a light's position and direction by the model-view matrix current at the call, so
	// an unchanged light may still need sending again.
	EXPECT_EQ(gl.count("glMaterialfv"), 0u);
	EXPECT_EQ(gl.count("glTexEnvfv"), 0u);
	EXPECT_EQ(gl.countWith("glLightfv", GL_LIGHT0), 5u) << "position, direction and the three colours";
	EXPECT_EQ(gl.calls("glLightfv")[0].Args[1], GL_POSITION);
}

TEST_F(GLDriverTest, TheDiffuseColourOfAnUnlitShaderIsTheVertexColour)
{
	gl.setRecording(true);
	gl.clearCounts();
	use(flat("unlit diffuse", SColor(10, 20, 30, 40)));
	draw(streams(quad(0, 0, 8, 8), 0), strip(4));
	// GL ignores material colours while lighting is off, so the diffuse colour has to travel as
	// the current vertex colour instead.
	EXPECT_EQ(gl.count("glMaterialfv"), 0u);
	const auto colors = gl.calls("glColor4ub");
	ASSERT_EQ(colors.size(), 1u);
	EXPECT_EQ(colors[0].Args[0], 10.0);
	EXPECT_EQ(colors[0].Args[3], 40.0);
	// An enabled colour array would take the place of the current colour during the draw.
	EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY)) << "no Color0 stream";
}

TEST_F(GLDriverTest, FloatColoursAreClampedWhenPacked)
{
	auto& m = *Driver->getMaterialRendererManager();
	auto s = shader(unlit(), plain());
	m.beginMaterialRenderer("float tint", true);
	m.beginTechnique("t", true);
	m.addRenderPass(s, {});
	const auto technique = m.endTechnique(false, 0);
	// The parameter holds float colours, although it feeds a shader colour that is sent as four
	// bytes, so a conversion takes place on the way.
	const auto tint = m.addParameterInternal(core::SSharedString("tint"), ESPT_DIFFUSE_COLOR, ESPVT_COLORF, 1, true);
	ASSERT_TRUE(m.bindParameter(tint, ESPT_DIFFUSE_COLOR, technique, 0, s->getParameterID(ESPT_DIFFUSE_COLOR, ESS_PRIMARY),
								ESS_PRIMARY));
	auto mat = material(m.getMaterialRenderer(m.endMaterialRenderer()));
	// Parameter 0 is the tint, the one parameter declared for this renderer.
	ASSERT_TRUE(mat->setParameter(0, 0, SColorf(2.0f, 0.5f, -1.0f, 1.0f)));
	gl.setRecording(true);
	use(mat);
	draw(streams(quad(0, 0, 8, 8), 0), strip(4));
	const auto colors = gl.calls("glColor4ub");
	ASSERT_FALSE(colors.empty());
	// Each channel is limited to 0..1, scaled by 255 and cut to a whole number: 0.5 gives 127.5
	// and so 127, and -1 gives 0. Without the limit, 2.0 would give 510, which wraps to 254 in a
	// byte.
	EXPECT_EQ(colors.back().Args[0], 255.0) << "2.0 does not wrap round";
	EXPECT_EQ(colors.back().Args[1], 127.0);
	EXPECT_EQ(colors.back().Args[2], 0.0);
}

TEST_F(GLDriverTest, SceneAmbientAndSpotValuesGoToGLOnlyWhenTheyChange)
{
	auto m = material(renderer("lit", {shader(litState(1), plain())}, {{}}, 1));
	const std::uint16_t lightId = m->getMaterialRenderer()->getParameterID(ESPT_LIGHT);
	boost::intrusive_ptr<CLight> spot = light(ELT_SPOT);
	spot->outerConeAngle = 30.0f;
	m->setParameter(lightId, 0, spot);
	CGlobalMaterialParameterManager& globals = *Driver->getGlobalMaterialParameterManager();
	auto set = streams(quad(0, 0, 8, 8), 1u << EVA_NORMAL);
	globals.setParameter(Driver->getSceneAmbientLightId(), 0, SColorf(0.1f, 0.1f, 0.1f, 1.0f));
	gl.setRecording(true);
	use(m);
	draw(set, strip(4));
	EXPECT_EQ(gl.countWith("glLightModelfv", GL_LIGHT_MODEL_AMBIENT), 1u);
	const auto cutoffs = gl.calls("glLightf");
	bool sent30 = false;
	for (const auto& c : cutoffs)
		sent30 = sent30 || (c.Args[1] == GL_SPOT_CUTOFF && c.Args[2] == 30.0);
	EXPECT_TRUE(sent30);

	gl.clearCounts();
	// The red value moves by 5e-7, enough to be a different float but below the tolerance of 1e-6,
	// so an exact comparison would fail this test.
	globals.setParameter(Driver->getSceneAmbientLightId(), 0, SColorf(0.1f + 5e-7f, 0.1f, 0.1f, 1.0f));
	// Replacing the spot light has to reset the cone in GL. Otherwise the point light would
	// inherit the 30 degree cutoff; 180 is GL's value for a light that shines in all directions.
	m->setParameter(lightId, 0, light(ELT_POINT));
	use(m);
	draw(set, strip(4));
	EXPECT_EQ(gl.countWith("glLightModelfv", GL_LIGHT_MODEL_AMBIENT), 0u) << "within 1e-6";
	bool sent180 = false;
	for (const auto& c : gl.calls("glLightf"))
		sent180 = sent180 || (c.Args[1] == GL_SPOT_CUTOFF && c.Args[2] == 180.0);
	EXPECT_TRUE(sent180) << "a point light has no cone";
	GLfloat cutoff = 0;
	// Reading the value back from GL shows that the call took effect on light 0, not just that it
	// was made.
	glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &cutoff);
	EXPECT_EQ(cutoff, 180.0f);
}

TEST_F(GLDriverTest, AnIdentityTextureMatrixOnAnIdentityUnitSendsNothing)
{
	auto r = renderer("textured", {shader(unlit(), unitsState(1))}, {{}});
	ASSERT_NE(r->getParameterID(ESPT_TEXTURE_MATRIX), 0xFFFF);
	// The first use leaves unit 0 marked as identity in bit 0 of the mask. The second use takes a
	// new material over the same renderer, so the saving must come from that mark and not from an
	// unchanged material.
	use(material(r));
	EXPECT_EQ(Driver->getTextureMatrixIdentityMask() & 1u, 1u);
	gl.setRecording(true);
	gl.clearCounts();
	use(material(r));
	EXPECT_EQ(gl.countWith("glMatrixMode", GL_TEXTURE), 0u);
	EXPECT_EQ(gl.count("glLoadIdentity") + gl.count("glLoadMatrixf"), 0u);
}

TEST_F(GLDriverTest, TheWorldMatrixNeverFlushesTheViewDoes)
{
	Driver->setOption(EVDO_BATCHING, true);
	const int flushes = Driver->Flushes;
	core::CMatrix4<float> m;
	m[12] = 3.0f;
	Driver->setTransform(ETS_WORLD, m);
	EXPECT_EQ(Driver->Flushes, flushes);
	// Draws still waiting in a batch were made under the old view and projection, so they have to
	// go out before either matrix changes. Each of the two calls therefore adds one flush.
	Driver->setTransform(ETS_VIEW, m);
	EXPECT_EQ(Driver->Flushes, flushes + 1);
	Driver->setTransform(ETS_PROJECTION, m);
	EXPECT_EQ(Driver->Flushes, flushes + 2);
	Driver->setOption(EVDO_BATCHING, false);
}

TEST_F(GLDriverTest, ByteNormalsOfASimpleSphereMapAreScaledInTheTextureMatrixForTheDraw)
{
	SFixedGLShaderVertexState v;
	v.setTexGen(0, ETGT_SIMPLE_SPHERE_MAP);
	auto m = material(renderer("sphere mapped", {shader(v, unitsState(1))}, {{}}));
	// Positions as floats, normals as bytes.
	struct SVertex
	{
		// Three floats, three normal bytes and one byte of padding make the 16-byte stride that
		// both streams use.
		float x, y, z;
		std::int8_t n[3];
		std::int8_t pad;
	} vertices[4] = {{0, 0, -1, {0, 0, 127}, 0}, {0, 8, -1, {0, 0, 127}, 0}, {8, 0, -1, {0, 0, 127}, 0}, {8, 8, -1, {0, 0, 127}, 0}};
	auto buffer = Driver->createBuffer(EBT_VERTEX, EBU_CLIENT, sizeof(vertices), vertices, false);
	auto set = CVertexStreams::allocate(1u << EVA_NORMAL);
	set->setupStreams(buffer, 1u << EVA_NORMAL);
	SVertexStream* normal = set->getStream(EVA_NORMAL);
	// The normal's type and both strides are overwritten after setupStreams, because that call
	// would replace them if it came later.
	normal->ValueType = EVAVT_BYTE;
	normal->Stride = 16;
	set->getStream(EVA_POSITION)->Stride = 16;
	set->setVertexCount(4);
	use(m);
	gl.setRecording(true);
	gl.clearCounts();
	draw(set, strip(4));
	const auto products = gl.calls("glMultMatrixf");
	ASSERT_EQ(products.size(), 1u);
	const float* s = gl.floatsOf(products[0]);
	// GL does not normalise byte texture coordinates, so the texture matrix maps n to (2n + 1) /
	// 255: 127 becomes 1 and -128 becomes -1. Element 0 is the scale, and element 12 is the offset
	// along x.
	EXPECT_NEAR(s[0], 2.0f / 255.0f, 1e-9f);
	EXPECT_NEAR(s[12], 1.0f / 255.0f, 1e-9f);
	// The scale suits this draw's byte normals alone. Without the matching pop it would stay on
	// the unit and distort the coordinates of later draws.
	EXPECT_EQ(gl.count("glPushMatrix"), 1u);
	EXPECT_EQ(gl.count("glPopMatrix"), 1u) << "popped when the draw ends";
	GLint mode = 0;
	glGetIntegerv(GL_MATRIX_MODE, &mode);
	EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(GLDriverTest, CoordinateReplacementTurnsPointSpritesOnForAsLongAsAUnitHasIt)
{
	SFixedGLShaderFragmentState sprites = unitsState(1);
	sprites.setCoordReplace(0, true);
	use(material(renderer("sprites", {shader(unlit(), sprites)}, {{}})));
	EXPECT_TRUE(glIsEnabled(GL_POINT_SPRITE_OES));
	GLint replace = 0;
	glGetTexEnviv(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, &replace);
	EXPECT_EQ(replace, GL_TRUE);
	use(material(renderer("no sprites", {shader(unlit(), unitsState(1))}, {{}})));
	EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE_OES));
	// The shadow flag has to follow GL, or a later sprite material could find it still set and
	// skip the enable.
	EXPECT_FALSE(Driver->getShadowState().PointSpriteEnable);
}

TEST_F(GLDriverTest, TheObjectSpaceLightColourTurnsTheLightByTheWorldsRotationOnly)
{
	SFixedGLShaderVertexState v;
	v.setColorGen(ECG_OBJECT_SPACE_DIRECTIONAL_LIGHT);
	auto m = material(renderer("colour from light", {shader(v, plain())}, {{}}, 1));
	boost::intrusive_ptr<CLight> l = light(ELT_DIRECTIONAL);
	// A reference into the light's own transformation source, so the writes below change the light
	// itself.
	core::CMatrix4<float>& t = *l->transformationSource.matrix;
	t.makeIdentity();
	t[8] = 1.0f; // the light's z axis points along x
	t[10] = 0.0f;
	m->setParameter(m->getMaterialRenderer()->getParameterID(ESPT_LIGHT), 0, l);
	// A quarter turn about z (x goes to y) and a translation far away.
	const float world[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 100, 200, 300, 1};
	// Elements 12 to 14 hold the translation (100, 200, 300). A direction must ignore it, and
	// letting it in would push the colour far from the expected values.
	Driver->setTransform(ETS_WORLD, core::CMatrix4<float>(world, false));
	gl.setRecording(true);
	use(m);
	draw(streams(quad(0, 0, 8, 8), 1u << EVA_NORMAL | 1u << EVA_COLOR0), strip(4));
	// The direction is packed into a colour as 0.5 * d + 0.5 for each component, so (0, -1, 0)
	// becomes (0.5, 0, 0.5).
	const auto colors = gl.calls("glColor4f");
	ASSERT_FALSE(colors.empty());
	// The inverse turn takes x to -y: the colour of (0, -1, 0).
	EXPECT_NEAR(colors.back().Args[0], 0.5, 1e-6);
	EXPECT_NEAR(colors.back().Args[1], 0.0, 1e-6);
	EXPECT_NEAR(colors.back().Args[2], 0.5, 1e-6);
	// The stream set does contain vertex colours, yet the array has to be off, or it would
	// override the colour computed from the light.
	EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
}

TEST_F(GLDriverTest, APassShaderOfAnotherKindIsRefusedNotDrawn)
{
	auto& m = *Driver->getMaterialRendererManager();
	m.beginMaterialRenderer("null shader", true);
	m.beginTechnique("t", true);
	m.addRenderPass(new CNullShader(500, "foreign", Driver), {});
	m.endTechnique(true, 0);
	auto mat = material(m.getMaterialRenderer(m.endMaterialRenderer()));
	// Capture starts after the renderer is finished, so the error found below comes from using or
	// drawing the material, not from building it.
	LogCapture log(ELL_ERROR);
	gl.clearCounts();
	use(mat);
	draw(streams(quad(0, 0, 8, 8), 0), strip(4));
	EXPECT_TRUE(log.contains("not a fixed-function shader"));
	// The material was built and put to use, so the missing draw call shows that the pass was
	// dropped and not drawn with the state of an earlier shader.
	EXPECT_EQ(gl.count("glDrawArrays"), 0u);
}

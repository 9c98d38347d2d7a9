/*
 * Draws small scenes through the fixed-function GL driver and compares single pixels with values
 * worked out in the tests. A typical test builds a shader, a renderer and a material, clears,
 * makes the material current with use(), draws vertex streams and reads pixels back. Positions are
 * in pixels from the top left of a 64 x 64 window, with negative z in front of the viewer. Where
 * the way of drawing matters, the gl recorder counts the calls and keeps their arguments. Two
 * kinds of corner order occur: round the quad for unindexed quads, and zigzag for strips and
 * indexed quads.
 */
#include <cmath>

#include <GLES/gl.h>

#include "fixtures/LogCapture.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// The default z of -1 puts the vertex in front of the viewer, who looks along negative z.
STestVertex at(float x, float y, float z = -1.0f)
{
	STestVertex v;
	v.X = x, v.Y = y, v.Z = z;
	return v;
}

// A quad with its corners in order round it.
std::vector<STestVertex> around(float left, float top, float right, float bottom)
{
	return {at(left, top), at(left, bottom), at(right, bottom), at(right, top)};
}
} // namespace

TEST_F(GLDriverTest, AFlatTriangleColoursItsInsideOnly)
{
	clear();
	use(flat("flat", SColor(200, 100, 50, 255)));
	// The right angle is at (8, 8) and the hypotenuse runs along x + y = 64. The point (16, 16)
	// adds up to 32 and is inside; (50, 50) adds up to 100 and is outside.
	ASSERT_TRUE(draw(streams({at(8, 8), at(8, 56), at(56, 8)}, 0),
					 CPrimitiveStream(nullptr, 0, 3, 0, 3, EIT_NONE, EPT_TRIANGLES)));
	EXPECT_TRUE(nearColor(pixel(16, 16), 200, 100, 50));
	EXPECT_TRUE(nearColor(pixel(50, 50), 0, 0, 0)) << "beyond the hypotenuse";
	EXPECT_TRUE(nearColor(pixel(4, 4), 0, 0, 0));
}

TEST_F(GLDriverTest, QuadsAndQuadStripsCoverTheirPixels)
{
	use(flat("quads", SColor(255, 255, 255, 255)));
	// Indexed quads are strips of four; one call per quad.
	clear();
	// Each four go top left, bottom left, top right, bottom right, the zigzag a triangle strip
	// needs.
	const std::vector<STestVertex> corners = {at(0, 0), at(0, 16), at(16, 0), at(16, 16),
											  at(32, 32), at(32, 48), at(48, 32), at(48, 48)};
	std::uint16_t indices[8] = {0, 1, 2, 3, 4, 5, 6, 7};
	auto indexBuffer = Driver->createBuffer(EBT_INDEX, EBU_CLIENT, sizeof(indices), indices, false);
	gl.setRecording(true);
	// Cleared after the buffer is made, so the counts belong to the draw alone.
	gl.clearCounts();
	draw(streams(corners, 0), CPrimitiveStream(indexBuffer, 0, 8, 0, 8, EIT_16BIT, EPT_QUADS));
	// OpenGL ES has no quad primitive, so eight indices become two calls. Args[1] is the index
	// count of a call, four for each quad.
	EXPECT_EQ(gl.count("glDrawElements"), 2u);
	for (const auto& call : gl.calls("glDrawElements"))
		EXPECT_EQ(call.Args[1], 4.0);
	EXPECT_TRUE(nearColor(pixel(3, 12), 255, 255, 255));
	EXPECT_TRUE(nearColor(pixel(44, 36), 255, 255, 255));
	EXPECT_TRUE(nearColor(pixel(24, 24), 0, 0, 0));

	// Unindexed quads go round their corners; quad strips pair the sides.
	clear();
	draw(streams({at(0, 0), at(0, 16), at(16, 16), at(16, 0), at(32, 0), at(32, 16), at(48, 16), at(48, 0)}, 0),
		 CPrimitiveStream(nullptr, 0, 8, 0, 8, EIT_NONE, EPT_QUADS));
	// Six vertices are three pairs and so two quads side by side, covering x from 0 to 32.
	draw(streams({at(0, 32), at(0, 48), at(16, 32), at(16, 48), at(32, 32), at(32, 48)}, 0),
		 CPrimitiveStream(nullptr, 0, 6, 0, 6, EIT_NONE, EPT_QUAD_STRIP));
	// The first four points sit near the corners of one quad. If one of its two triangles were
	// missing, a corner would stay black.
	for (const auto& p : {std::pair{2, 2}, {13, 13}, {13, 2}, {2, 13}, {40, 8}, {4, 36}, {28, 44}})
		EXPECT_TRUE(nearColor(pixel(p.first, p.second), 255, 255, 255)) << p.first << "," << p.second;
	// The first point lies in the gap between the two quads, the second to the right of the
	// strip's end.
	EXPECT_TRUE(nearColor(pixel(24, 8), 0, 0, 0));
	EXPECT_TRUE(nearColor(pixel(40, 40), 0, 0, 0));
}

TEST_F(GLDriverTest, TheLineModeDrawsOutlinesAndThePointModeEachIndexOnce)
{
	detail::renderpass::SRenderState lines;
	lines.PolygonModeFront = EPM_LINE;
	use(flat("lines", SColor(255, 255, 255, 255), lines));
	clear();
	gl.setRecording(true);
	gl.clearCounts();
	// The half-pixel positions run the lines through pixel centres, so the outline reliably covers
	// column 8 and row 8.
	const std::vector<STestVertex> triangles = {at(8.5f, 8.5f),  at(8.5f, 28.5f),  at(28.5f, 8.5f),
												at(36.5f, 36.5f), at(36.5f, 56.5f), at(56.5f, 36.5f)};
	std::uint16_t indices[6] = {0, 1, 2, 3, 4, 5};
	auto indexBuffer = Driver->createBuffer(EBT_INDEX, EBU_CLIENT, sizeof(indices), indices, false);
	draw(streams(triangles, 0), CPrimitiveStream(indexBuffer, 0, 6, 0, 6, EIT_16BIT, EPT_TRIANGLES));
	// One closed loop per triangle, and six indices make two triangles.
	EXPECT_EQ(gl.countWith("glDrawElements", GL_LINE_LOOP), 2u);
	EXPECT_TRUE(nearColor(pixel(8, 20), 255, 255, 255)) << "on the outline";
	EXPECT_TRUE(nearColor(pixel(12, 12), 0, 0, 0)) << "inside stays clear";
	gl.clearCounts();
	// A strip of five indices holds 5 - 2 = 3 triangles, which gives three loops.
	draw(streams(triangles, 0), CPrimitiveStream(indexBuffer, 0, 5, 0, 5, EIT_16BIT, EPT_TRIANGLE_STRIP));
	EXPECT_EQ(gl.countWith("glDrawElements", GL_LINE_LOOP), 3u);

	detail::renderpass::SRenderState points;
	points.PolygonModeFront = EPM_POINT;
	use(flat("points", SColor(255, 0, 0, 255), points));
	clear();
	gl.clearCounts();
	draw(streams(triangles, 0), CPrimitiveStream(indexBuffer, 0, 3, 0, 6, EIT_16BIT, EPT_TRIANGLES));
	const auto calls = gl.calls("glDrawElements");
	// In point mode the indices go out in a single call, not one per triangle.
	ASSERT_EQ(calls.size(), 1u);
	EXPECT_EQ(calls[0].Args[0], GL_POINTS);
	EXPECT_EQ(calls[0].Args[1], 3.0);
	// Index 2 is the vertex at (28.5, 8.5). The pixel at (18, 8) lies on the edge between two
	// vertices and would be lit if lines were drawn.
	EXPECT_TRUE(nearColor(pixel(28, 8), 255, 0, 0));
	EXPECT_TRUE(nearColor(pixel(18, 8), 0, 0, 0));
}

TEST_F(GLDriverTest, ATwoPassTechniqueAddsItsSecondPass)
{
	auto& m = *Driver->getMaterialRendererManager();
	auto s = shader(unlit(), plain());
	detail::renderpass::SRenderState add;
	add.BlendEnable = 1;
	// One plus one adds the pass to what is already there: (255, 0, 0) + (0, 0, 255) = (255, 0,
	// 255).
	add.BlendSrcFactor = EBF_ONE;
	add.BlendDstFactor = EBF_ONE;
	// The second pass covers the same depth the first one wrote, and this test lets it through
	// whatever is stored.
	add.DepthFunc = ECF_ALWAYS;
	m.beginMaterialRenderer("red then blue", true);
	m.beginTechnique("t", true);
	m.addRenderPass(s, {});
	m.addRenderPass(s, add);
	const auto technique = m.endTechnique(false, 0);
	// Both passes share one shader with a single diffuse parameter. Two material parameters are
	// therefore bound to it, red for pass 0 and blue for pass 1, so each pass gets its own colour.
	const auto red = m.addParameterInternal(core::SSharedString("red"), ESPT_DIFFUSE_COLOR, ESPVT_COLOR, 1, true);
	const auto blue = m.addParameterInternal(core::SSharedString("blue"), ESPT_DIFFUSE_COLOR, ESPVT_COLOR, 1, true);
	const std::uint16_t diffuse = s->getParameterID(ESPT_DIFFUSE_COLOR, ESS_PRIMARY);
	ASSERT_TRUE(m.bindParameter(red, ESPT_DIFFUSE_COLOR, technique, 0, diffuse, ESS_PRIMARY));
	ASSERT_TRUE(m.bindParameter(blue, ESPT_DIFFUSE_COLOR, technique, 1, diffuse, ESS_PRIMARY));
	auto mat = material(m.getMaterialRenderer(m.endMaterialRenderer()));
	mat->setParameter(mat->getMaterialRenderer()->getParameterID("red"), 0, SColor(255, 0, 0, 255));
	mat->setParameter(mat->getMaterialRenderer()->getParameterID("blue"), 0, SColor(0, 0, 255, 255));
	clear();
	use(mat);
	draw(streams(quad(0, 0, 64, 64), 0), strip(4));
	EXPECT_TRUE(nearColor(pixel(32, 32), 255, 0, 255));
	// Drawn again with the same material: the first pass starts from its own state.
	clear();
	use(mat);
	draw(streams(quad(0, 0, 64, 64), 0), strip(4));
	EXPECT_TRUE(nearColor(pixel(32, 32), 255, 0, 255));
}

TEST_F(GLDriverTest, ADirectionalLightGivesItsDiffuseTimesTheMaterialsByTheAngle)
{
	SFixedGLShaderVertexState lit;
	lit.setLightCount(1);
	auto m = material(renderer("lit", {shader(lit, plain())}, {{}}, 1));
	const CMaterialRenderer& r = *m->getMaterialRenderer();
	m->setParameter(r.getParameterID(ESPT_DIFFUSE_COLOR), 0, SColor(200, 100, 50, 255));
	// With the other material colours black, the diffuse term alone makes the pixel.
	for (auto type : {ESPT_AMBIENT_COLOR, ESPT_SPECULAR_COLOR, ESPT_EMISSION_COLOR})
		m->setParameter(r.getParameterID(type), 0, SColor(0, 0, 0, 255));
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	light->type = ELT_DIRECTIONAL;
	light->diffuseColor = SColorf(1, 1, 1, 1);
	light->ambientColor = SColorf(0, 0, 0, 1);
	light->specularColor = SColorf(0, 0, 0, 1);
	ASSERT_TRUE(m->setParameter(r.getParameterID(ESPT_LIGHT), 0, light));
	auto set = streams(quad(0, 0, 64, 64), 1u << EVA_NORMAL);

	struct SAngle
	{
		float degrees;
		int r, g, b;
	};
	// At 60 degrees the cosine is 0.5, so (200, 100, 50) becomes (100, 50, 25).
	for (const SAngle& a : {SAngle{0, 200, 100, 50}, SAngle{60, 100, 50, 25}})
	{
		SCOPED_TRACE(a.degrees);
		const float radians = a.degrees * 3.14159265f / 180.0f;
		// The material was given the light once, before the loop. The matrix is changed in place,
		// and the next use() must pick up the new direction.
		core::CMatrix4<float>& t = *light->transformationSource.matrix;
		t.makeIdentity();
		// Elements 8 to 10 hold the axis, here (0, sin, cos). Its product with a normal along z is
		// the cosine of the angle.
		t[9] = std::sin(radians); // the z axis: where the light comes from
		t[10] = std::cos(radians);
		clear();
		use(m);
		draw(set, strip(4));
		EXPECT_TRUE(nearColor(pixel(32, 32), a.r, a.g, a.b, 2));
	}
}

TEST_F(GLDriverTest, LinearFogAtHalfTheRangeGivesTheHalfwayColour)
{
	SFixedGLShaderVertexState fogged;
	fogged.setFogMode(EFM_LINEAR);
	auto m = material(renderer("fog", {shader(fogged, plain())}, {{}}));
	m->setParameter(m->getMaterialRenderer()->getParameterID(ESPT_DIFFUSE_COLOR), 0, SColor(255, 0, 0, 255));
	CGlobalMaterialParameterManager& globals = *Driver->getGlobalMaterialParameterManager();
	const std::uint16_t fogColor = Driver->getFogColorId(0);
	ASSERT_TRUE(globals.setParameter(fogColor, 0, SColor(0, 0, 255, 255)));
	// The fog range has the id two after the fog colour; the vector is its start and end, 1 and
	// 11.
	ASSERT_TRUE(globals.setParameter(static_cast<std::uint16_t>(fogColor + 2), 0, core::vector2d<float>(1.0f, 11.0f)));
	clear();
	use(m);
	// At distance 6 the linear factor is (11 - 6) / (11 - 1) = 0.5, so half the red and half the
	// blue remain, about 128 each.
	draw(streams(quad(0, 0, 64, 64, -6.0f), 0), strip(4));
	EXPECT_TRUE(nearColor(pixel(32, 32), 128, 0, 128, 2));
}

TEST_F(GLDriverTest, AnAlphaTestKeepsTheFragmentsItPasses)
{
	SFixedGLShaderFragmentState tested;
	tested.setAlphaTestEnable(true);
	tested.setAlphaFunc(ECF_GREATER);
	auto m = material(renderer("alpha tested", {shader(unlit(), tested)}, {{}}));
	// Vertex alpha 64 is 0.25 and fails "greater than 0.5"; 191 is 0.75 and passes. No blending is
	// set, so a black left half means its fragments were dropped.
	ASSERT_TRUE(m->setParameter(m->getMaterialRenderer()->getParameterID(ESPT_ALPHA_REF), 0, 0.5f));
	std::vector<STestVertex> left = quad(0, 0, 32, 64), right = quad(32, 0, 64, 64);
	for (auto& v : left)
		v.Color = SColor(0, 255, 0, 64);
	for (auto& v : right)
		v.Color = SColor(0, 255, 0, 191);
	clear();
	use(m);
	draw(streams(left, 1u << EVA_COLOR0), strip(4));
	draw(streams(right, 1u << EVA_COLOR0), strip(4));
	EXPECT_TRUE(nearColor(pixel(16, 32), 0, 0, 0)) << "alpha 0.25 fails";
	EXPECT_TRUE(nearColor(pixel(48, 32), 0, 255, 0)) << "alpha 0.75 passes";
}

TEST_F(GLDriverTest, ClipPlanesCutWhereTheirEquationsSay)
{
	struct SClipCase
	{
		const char* name;
		bool planes[2];
		bool kept[4]; // top left, top right, bottom left, bottom right quarters
	};
	// The last case turns on plane 1 without plane 0, so a plane has to keep its own number and
	// not the next free one.
	const SClipCase cases[] = {{"plane 0", {true, false}, {false, true, false, true}},
							   {"planes 0 and 1", {true, true}, {false, false, false, true}},
							   {"plane 1 alone", {false, true}, {false, false, true, true}}};
	// Plane 0 keeps x >= 32, plane 1 keeps y >= 32 (eye space is pixel space here).
	const core::vector4d<float> equations[2] = {core::vector4d<float>(1, 0, 0, -32), core::vector4d<float>(0, 1, 0, -32)};
	for (const SClipCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		SFixedGLShaderFragmentState clipped;
		clipped.setClipPlaneEnable(0, c.planes[0]);
		clipped.setClipPlaneEnable(1, c.planes[1]);
		auto clippedShader = shader(unlit(), clipped);
		auto& m = *Driver->getMaterialRendererManager();
		m.beginMaterialRenderer(c.name, true);
		m.beginTechnique("t", true);
		m.addRenderPass(clippedShader, {});
		const auto technique = m.endTechnique(false, 0);
		for (int p = 0; p < 2; ++p)
		{
			// A plane that is off gets no material parameter and no binding, and the loop that
			// sets the equations skips it by the same test.
			if (!c.planes[p])
				continue;
			const std::string name = "plane" + std::to_string(p);
			const auto parameter =
				m.addParameterInternal(core::SSharedString(name.c_str()), ESPT_CLIP_PLANE, ESPVT_FLOAT4, 1, true);
			// The material calls the parameter "plane0" while the shader knows it as "Clip
			// Plane0"; the binding joins the two.
			const std::uint16_t index =
				clippedShader->getParameterID(("Clip Plane" + std::to_string(p)).c_str(), ESS_PRIMARY);
			ASSERT_TRUE(m.bindParameter(parameter, ESPT_CLIP_PLANE, technique, 0, index, ESS_PRIMARY));
		}
		auto mat = material(m.getMaterialRenderer(m.endMaterialRenderer()));
		for (int p = 0; p < 2; ++p)
			if (c.planes[p])
				mat->setParameter(mat->getMaterialRenderer()->getParameterID(("plane" + std::to_string(p)).c_str()), 0,
								  equations[p]);
		clear();
		use(mat);
		draw(streams(quad(0, 0, 64, 64), 0), strip(4));
		// Centres of the quarters, in the same order as the kept flags.
		const std::pair<int, int> quarters[4] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};
		for (int q = 0; q < 4; ++q)
		{
			const int v = c.kept[q] ? 255 : 0;
			EXPECT_TRUE(nearColor(pixel(quarters[q].first, quarters[q].second), v, v, v)) << "quarter " << q;
		}
	}
}

TEST_F(GLDriverTest, ClearingKeepsTheMarginsOfTheActiveArea)
{
	// Fills the whole window with green, so that a margin touched by a later clear can be told
	// from one left alone.
	clear(SColor(0, 255, 0, 255));
	// An active area of 48 x 48 at (8, 8) inside the 64 x 64 window.
	Driver->setActiveArea(core::rect<int>(8, 8, 56, 56));

	Driver->setClearColor(SColor(255, 0, 0, 255));
	// In GL the scissor box limits a clear and the viewport does not. The driver therefore has to
	// switch the scissor test on for this call and off again afterwards.
	Driver->clearBuffers(ECB_COLOR);
	EXPECT_TRUE(nearColor(pixel(32, 32), 255, 0, 0));
	EXPECT_TRUE(nearColor(pixel(2, 2), 0, 255, 0)) << "the margin keeps its colour";
	EXPECT_TRUE(nearColor(pixel(60, 60), 0, 255, 0));
	EXPECT_FALSE(Driver->getScissorEnable());
	EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE) << "the scissor test is put back";

	// The request holds for one clear: the surface goes black, the active area gets the clear
	// colour, and the flag checked at the end is gone.
	Driver->requestWholeSurfaceClear();
	Driver->clearBuffers(ECB_COLOR);
	EXPECT_TRUE(nearColor(pixel(2, 2), 0, 0, 0)) << "the whole surface went black first";
	EXPECT_TRUE(nearColor(pixel(32, 32), 255, 0, 0));
	GLfloat clearColor[4];
	glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
	// Clearing to black needs a change of GL's own clear colour. If it were not put back, later
	// clears would come out black.
	EXPECT_EQ(clearColor[0], 1.0f) << "the clear colour is red again";
	EXPECT_EQ(Driver->getInternalFlags() & IVideoDriver::EIF_CLEAR_WHOLE_SURFACE, 0u);
}

TEST_F(GLDriverTest, ClearingDepthWithDepthWritesOffLeavesThemOff)
{
	Driver->setDepthMask(false);
	Driver->setClearDepth(0.5f);
	// GL ignores a depth clear while depth writes are off, so the driver must turn them on for the
	// clear and then restore them.
	Driver->clearBuffers(ECB_DEPTH | ECB_COLOR);
	GLboolean mask = GL_TRUE;
	// The mask is asked of GL itself and not of the driver, whose record could differ from it.
	glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
	EXPECT_EQ(mask, GL_FALSE);
	// Depth 0.5 everywhere now: a quad behind it fails the test, one in front passes.
	use(flat("depth tested", SColor(255, 255, 255, 255)));
	draw(streams(quad(0, 0, 32, 64, -12.0f), 0), strip(4));
	draw(streams(quad(32, 0, 64, 64, -4.0f), 0), strip(4));
	EXPECT_TRUE(nearColor(pixel(16, 32), 0, 0, 0));
	EXPECT_TRUE(nearColor(pixel(48, 32), 255, 255, 255));
}

TEST_F(GLDriverTest, ARectangleAtTheScreensTopLeftLandsWhereTheOrientationPutsIt)
{
	// Device point (x, y) shows on the screen at EO_90 (W - y, x), EO_180 (W - x, H - y),
	// EO_270 (y, H - x): so the screen point (4, 4) lies at these device points.
	struct SOrientationCase
	{
		E_ORIENTATION orientation;
		int x, y;
	};
	// For EO_90 the device point (4, 60) shows at (64 - 60, 4) = (4, 4). For EO_270 the point (60,
	// 4) shows at (4, 64 - 60), which is the same place.
	const SOrientationCase cases[] = {{EO_0, 4, 4}, {EO_90, 4, 60}, {EO_180, 60, 60}, {EO_270, 60, 4}};
	detail::renderpass::SRenderState noDepth;
	// Without the depth test the result depends on the rectangle's position alone.
	noDepth.DepthTestEnable = 0;
	auto m = flat("2d", SColor(255, 255, 255, 255), noDepth);
	for (const SOrientationCase& c : cases)
	{
		SCOPED_TRACE(c.orientation);
		Driver->setOrientation(c.orientation);
		clear();
		Driver->beginScene2D();
		use(m);
		const SColor white[4] = {SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu)};
		Driver->draw2DRectangle(core::rect<int>(0, 0, 8, 8), core::rect<int>(0, 0, 0, 0), white, nullptr);
		Driver->endScene2D();
		EXPECT_TRUE(nearColor(pixel(c.x, c.y), 255, 255, 255));
		// The point mirrored through the centre must stay black, which rules out a rectangle in
		// the opposite corner or one that fills the window.
		EXPECT_TRUE(nearColor(pixel(64 - c.x, 64 - c.y), 0, 0, 0));
	}
}

TEST_F(GLDriverTest, The2DSceneGivesBackTheThreeTransformsExactly)
{
	float e[16];
	for (int i = 0; i < 16; ++i)
		e[i] = static_cast<float>(i) * 0.5f + 1.0f;
	const core::CMatrix4<float> view(e, false);
	Driver->setTransform(ETS_VIEW, view);
	core::CMatrix4<float> w = view;
	// One changed element sets the world matrix apart from the view, so restoring one in place of
	// the other would fail.
	w[3] = 7.0f;
	Driver->setTransform(ETS_WORLD, w);
	const core::CMatrix4<float> projection = Driver->getTransform(ETS_PROJECTION);
	Driver->beginScene2D();
	EXPECT_TRUE(Driver->getTransform(ETS_VIEW).getIdentityFlag());
	EXPECT_EQ(Driver->getRenderMode(), 1u);
	EXPECT_TRUE(Driver->getOption(EVDO_BATCHING));
	Driver->endScene2D();
	EXPECT_FALSE(Driver->getOption(EVDO_BATCHING)) << "batching as it was";
	EXPECT_EQ(Driver->getTransform(ETS_VIEW), view);
	EXPECT_EQ(Driver->getTransform(ETS_WORLD), w);
	EXPECT_EQ(Driver->getTransform(ETS_PROJECTION), projection);
	// Compared on its own because the flag is kept beside the elements and equal elements do not
	// prove it was restored.
	EXPECT_EQ(Driver->getTransform(ETS_WORLD).getIdentityFlag(), w.getIdentityFlag());
}

TEST_F(NoGLDriverTest, The2DProjectionMapsPixelsAndAnEmptyViewportKeepsThePreviousOne)
{
	IScreenRenderTarget& screen = *Driver->getScreenRenderTarget();
	screen.setViewport(core::rect<int>(0, 0, 32, 16));
	Driver->set2DProjection();
	// Pixel (x, y) from the top left, shifted by 0.375 pixel, lands at (2x / w - 1, 1 - 2y / h).
	const core::CMatrix4<float> projection = Driver->getTransform(ETS_PROJECTION);
	// For 32 x 16 the scales are 0.0625 and -0.125; the negative one turns y downwards. The
	// offsets come to about -0.977 and 0.953.
	EXPECT_FLOAT_EQ(projection[0], 2.0f / 32);
	EXPECT_FLOAT_EQ(projection[5], -2.0f / 16);
	EXPECT_FLOAT_EQ(projection[12], -1.0f + 0.375f * 2.0f / 32);
	EXPECT_FLOAT_EQ(projection[13], 1.0f - 0.375f * 2.0f / 16);

	// The first rectangle has no width and the second no height; either would mean dividing by
	// zero in the scales above.
	for (const core::rect<int>& empty : {core::rect<int>(8, 0, 8, 16), core::rect<int>(0, 4, 32, 4)})
	{
		screen.setViewport(empty);
		Driver->set2DProjection();
		EXPECT_EQ(Driver->getTransform(ETS_PROJECTION), projection);
	}
}

TEST_F(GLDriverTest, SoftwareQuadsPast65536VerticesDrawInPiecesWhoseIndicesNeverWrap)
{
	use(flat("many quads", SColor(255, 255, 255, 255)));
	for (const auto type : {EPT_QUADS, EPT_QUAD_STRIP})
	{
		SCOPED_TRACE(type);
		// Everything off screen but the last quad.
		const std::uint32_t count = 65540;
		std::vector<STestVertex> vertices(count, at(-20, -20));
		const float last[4][2] = {{40, 40}, {40, 56}, {56, 56}, {56, 40}};     // round the corners
		const float lastStrip[4][2] = {{40, 40}, {40, 56}, {56, 40}, {56, 56}}; // side by side
		for (int k = 0; k < 4; ++k)
		{
			// Unindexed quads take their corners round the edge and quad strips take them in
			// pairs, so the same square needs two orders.
			const auto& p = type == EPT_QUADS ? last[k] : lastStrip[k];
			vertices[count - 4 + k] = at(p[0], p[1]);
		}
		clear();
		// Reset for each primitive type, so that the call count and IndexLimitSeen belong to this
		// draw. The recorder is then pointed at the system's GL, as the calls have to reach it for
		// a pixel to appear.
		gl.reset();
		gl.setInner(CFixedGLProcSet::getSystem());
		draw(streams(vertices, 0), CPrimitiveStream(nullptr, 0, count, 0, count, EIT_NONE, type));
		EXPECT_GE(gl.count("glDrawElements"), 2u) << "more than one piece";
		EXPECT_LT(gl.IndexLimitSeen, 65536u);
		// In the strip the quad before the last one reaches from (-20, -20) to the edge at x = 40,
		// so a probe at x = 48 can be lit by the last quad alone.
		EXPECT_TRUE(nearColor(pixel(48, 48), 255, 255, 255));
	}
}

TEST_F(GLDriverTest, ARectangleWithoutACurrentMaterialDrawsNothing)
{
	Driver->setMaterial(nullptr, 0, nullptr);
	gl.clearCounts();
	const SColor white[4] = {SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu)};
	Driver->draw2DRectangle(core::rect<int>(0, 0, 8, 8), core::rect<int>(0, 0, 4, 4), white, nullptr);
	// Both draw calls are added up, because the rectangle could go out through either.
	EXPECT_EQ(gl.count("glDrawArrays") + gl.count("glDrawElements"), 0u);
}

TEST_F(GLDriverTest, ARendererWithoutTechniquesDrawsThePinkWireframe)
{
	auto& m = *Driver->getMaterialRendererManager();
	ASSERT_TRUE(m.beginMaterialRenderer("no techniques", true));
	// The renderer is ended without a technique having been begun; the manager then supplies the
	// wireframe and its one colour parameter.
	const std::uint16_t id = m.endMaterialRenderer();
	auto renderer = m.getMaterialRenderer(id);
	ASSERT_TRUE(renderer);
	ASSERT_EQ(renderer->getParameterCount(), 1);
	EXPECT_STREQ(renderer->getParameterDef(0).Name.c_str(), "invalid pink stuff");
	auto pink = material(renderer);
	SColor value;
	ASSERT_TRUE(pink->getParameter(0, 0, value));
	// The fractions are cut off, not rounded: 0.3 * 255 = 76.5 becomes 76 and 0.5 * 255 = 127.5
	// becomes 127.
	EXPECT_EQ(value, SColor(204, 76, 127, 255)) << "(0.8, 0.3, 0.5, 1.0) as bytes";
	clear();
	use(pink);
	// The corners go round the quad as unindexed quads need. The left edge at x = 8.5 passes
	// through the centres of column 8, where the first probe reads.
	draw(streams(around(8.5f, 8.5f, 56.5f, 56.5f), 0), CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_QUADS));
	EXPECT_TRUE(nearColor(pixel(8, 32), 204, 76, 127));
	EXPECT_TRUE(nearColor(pixel(32, 32), 0, 0, 0)) << "inside clear";
}

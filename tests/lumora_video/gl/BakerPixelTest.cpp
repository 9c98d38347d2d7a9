// Draws merged by the bakers on Mesa's OpenGL ES 1.1: one draw call, and the same picture as the
// draws made one by one.
#include <GLES/gl.h>

#include <cmath>

#include "lumora/video/CLight.h"
#include "lumora_video/gl/GLDriverHarness.h"

namespace baker_pixel_test
{
using namespace lumora;
using namespace lumora::video;

class BakerPixelTest : public GLDriverTest
{
protected:
	// Adds both entry points, because a batch goes out indexed while a strip drawn alone has no
	// index buffer.
	std::uint64_t drawCalls() const { return gl.count("glDrawElements") + gl.count("glDrawArrays"); }
	static CPrimitiveStream strip4() { return CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLE_STRIP); }
};

TEST_F(BakerPixelTest, FiftyUnlitQuadsInTwoColoursMakeOneDrawCall)
{
	auto red = flat("red", SColor(255, 0, 0, 255));
	auto green = flat("green", SColor(0, 255, 0, 255));
	std::vector<boost::intrusive_ptr<CVertexStreams>> quads;
	for (int i = 0; i < 50; ++i)
	{
		// Ten columns and five rows at a pitch of 6, each quad 5 wide, which leaves a one-pixel
		// gap. Quad 22 sits in column 2, row 2 and covers 12 to 17 both ways.
		const float x = float((i % 10) * 6), y = float((i / 10) * 6);
		// With an empty attribute mask the quads bring no colour of their own; red and green can
		// only come from the materials.
		quads.push_back(streams(quad(x, y, x + 5, y + 5), 0));
	}
	clear(SColor(0, 0, 0, 255));
	Driver->setOption(EVDO_BATCHING, true);
	gl.clearCounts();
	for (int i = 0; i < 50; ++i)
	{
		// Alternating materials on every draw is the hardest order for merging: one draw call is
		// possible only if the colour change does not end the batch.
		use(i % 2 ? green : red);
		draw(quads[i], strip4());
	}
	Driver->setOption(EVDO_BATCHING, false);
	// Read after batching is switched off, by which time the pending batch has to be drawn, and
	// before the pixels are read.
	EXPECT_EQ(drawCalls(), 1u);
	for (int i : {0, 1, 22, 49})
	{
		SCOPED_TRACE(i);
		// Two pixels inside the quad's corner, clear of its edges. Quad 49 is sampled at (56, 26)
		// and, being odd, must be green.
		const int x = (i % 10) * 6 + 2, y = (i / 10) * 6 + 2;
		EXPECT_TRUE(nearColor(pixel(x, y), i % 2 ? 0 : 255, i % 2 ? 255 : 0, 0, 1));
	}
	EXPECT_TRUE(nearColor(pixel(5, 5), 0, 0, 0)) << "the gap between quads";
}

TEST_F(BakerPixelTest, ALitQuadBatchedUnderAScaledWorldLooksAsDrawnAlone)
{
	SFixedGLShaderVertexState lit;
	lit.setLightCount(1);
	lit.setNormalizeEnable(true);
	auto m = material(renderer("lit", {shader(lit, plain())}, {{}}, 1));
	const CMaterialRenderer& r = *m->getMaterialRenderer();
	m->setParameter(r.getParameterID(ESPT_DIFFUSE_COLOR), 0, SColor(200, 160, 90, 255));
	// With these three black, the picture depends on the diffuse term alone, the one in which the
	// normals matter.
	for (auto type : {ESPT_AMBIENT_COLOR, ESPT_SPECULAR_COLOR, ESPT_EMISSION_COLOR})
		m->setParameter(r.getParameterID(type), 0, SColor(0, 0, 0, 255));
	boost::intrusive_ptr<CLight> light = CLight::allocate();
	light->type = ELT_DIRECTIONAL;
	light->diffuseColor = SColorf(1, 1, 1, 1);
	light->ambientColor = SColorf(0, 0, 0, 1);
	light->specularColor = SColorf(0, 0, 0, 1);
	ASSERT_TRUE(m->setParameter(r.getParameterID(ESPT_LIGHT), 0, light));
	core::CMatrix4<float>& t = *light->transformationSource.matrix;
	t.makeIdentity();
	// Elements 8 to 10 become about (0, 0.48, 0.88), still of unit length but tilted by half a
	// radian, so the light does not fall straight along z.
	t[9] = std::sin(0.5f);
	t[10] = std::cos(0.5f);

	// Tilted normals under a non-uniform scale: the lit colour depends on how they are carried.
	std::vector<STestVertex> vertices = quad(0, 0, 64, 64);
	for (STestVertex& v : vertices)
		v.NX = 0.0f, v.NY = 0.6f, v.NZ = 0.8f;
	auto set = streams(vertices, 1u << EVA_NORMAL);
	core::CMatrix4<float> world;
	// x becomes x / 2 + 8 and y becomes 2y - 32, so the quad spans 8 to 40 by -32 to 96 and pixel
	// (24, 32) is its centre. The normal (0, 0.6, 0.8) must turn into (0, 0.3, 0.8) before
	// normalizing; scaled like a position it would be (0, 1.2, 0.8) and shade differently.
	world[0] = 0.5f, world[5] = 2.0f, world[12] = 8.0f, world[13] = -32.0f;

	auto frame = [&](bool batching) {
		clear(SColor(0, 0, 0, 255));
		Driver->setOption(EVDO_BATCHING, batching);
		Driver->setTransform(ETS_WORLD, world);
		use(m);
		gl.clearCounts();
		draw(set, strip4());
		Driver->setOption(EVDO_BATCHING, false);
		Driver->setTransform(ETS_WORLD, core::CMatrix4<float>());
		EXPECT_EQ(drawCalls(), 1u);
		return pixel(24, 32);
	};
	const auto alone = frame(false);
	const auto batched = frame(true);
	// Two black pictures would also agree, so the lone draw must first be shown to be lit.
	EXPECT_GT(int(alone[0]), 20) << "lit at all";
	EXPECT_TRUE(nearColor(batched, alone[0], alone[1], alone[2], 2));
}

} // namespace baker_pixel_test

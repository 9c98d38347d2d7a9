// Compiled batch nodes drawn on Mesa's OpenGL ES 1.1 through the engine's fixed-function driver:
// unlit quads of one shader differing only in colour compile into one batch, which draws its
// enabled, visible segments each in its own colour, and blends its transparent segments back to
// front.
#include <gtest/gtest.h>

#include <cmath>

#include "lumora/os/Timer.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora_scene/batching/BatchFixtures.h"
#include "lumora_scene/gl/FixedGLSceneSupport.h"

namespace batch_node_pixels_test
{
using namespace lumora;

constexpr int kSize = 64;

struct BatchNodePixelsTest : ::testing::Test
{
	~BatchNodePixelsTest() override { video::releaseAllBatchBakers(); }

	//! A one-pass unlit fixed-function material drawing in the colour, blended by its alpha or not.
	boost::intrusive_ptr<video::CMaterial> flat(const char* name, video::SColor colour, bool blended)
	{
		video::IVideoDriver* driver = gl.driver;
		video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
		boost::intrusive_ptr<const video::IShader> shader = driver->getShaderManager()->asFixedGLShaderManager()->createShader(
			nullptr, video::SFixedGLShaderVertexState(), video::SFixedGLShaderFragmentState());
		video::detail::renderpass::SRenderState state;
		if (blended)
		{
			state.BlendEnable = 1;
			state.BlendSrcFactor = video::EBF_SRC_ALPHA;
			state.BlendDstFactor = video::EBF_ONE_MINUS_SRC_ALPHA;
		}
		renderers.beginMaterialRenderer(name, true);
		renderers.beginTechnique("t", true);
		renderers.addRenderPass(shader, state);
		renderers.endTechnique(true, 0);
		boost::intrusive_ptr<video::CMaterial> material =
			video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()), name);
		material->setParameter(material->getMaterialRenderer()->getParameterID(video::ESPT_DIFFUSE_COLOR), 0, colour);
		return material;
	}
	//! A mesh node of a quad of width 2 and height 2 centred at (x, 0, z), facing the camera.
	void addQuad(float x, float z, const boost::intrusive_ptr<video::CMaterial>& material)
	{
		boost::intrusive_ptr<scene::CMesh> mesh = new scene::CMesh();
		mesh->addMeshBuffer(batchtest::positionsBuffer(*gl.driver, {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0},
													   {0, 1, 2, 2, 1, 3}),
							material, nullptr);
		mesh->recalculateBoundingBox();
		auto* node = new scene::CMeshSceneNode(mesh, -1, {x, 0, z});
		sources->addChild(node);
		node->drop();
	}
	//! Compiles the quads into a batch node under the root and hides them.
	scene::CBatchSceneNode* compile()
	{
		scene::CBatchSceneNode* node = gl.manager->compile(sources, nullptr, false, nullptr, nullptr, core::vector3d<float>());
		gl.manager->getRootSceneNode()->addChild(node);
		node->drop();
		sources->setVisible(false);
		return node;
	}
	//! The segment id whose first vertex lies at world x.
	std::uint32_t segmentAt(const scene::CBatchMesh& mesh, float x)
	{
		for (std::uint32_t id = 0; id < mesh.getSegmentCount(); ++id)
		{
			const scene::CBatchMesh::SSegment& s = *mesh.getSegmentById(id);
			const auto& info = mesh.getSegmentTable()[id];
			const float first = batchtest::xOf(*mesh.getBatches()[info.BatchIndex].MeshBuffer, s.VertexStart);
			if (std::fabs(first - (x - 1)) < 0.01f)
				return id;
		}
		ADD_FAILURE() << "no segment at x " << x;
		return 0;
	}
	//! One frame; segments are listed once per tick, which the device advances every frame.
	void frame()
	{
		++os::Timer::TickCount;
		gl.drawFrame();
	}
	void SetUp() override
	{
		ASSERT_NE(nullptr, gl.ready()) << "no EGL pbuffer context or fixed-function driver";
		sources = new scene::CMeshSceneNode(nullptr);
		gl.manager->getRootSceneNode()->addChild(sources);
		sources->drop();
	}

	fixedglscene::FixedGLScene gl{kSize};
	scene::ISceneNode* sources = nullptr;
};

// The camera looks from z = -5 with 90 degrees of view: at depth 5 a point at world x lands at
// pixel 32 - 6.4 x, so a quad of width 2 at x covers 12.8 pixels around that.
TEST_F(BatchNodePixelsTest, FourQuadsOfOneBatchDrawOnlyTheEnabledVisibleOnesInTheirColours)
{
	addQuad(3, 0, flat("red", video::SColor(255, 0, 0, 255), false));
	addQuad(0.5f, 0, flat("green", video::SColor(0, 255, 0, 255), false));
	addQuad(60, 0, flat("white", video::SColor(255, 255, 255, 255), false));
	addQuad(-3, 0, flat("yellow", video::SColor(255, 255, 0, 255), false));
	scene::CBatchSceneNode* node = compile();
	scene::CBatchMesh& mesh = *node->getBatchMesh();
	ASSERT_EQ(mesh.getBatches().size(), 1u) << "unlit materials differing in colour share one batch";
	ASSERT_EQ(mesh.getSegmentCount(), 4u);
	mesh.getSegmentById(segmentAt(mesh, 0.5f))->Enabled = 0;

	frame();

	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(13, 32), 255, 0, 0)) << "the red quad";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(51, 32), 255, 255, 0)) << "the yellow quad";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(29, 32), 0, 0, 255)) << "the disabled green quad";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(32, 10), 0, 0, 255)) << "above the quads";
}

TEST_F(BatchNodePixelsTest, TwoTransparentSegmentsOfOneBatchBlendBackToFront)
{
	// Red behind green, both at alpha 128, over the blue background; the far one is compiled first.
	addQuad(0, 3, flat("far red", video::SColor(255, 0, 0, 128), true));
	addQuad(0, 0, flat("near green", video::SColor(0, 255, 0, 128), true));
	scene::CBatchSceneNode* node = compile();
	ASSERT_EQ(node->getBatchMesh()->getBatches().size(), 1u);
	ASSERT_TRUE(node->getBatchMesh()->isTransparent(0));

	frame();

	const double a = 128.0 / 255.0;
	const double r = 255 * a, b = 255 * (1 - a);                     // red over blue
	const double r2 = r * (1 - a), g2 = 255 * a, b2 = b * (1 - a); // green over that
	const auto got = gl.context.pixel(32, 32);
	EXPECT_NEAR(got[0], r2, 2);
	EXPECT_NEAR(got[1], g2, 2);
	EXPECT_NEAR(got[2], b2, 2);
}

} // namespace batch_node_pixels_test

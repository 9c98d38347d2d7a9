// A ground mesh compiled with cutting, drawn on Mesa's OpenGL ES 1.1 through the fixed-function
// driver: the pieces draw the image the source node draws, and each piece is culled by its own box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "lumora/os/Timer.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora_scene/batching/BatchFixtures.h"
#include "lumora_scene/gl/FixedGLSceneSupport.h"

namespace cut_compile_pixels_test
{
using namespace lumora;

constexpr int kSize = 64;

struct CutCompilePixelsTest : ::testing::Test
{
	~CutCompilePixelsTest() override { video::releaseAllBatchBakers(); }

	boost::intrusive_ptr<video::CMaterial> flat(const char* name, video::SColor colour)
	{
		video::IVideoDriver* driver = gl.driver;
		video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
		boost::intrusive_ptr<const video::IShader> shader = driver->getShaderManager()->asFixedGLShaderManager()->createShader(
			nullptr, video::SFixedGLShaderVertexState(), video::SFixedGLShaderFragmentState());
		renderers.beginMaterialRenderer(name, true);
		renderers.beginTechnique("t", true);
		renderers.addRenderPass(shader, video::detail::renderpass::SRenderState());
		renderers.endTechnique(true, 0);
		boost::intrusive_ptr<video::CMaterial> material =
			video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()), name);
		material->setParameter(material->getMaterialRenderer()->getParameterID(video::ESPT_DIFFUSE_COLOR), 0, colour);
		return material;
	}

	//! A red 16 x 16 ground from the origin in the plane z = 0: a checkerboard of 2 x 2 quads with
	//! the others left open, so the image has edges to compare.
	void addGround()
	{
		std::vector<float> xyz;
		std::vector<std::uint16_t> indices;
		for (std::uint32_t j = 0; j < 8; ++j)
			for (std::uint32_t i = 0; i < 8; ++i)
			{
				if ((i + j) % 2 != 0)
					continue;
				const float x = 2.0f * static_cast<float>(i);
				const float y = 2.0f * static_cast<float>(j);
				const auto first = static_cast<std::uint16_t>(xyz.size() / 3);
				xyz.insert(xyz.end(), {x, y, 0, x + 2, y, 0, x, y + 2, 0, x + 2, y + 2, 0});
				for (std::uint16_t k : {0, 1, 2, 2, 1, 3})
					indices.push_back(static_cast<std::uint16_t>(first + k));
			}
		boost::intrusive_ptr<scene::CMesh> mesh = new scene::CMesh();
		mesh->addMeshBuffer(batchtest::positionsBuffer(*gl.driver, xyz, indices), flat("red", video::SColor(255, 0, 0, 255)),
							nullptr);
		mesh->recalculateBoundingBox();
		auto* node = new scene::CMeshSceneNode(mesh, -1, {0, 0, 0});
		sources->addChild(node);
		node->drop();
	}

	void lookAt(float x, float y, float distance)
	{
		gl.camera->setPosition({x, y, -distance});
		gl.camera->setTarget({x, y, 0});
		gl.camera->setNearValue(0.1f);
		gl.camera->setFarValue(100.0f);
		// Drawing does not animate the camera, which would take its new place.
		gl.camera->updateAbsolutePosition(false);
	}

	std::vector<std::uint8_t> frame()
	{
		++os::Timer::TickCount;
		gl.drawFrame();
		return gl.context.read();
	}

	void SetUp() override
	{
		ASSERT_NE(nullptr, gl.ready()) << "no EGL pbuffer context or fixed-function driver";
		sources = new scene::CMeshSceneNode(nullptr);
		gl.manager->getRootSceneNode()->addChild(sources);
		sources->drop();
		// The holder has no mesh and the default box, which the camera leaves behind.
		sources->setAutomaticCulling(scene::EAC_OFF);
		addGround();
	}

	fixedglscene::FixedGLScene gl{kSize};
	scene::ISceneNode* sources = nullptr;
};

TEST_F(CutCompilePixelsTest, TheCutGroundDrawsTheSourcesImageAndCullsItsPieces)
{
	lookAt(8, 8, 9);
	const std::vector<std::uint8_t> source = frame();
	ASSERT_EQ(source.size(), static_cast<std::size_t>(kSize * kSize * 4));

	scene::CBatchSceneNode* node =
		gl.manager->compile(sources, nullptr, false, nullptr, nullptr, core::vector3d<float>(4, 4, 4));
	gl.manager->getRootSceneNode()->addChild(node);
	node->drop();
	sources->setVisible(false);
	ASSERT_EQ(node->getBatchMesh()->getSegmentCount(), 16u);
	ASSERT_EQ(node->getBatchMesh()->getBatches().size(), 1u);

	const std::vector<std::uint8_t> cut = frame();
	ASSERT_EQ(cut.size(), source.size());
	int worst = 0;
	std::size_t red = 0;
	for (std::size_t i = 0; i < cut.size(); ++i)
		worst = std::max(worst, std::abs(int(cut[i]) - int(source[i])));
	for (std::size_t p = 0; p < cut.size(); p += 4)
		red += cut[p] > 200 && cut[p + 2] < 50;
	EXPECT_LE(worst, 1);
	EXPECT_GT(red, cut.size() / 4 / 5) << "the ground is in view";
	EXPECT_EQ(node->getBatchStates()[0].VisibleCount, 16u);

	// Over the corner cell, close: only its piece is in view.
	lookAt(2, 2, 1.5f);
	frame();
	EXPECT_EQ(node->getBatchStates()[0].VisibleCount, 1u);
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(kSize / 4, kSize / 4), 255, 0, 0) ||
				fixedglscene::near(gl.context.pixel(3 * kSize / 4, 3 * kSize / 4), 255, 0, 0))
		<< "a quad of the corner cell";
}

} // namespace cut_compile_pixels_test

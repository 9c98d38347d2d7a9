// The game's scene manager on Mesa's OpenGL ES 1.1: one flat ground strip put in both the main and
// the low-resolution scene, running from inside the near layer to beyond its end, shows without a
// gap where the two layers meet in the depth buffer.
#include <gtest/gtest.h>

#include "Core/AppGlobals.h"
#include "Game/Camera/CameraManager.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/LumoraExtensions/CLowResSceneManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/IMesh.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

namespace customscenemanagerpixelstest
{
using namespace lumora;

constexpr int kSize = 64;

//! Unlit, in one colour, drawn from both sides.
boost::intrusive_ptr<video::CMaterial> twoSided(video::IVideoDriver* driver, video::SColor colour)
{
	video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = driver->getShaderManager()->asFixedGLShaderManager()->createShader(
		nullptr, video::SFixedGLShaderVertexState{}, video::SFixedGLShaderFragmentState{});
	video::detail::renderpass::SRenderState state;
	state.CullFaceEnable = 0;
	renderers.beginMaterialRenderer("two-sided colour", true);
	renderers.beginTechnique("t", true);
	renderers.addRenderPass(shader, state);
	renderers.endTechnique(true, 0);
	boost::intrusive_ptr<video::CMaterialRenderer> renderer = renderers.getMaterialRenderer(renderers.endMaterialRenderer());
	boost::intrusive_ptr<video::CMaterial> material = video::CMaterial::allocate(renderer);
	material->setParameter(renderer->getParameterID(video::ESPT_DIFFUSE_COLOR), 0, colour);
	return material;
}

struct LayerPixels : ::testing::Test
{
	LayerPixels()
	{
		if (!context.valid())
			return;
		SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kSize;
		parameters.WindowHeight = kSize;
		device = new fixedglcollada::GLColladaDevice(dir, parameters);
		driver = device->getVideoDriver();
		manager = new CCustomSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
		gPerformanceProfile.perfFarHighRes = 1500;
		gPerformanceProfile.perfFarLowRes = 20000;
		batchedCity = false;
		manager->compileLowRes(new scene::CEmptySceneNode()); // an empty town, taken over: only the strip below
		batchedCity = true;

		// The strip lies in y = 0 from z 500 to 3000; the camera looks along it from 100 above.
		const boost::intrusive_ptr<video::CMaterial> green = twoSided(driver, video::SColor(0, 200, 0, 255));
		const boost::intrusive_ptr<scene::IMesh> strip =
			scene::createHillPlaneMesh(1u, driver, {400, 2500}, {1, 1}, green, nullptr, 0.0f, {0, 0}, {1, 1});
		for (scene::ISceneNode* root : {manager->getRootSceneNode(), manager->getLowResSceneManager()->getRootSceneNode()})
		{
			auto* node = new scene::CMeshSceneNode(strip, -1, {0, 0, 1750});
			root->addChild(node);
			node->updateAbsolutePosition(false);
			node->drop();
			(root == manager->getRootSceneNode() ? nearCopy : farCopy) = node;
		}
		camera = new scene::CCameraSceneNode(-1, {0, 100, 0}, {0, 0, 3000});
		camera->setUpVector({0, 1, 0});
		camera->setNearValue(10.0f);
		manager->getRootSceneNode()->addChild(camera);
		camera->drop();
		camera->updateAbsolutePosition(false);
		manager->setActiveCamera(camera);
		CameraManager::getInstance()->camera = camera;
	}
	~LayerPixels() override
	{
		CameraManager::getInstance()->camera = nullptr;
		gPerformanceProfile = PerformanceProfile{};
		if (manager != nullptr)
			manager->drop();
		if (device != nullptr)
			device->drop();
	}
	//! The rows of the middle column that show the strip, lowest and highest, and whether every
	//! row between them does.
	struct SSpan
	{
		int first = -1, last = -1;
		bool whole = true;
	};
	SSpan frame()
	{
		manager->notifyVisibilityChanged();
		driver->beginScene();
		driver->setClearColor(video::SColor(0, 0, 255, 255));
		driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
		manager->drawAll();
		driver->endScene();
		SSpan span;
		std::vector<bool> green;
		for (int y = 0; y < kSize; ++y)
		{
			const auto p = context.pixel(kSize / 2, y);
			green.push_back(p[1] > 150 && p[2] < 60);
		}
		for (int y = 0; y < kSize; ++y)
		{
			if (!green[static_cast<std::size_t>(y)])
				continue;
			if (span.first < 0)
				span.first = y;
			span.last = y;
		}
		for (int y = span.first; y >= 0 && y <= span.last; ++y)
			span.whole = span.whole && green[static_cast<std::size_t>(y)];
		return span;
	}

	GLTestContext context{kSize, kSize};
	TempDir dir;
	fixedglcollada::GLColladaDevice* device = nullptr;
	video::IVideoDriver* driver = nullptr;
	CCustomSceneManager* manager = nullptr;
	scene::CCameraSceneNode* camera = nullptr;
	scene::ISceneNode* nearCopy = nullptr;
	scene::ISceneNode* farCopy = nullptr;
};

TEST_F(LayerPixels, AStripInBothLayersShowsWithoutAGapWhereTheyMeet)
{
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	ASSERT_NE(manager, nullptr);
	const SSpan both = frame();
	ASSERT_GE(both.first, 0) << "the strip is drawn";
	EXPECT_TRUE(both.whole) << "rows " << both.first << " to " << both.last;

	farCopy->setVisible(false);
	const SSpan nearOnly = frame();
	nearCopy->setVisible(false);
	farCopy->setVisible(true);
	const SSpan farOnly = frame();
	ASSERT_GE(nearOnly.first, 0) << "the near layer draws the strip up to its end";
	ASSERT_GE(farOnly.first, 0) << "the far layer draws the rest";
	// Rows grow downwards: the far part lies above the near part on the screen.
	EXPECT_LT(farOnly.first, nearOnly.first);
	EXPECT_GT(nearOnly.last, farOnly.last);
	EXPECT_EQ(both.first, farOnly.first);
	EXPECT_EQ(both.last, nearOnly.last);
	EXPECT_LE(nearOnly.first, farOnly.last + 1) << "the two parts meet";
}

} // namespace customscenemanagerpixelstest

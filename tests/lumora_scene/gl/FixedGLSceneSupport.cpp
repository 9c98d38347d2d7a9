/*
 * Stands up a small square GL scene for pixel tests, makes one-pass materials for it and judges
 * the pixels read back. The scene is built in stages, surface, driver, scene manager, camera, and
 * a failed stage ends the constructor with manager still null. A test therefore asks ready()
 * first; the material helpers and drawFrame() use the driver unchecked.
 */
#include "lumora_scene/gl/FixedGLSceneSupport.h"

#include <cstdlib>

#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterialRendererManager.h"

namespace fixedglscene
{
using namespace lumora;

namespace
{
boost::intrusive_ptr<video::CMaterial> onePassMaterial(video::IVideoDriver* driver, const char* name,
													   const video::SFixedGLShaderFragmentState& fragment)
{
	video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = driver->getShaderManager()->asFixedGLShaderManager()->createShader(
		nullptr, video::SFixedGLShaderVertexState{}, fragment);
	// The calls nest: the technique opens inside the renderer and the pass inside the technique,
	// and both are closed in turn. endMaterialRenderer() yields the ID by which the finished
	// renderer is then fetched.
	renderers.beginMaterialRenderer(name, true);
	renderers.beginTechnique("t", true);
	renderers.addRenderPass(shader, video::detail::renderpass::SRenderState());
	renderers.endTechnique(true, 0);
	boost::intrusive_ptr<video::CMaterialRenderer> renderer = renderers.getMaterialRenderer(renderers.endMaterialRenderer());
	return video::CMaterial::allocate(renderer);
}
} // namespace

boost::intrusive_ptr<video::CMaterial> unlitMaterial(video::IVideoDriver* driver, const char* name, video::SColor colour)
{
	boost::intrusive_ptr<video::CMaterial> material = onePassMaterial(driver, name, video::SFixedGLShaderFragmentState{});
	material->setParameter(material->getMaterialRenderer()->getParameterID(video::ESPT_DIFFUSE_COLOR), 0, colour);
	return material;
}

boost::intrusive_ptr<video::CMaterial> texturedMaterial(video::IVideoDriver* driver, const char* name)
{
	video::SFixedGLShaderFragmentState fragment;
	fragment.setActiveUnitCount(1);
	return onePassMaterial(driver, name, fragment);
}

::testing::AssertionResult near(const std::array<std::uint8_t, 4>& got, int r, int g, int b)
{
	// The bytes promote to int, so a difference can go negative before abs. The limit is
	// inclusive, 247 passes for a wanted 255 and 246 fails, and alpha is not compared.
	if (std::abs(got[0] - r) <= 8 && std::abs(got[1] - g) <= 8 && std::abs(got[2] - b) <= 8)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
										 << "), want (" << r << ", " << g << ", " << b << ")";
}

namespace
{
SCreationParameters squareWindow(int size)
{
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = size;
	parameters.WindowHeight = size;
	return parameters;
}
} // namespace

FixedGLScene::FixedGLScene(int size) : context(size, size), parameters(squareWindow(size)), device(parameters)
{
	const video::CFixedGLProcSet* procs = video::CFixedGLProcSet::getSystem();
	if (!context.valid() || procs == nullptr)
		return;
	driver = new video::COpenGLESDriver(&device, *procs);
	if (!driver->initialise(core::dimension2d<int>(size, size), false))
		return;
	manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	camera = new scene::CCameraSceneNode(-1, {0, 0, -5}, {0, 0, 0});
	camera->setFOV(3.1415927f / 2);
	manager->getRootSceneNode()->addChild(camera);
	manager->setActiveCamera(camera);
	camera->drop();
}

FixedGLScene::~FixedGLScene()
{
	// Reverse order of creation, as the manager was built on the driver. The context and the
	// device are members, so they outlive this body and are still there when the driver is
	// dropped. After a failed initialise() there is a driver but no manager, hence the separate
	// checks.
	if (manager != nullptr)
		manager->drop();
	if (driver != nullptr)
		driver->drop();
}

void FixedGLScene::drawFrame()
{
	driver->beginScene();
	driver->setClearColor(video::SColor(0, 0, 255, 255));
	driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
	manager->drawAll();
	driver->endScene();
}

} // namespace fixedglscene
